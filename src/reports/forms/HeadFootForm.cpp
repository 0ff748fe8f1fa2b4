/*
 * Edits the header and footer lines stored for one report code. m_loaded holds the lines as last
 * read or saved, and comparing the boxes with it tells whether anything was typed. Ok saves
 * through saveTypedChanges(), while Cancel and the window's own close ask through mayCloseForm().
 * Each of these sets m_answered before the dialog goes, so that closeEvent() does not ask a second
 * time.
 */
#include "reports/forms/HeadFootForm.h"

#include "reports/forms/ReportButton.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/dialogs/SingleWindow.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drav {

HeadFootForm::HeadFootForm(const QString &code, QWidget *parent) : QDialog(parent), m_code(code)
{
    setObjectName(QStringLiteral("frmheadfoot"));
    setWindowTitle(QStringLiteral("Add Header and footer"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Add Header and footer"), this);
    title->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(title);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The lines must be loaded before the pages are built, as page() fills the boxes from
    // m_loaded.
    m_loaded = loadHeadFoot(code);
    // Each box takes no more than the stored line it fills (head1 to head12, foot1 to foot12).
    const auto page = [&](const QString &tab, const QString &label, const char *boxName,
                          const QString &column, std::array<QLineEdit *, 12> &boxes,
                          const std::array<QString, 12> &values) {
        auto *w = new QWidget(m_tabs);
        auto *form = new QFormLayout(w);
        for (size_t i = 0; i < boxes.size(); ++i) {
            // The index starts at 0 but names and columns at 1: i = 0 makes Txthead1, limited by
            // column head1.
            boxes[i] = new QLineEdit(values[i], w);
            boxes[i]->setObjectName(QString::fromLatin1(boxName) + QString::number(i + 1));
            fitToColumn(boxes[i], QStringLiteral("cstheadfoot"), column + QString::number(i + 1));
            form->addRow(label + QString::number(i + 1), boxes[i]);
        }
        m_tabs->addTab(w, tab);
    };
    page(QStringLiteral("Header"), QStringLiteral("Header"), "Txthead", QStringLiteral("head"), m_head,
         m_loaded.head);
    page(QStringLiteral("Footer"), QStringLiteral("Footer"), "Txtfoot", QStringLiteral("foot"), m_foot,
         m_loaded.foot);
    layout->addWidget(m_tabs, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = reportButton("Command1", QStringLiteral("&Ok"), this);
    m_cancel = reportButton("Command2", QStringLiteral("&Cancel"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // A failed save leaves the dialog open with the typed lines still in it.
        if (!saveTypedChanges()) return;
        m_answered = true;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (!mayCloseForm(this)) return;
        m_answered = true;
        reject();
    });
    new FormKeys(this);
    resize(640, 520);
    m_head[0]->setFocus();
}

HeadFootLines HeadFootForm::typed() const
{
    HeadFootLines lines;
    for (size_t i = 0; i < 12; ++i) {
        lines.head[i] = m_head[i]->text();
        lines.foot[i] = m_foot[i]->text();
    }
    return lines;
}

bool HeadFootForm::hasTypedChanges() const
{
    const HeadFootLines now = typed();
    // The comparison is by content, so a line changed and then typed back counts as unchanged.
    return now.head != m_loaded.head || now.foot != m_loaded.foot;
}

bool HeadFootForm::saveTypedChanges()
{
    const HeadFootLines lines = typed();
    if (!guarded([&] { saveHeadFoot(m_code, lines); })) return false;
    // The saved lines become the new baseline, so hasTypedChanges() turns false; after a failure
    // the old baseline stays and the lines still count as unsaved.
    m_loaded = lines;
    return true;
}

void HeadFootForm::closeEvent(QCloseEvent *event)
{
    // A dialog that is already hidden closes without the question; a refusal ignores the event and
    // keeps the window open.
    if (!m_answered && isVisible() && !mayCloseForm(this)) {
        event->ignore();
        return;
    }
    m_answered = true;
    QDialog::closeEvent(event);
}

void openHeadFootEditor(const QString &code, QWidget *opener)
{
    // The key ignores case and outer spaces, so " ab1" and "AB1" both give "frmheadfoot:AB1" and
    // count as the same editor.
    showOverOnce(QStringLiteral("frmheadfoot:") + code.trimmed().toUpper(), opener, [&] {
        auto *form = new HeadFootForm(code, opener);
        form->setAttribute(Qt::WA_DeleteOnClose);
        return form;
    });
}

} // namespace drav
