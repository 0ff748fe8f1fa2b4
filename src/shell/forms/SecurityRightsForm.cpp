/*
 * Builds a grid of New, Edit and Cancel boxes from one table and moves a user's rights between
 * those boxes and the database. Each box's tag ties the two together: boxKey cuts the key out of
 * it, show_ ticks by that key and save collects by it. The enabled state of the user box is the
 * shared flag: while it is enabled no user is fixed, so show_ has to succeed before save will
 * store anything. cancel puts the form back to that first state.
 */
#include "shell/forms/SecurityRightsForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/rights/Rights.h"
#include "shell/forms/MenuRightsForm.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace drav {

namespace {

// One row of the form. The code must stay exactly three letters long, because boxKey cuts the tag
// at fixed positions.
struct BoxRow {
    const char *code;
    const char *names[3]; // New, Edit, Cancel
};

// Rows in the form's order, with the names of their boxes.
const BoxRow kRows[] = {
    {"PUR", {"Chkpurnew", "chkpuredit", "chkpurcancel"}},
    {"SAL", {"chksalenew", "chksaleedit", "chksalecancel"}},
    {"CSL", {"chkcreditsalenew", "chkcreditsaleedit", "chkcreditsalecancel"}},
    {"SRF", {"chksalerefundnew", "chksalerefundedit", "chksalerefundcancel"}},
    {"CRF", {"chkcreditrefundnew", "chkcreditrefundedit", "chkcreditrefundcancel"}},
    {"SRE", {"chksalereturnnew", "chksalereturnedit", "chksalereturncancel"}},
    {"PRE", {"chkpurreturnnew", "chkpurreturnedit", "chkpurreturncancel"}},
    {"VCH", {"chkvouchernew", "chkvoucheredit", "chkvouchercancel"}},
};
// One index picks the word here, the heading and the box name in BoxRow, so the three lists must
// keep the same order.
const char *const kWords[] = {"Add", "MOD", "can"};

// The stored key of a box: characters 4-6 of its tag and 7-9, trimmed and upper-cased.
QString boxKey(const QCheckBox *b)
{
    // For example "chkSALAdd" becomes "CHKSALADD", which gives "SAL" and "ADD", so the key is
    // "SALADD".
    const QString tag = b->property("tag").toString().trimmed().toUpper();
    return tag.mid(3, 3).trimmed() + tag.mid(6, 3).trimmed();
}

} // namespace

SecurityRightsForm::SecurityRightsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSecurityRights"));
    setWindowTitle(QStringLiteral("Rights of Users"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("User Name"), this), 0, 0);
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("Text1"));
    fitToColumn(m_user, QStringLiteral("USERROLE"), QStringLiteral("username"));
    grid->addWidget(m_user, 0, 1, 1, 3);
    grid->addWidget(
        new QLabel(QStringLiteral("Allow access for the following options to the above user"), this), 1, 0, 1,
        4);
    const char *heads[] = {"New", "Edit", "Cancel"};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(heads[c]), this), 2, c + 1, Qt::AlignCenter);
    // Rows 0 to 2 hold the user, the hint and the headings. The eight kinds take rows 3 to 10,
    // which leaves r at 11 for the buttons.
    int r = 3;
    for (const BoxRow &row : kRows) {
        const QString code = QString::fromLatin1(row.code);
        grid->addWidget(new QLabel(transKindLabel(code), this), r, 0);
        for (int c = 0; c < 3; ++c) {
            auto *b = new QCheckBox(this);
            b->setObjectName(QString::fromLatin1(row.names[c]));
            b->setProperty("tag", QStringLiteral("chk") + code + QString::fromLatin1(kWords[c]));
            grid->addWidget(b, r, c + 1, Qt::AlignCenter);
            m_boxes << b;
        }
        ++r;
    }
    m_show = new QPushButton(QStringLiteral("S&how"), this);
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_exit = new QPushButton(QStringLiteral("&Exit"), this);
    int c = 0;
    for (QPushButton *b : {m_show, m_save, m_cancel, m_exit}) {
        // An auto-default button takes Enter as a click when it has the focus; here Enter is meant
        // to move on, as keyPressEvent does.
        b->setAutoDefault(false);
        grid->addWidget(b, r, c++);
    }
    connect(m_show, &QPushButton::clicked, this, &SecurityRightsForm::show_);
    connect(m_save, &QPushButton::clicked, this, &SecurityRightsForm::save);
    connect(m_cancel, &QPushButton::clicked, this, &SecurityRightsForm::cancel);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

// Compares the whole tag without regard to case, so "CHKSALADD" finds the same box as "chkSALAdd";
// null when no box carries the tag.
QCheckBox *SecurityRightsForm::box(const QString &tag) const
{
    for (QCheckBox *b : m_boxes)
        if (b->property("tag").toString().compare(tag, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

void SecurityRightsForm::show_()
{
    // Once the name is fixed the pick is skipped, and pressing Show again reads the rights of the
    // same user.
    if (m_user->isEnabled() && !pickTypedUser(m_user, QStringLiteral("select username from userrole")))
        return;
    // Fixes the name that save will store under, and is the mark save tests.
    m_user->setEnabled(false);
    QStringList unknown;
    const QSet<QString> ticks = loadTransRights(mainConn(), m_user->text().trimmed(), &unknown);
    for (QCheckBox *b : m_boxes)
        if (ticks.contains(boxKey(b))) b->setChecked(true);
    // A right stored under a kind the form has no box for is told, not silently dropped.
    for (const QString &right : unknown)
        msgBox(QStringLiteral("No value found for ") + right);
    // The user's boxes are next: Tab moves through them, Space ticks.
    if (!m_boxes.isEmpty()) m_boxes.first()->setFocus(Qt::OtherFocusReason);
}

void SecurityRightsForm::save()
{
    if (m_user->isEnabled()) {
        msgBox(QStringLiteral("Please first Press Show Button to list"));
        return;
    }
    // With no box ticked the set stays empty and is passed on like any other.
    QSet<QString> ticks;
    for (QCheckBox *b : m_boxes)
        if (b->checkState() == Qt::Checked) ticks.insert(boxKey(b));
    // On a failure the method ends without "Saved"; the user and the ticks stay on the form for
    // another try.
    if (!guarded([&] { saveTransRights(mainConn(), m_user->text().trimmed(), ticks); })) return;
    msgBox(QStringLiteral("Saved"));
}

void SecurityRightsForm::cancel()
{
    // From here save refuses again until the next successful show_. Nothing stored is touched.
    m_user->setEnabled(true);
    m_user->clear();
    for (QCheckBox *b : m_boxes)
        b->setChecked(false);
}

void SecurityRightsForm::keyPressEvent(QKeyEvent *e)
{
    // Enter works like Tab instead of reaching QDialog, which would look for a default button.
    // Other keys go on, so Esc still closes the form.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace drav
