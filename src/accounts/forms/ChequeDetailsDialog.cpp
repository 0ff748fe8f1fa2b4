#include "accounts/forms/ChequeDetailsDialog.h"

#include "accounts/vouchers/BillAdjustment.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

ChequeDetailsDialog::ChequeDetailsDialog(Voucher &line, const Setup &setup, QWidget *parent)
    : QDialog(parent), m_line(line), m_setup(setup)
{
    setObjectName(QStringLiteral("frmChequeDetails"));
    // A cash line has no cheque: only its narration is asked for, and the window says so.
    setWindowTitle(setup.cashTransaction ? QStringLiteral("Narration") : QStringLiteral("Cheque Details"));
    auto *top = new QVBoxLayout(this);
    m_chequeFrame = new QGroupBox(this);
    m_chequeFrame->setObjectName(QStringLiteral("Frame1"));
    m_chequeFrame->setTitle(
        QStringLiteral("Narration for ") +
        getCodeField(line.acode, QStringLiteral("Client"), QStringLiteral("Name")).trimmed());
    auto *fields = new QFormLayout(m_chequeFrame);
    m_chequeNo = new QLineEdit(line.chequeNo, m_chequeFrame);
    m_chequeNo->setObjectName(QStringLiteral("tchqno"));
    m_chequeDate = new DateBox(m_chequeFrame);
    m_chequeDate->setObjectName(QStringLiteral("tchqdt"));
    m_chequeDate->setValue(line.chequeDate);
    m_bank = new QLineEdit(line.bankName, m_chequeFrame);
    m_bank->setObjectName(QStringLiteral("tbankname"));
    fitToColumn(m_chequeNo, QStringLiteral("accounts"), QStringLiteral("chqno"));
    fitToColumn(m_bank, QStringLiteral("accounts"), QStringLiteral("bank"));
    // The line's own narration only: one offered from another line would take what is typed after it.
    m_narration = new QLineEdit(line.desc, m_chequeFrame);
    m_narration->setObjectName(QStringLiteral("tnarr"));
    fitToColumn(m_narration, QStringLiteral("accounts"), QStringLiteral("narr"));
    // Wide enough that a narration of a line or two of print reads whole, on the smallest screen too.
    m_narration->setMinimumWidth(m_narration->fontMetrics().averageCharWidth() * kNarrationShown);
    if (!setup.cashTransaction) {
        fields->addRow(QStringLiteral("Chq No"), m_chequeNo);
        fields->addRow(QStringLiteral("Chq Date"), m_chequeDate);
        fields->addRow(QStringLiteral("Drawn On"), m_bank);
    } else {
        for (QWidget *w : {static_cast<QWidget *>(m_chequeNo), static_cast<QWidget *>(m_chequeDate),
                           static_cast<QWidget *>(m_bank)})
            w->hide();
    }
    fields->addRow(QStringLiteral("Narration"), m_narration);
    top->addWidget(m_chequeFrame);
    top->addWidget(new QLabel(QStringLiteral("Press Escape to Close"), this));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setAutoDefault(true);
    top->addWidget(m_close);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    // The warning never holds the focus: the number may be kept.
    FieldCheck::install(m_chequeNo, [this] {
        const QString account = isPayment() ? m_setup.accountCode : m_line.acode;
        if (const auto warning = chequeWarning(m_chequeNo->text(), account, m_setup.vcode))
            msgBox(*warning, MsgButtons::Ok, MsgIcon::Exclamation);
        return true;
    });
    FieldCheck::install(m_bank, [this] {
        m_line.chequeNo = m_chequeNo->text();
        m_line.chequeDate = m_chequeDate->value();
        m_line.bankName = m_bank->text();
        return true;
    });
    // Every event of the program while the panel lives, its controls' among them: a key of the window's is
    // seen before the program's keys and a box take it (an Alt letter no control of the panel owns).
    qApp->installEventFilter(this);
    new FormKeys(this);
    setFocusIfEnabled(setup.cashTransaction ? static_cast<QWidget *>(m_narration) : m_chequeNo);
    // A narration stored longer than its column is what the voucher's save sent the clerk here for: the
    // window opens on it.
    if (!overlongWhy(m_narration).isEmpty()) m_narration->setFocus(Qt::OtherFocusReason);
}

bool ChequeDetailsDialog::focusNextPrevChild(bool next)
{
    // The narration is the last thing a line asks for: Enter (or Tab) there closes the dialog and the voucher
    // goes on to its next line.
    if (next && focusWidget() == m_narration) {
        accept();
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

bool ChequeDetailsDialog::isPayment() const
{
    return m_setup.transactionType.trimmed().toUpper() == QLatin1String("PAYMENT");
}

bool ChequeDetailsDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control || (control != this && !isAncestorOf(control))) return false;
    if (watched == m_bank && event->type() == QEvent::FocusIn && isPayment())
        guarded([this] {
            m_bank->setText(lookupValue(QStringLiteral("code"), m_setup.accountCode, QStringLiteral("CLIENT"),
                                        QStringLiteral("name"))
                                .trimmed());
        });
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    const auto &k = *static_cast<QKeyEvent *>(event);
    // F11 in the narration is its macros, as in the voucher's own narration.
    if (watched == m_narration && k.key() == Qt::Key_F11) {
        if (event->type() == QEvent::KeyPress) insertMacro();
        return event->type() == QEvent::KeyPress;
    }
    if (!m_setup.windowKey || !m_setup.windowKey(k)) return QDialog::eventFilter(watched, event);
    // Its press is the window's: no shortcut of the panel's, and no box, takes it first.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return takeWindowKey(k);
}

bool ChequeDetailsDialog::takeWindowKey(const QKeyEvent &key)
{
    // The box with the keyboard is left as a save leaves it (its check with no pick list); one that refuses
    // keeps the keyboard in the panel, after saying why.
    if (QWidget *box = focusWidget(); box && !FieldCheck::mayLeaveForSave(box)) return true;
    m_windowKey = WindowKey{key.key(), key.modifiers() & ~Qt::KeypadModifier};
    accept();
    return true;
}

void ChequeDetailsDialog::insertMacro()
{
    const LookupResult r = showLookup(narrationMacroRequest());
    const QString text = r.escaped ? QString() : r.values.value(QStringLiteral("descr")).toString();
    m_narration->insert(text.isEmpty() ? r.code : text);
}

void ChequeDetailsDialog::writeBack()
{
    m_line.chequeNo = m_chequeNo->text();
    m_line.chequeDate = m_chequeDate->value();
    m_line.bankName = m_bank->text();
    m_line.desc = m_narration->text();
}

void ChequeDetailsDialog::done(int result)
{
    // Close, Esc and the close box alike keep what was typed.
    writeBack();
    QDialog::done(result);
}

} // namespace drav
