/*
 * Runs three small modal dialogs of the bill forms (a purchase bill number, a print format, a
 * narration) and the plain functions that open them. Values travel through public members: the
 * opener sets them, load() copies them into the controls, and the OK slot or the pressed button
 * writes them back before accept(). load() is guarded by m_loaded, so members must be set before
 * the first show or an earlier direct call. In the two dialogs with a text box, `quit` tells the
 * opener afterwards whether the text was confirmed. askBillNo has no dialog class and uses the
 * general input box.
 */
#include "billing/forms/SmallBillDialogs.h"

#include "billing/forms/BillDialogGuard.h"
#include "billing/savedbills/AgainstBill.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/picklist/Lookup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

namespace drav {

GetBillNoForm::GetBillNoForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmgetbillno"));
    setWindowTitle(QStringLiteral("Please enter Bill no for"));
    setProperty(kOwnEnter, true); // Enter is OK
    auto *row = new QHBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Billno"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("Text1"));
    m_ok = namedButton(QStringLiteral("Command1"), QStringLiteral("&Ok"), this);
    row->addWidget(label);
    row->addWidget(m_input);
    row->addWidget(m_ok);
    FieldCheck::install(m_input, [this] { return lookUpBill(); });
    connect(m_ok, &QPushButton::clicked, this, &GetBillNoForm::ok);
}

// The guard matters because Qt sends a show event each time the window is shown again; a second
// run would put the old number over what the user has typed.
void GetBillNoForm::load()
{
    if (m_loaded) return;
    m_loaded = true;
    // The limit is set before the text, and QLineEdit cuts a text set later to it: with maxbilllen
    // 6, "PU123456" appears as "PU1234", and OK then gives back that shorter number.
    if (maxbilllen > 0)
        m_input->setMaxLength(maxbilllen);
    else
        fitToColumn(m_input, QStringLiteral("bill"), QStringLiteral("billno"));
    m_input->setText(billno);
}

void GetBillNoForm::showEvent(QShowEvent *event)
{
    load();
    QDialog::showEvent(event);
}

// What is typed goes to the pick list as the search text, and the code it hands back replaces it.
// The result is true whatever was found.
bool GetBillNoForm::lookUpBill()
{
    guarded([this] { m_input->setText(showLookup(purchaseBillLookup(m_input->text())).code); });
    return true;
}

// Enter is taken here, before QDialog would press its default button with it. Other keys go on to
// QDialog, which turns Esc into reject().
void GetBillNoForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ok();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GetBillNoForm::ok()
{
    // A number typed and not yet left is checked as leaving the box would have checked it.
    if (m_input->hasFocus()) FieldCheck::run(m_input);
    // Read after the check, which may have put another number into the box.
    billno = m_input->text();
    quit = false;
    accept();
}

// Esc and the close box both arrive here through QDialog. `billno` keeps its incoming value
// because ok() alone writes it.
void GetBillNoForm::reject()
{
    quit = true;
    QDialog::reject();
}

PrintFormatForm::PrintFormatForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmprnbill"));
    setWindowTitle(QStringLiteral("Printing Bill......"));
    auto *row = new QHBoxLayout(this);
    for (int k = 1; k <= 3; ++k) {
        auto *b = namedButton(QStringLiteral("Command%1").arg(k), QString(), this);
        b->hide();
        row->addWidget(b);
        // The tag is read at the click, not now, since load() sets it later.
        connect(b, &QPushButton::clicked, this, [this, b] {
            billformat = b->property("tag").toString();
            accept();
        });
        m_buttons << b;
    }
}

// "x~2~A~Plain~B~Wide" gives 2, and a count of 7 is cut to 3, the number of buttons there are.
// Without a "~" there is no second piece, and value() then yields an empty string instead of
// failing.
int PrintFormatForm::choiceCount(const QString &formatString)
{
    const QStringList pieces = formatString.split(QLatin1Char('~'));
    const int n = int(toNumber(pieces.value(1).trimmed()));
    return qBound(0, n, 3);
}

void PrintFormatForm::load()
{
    if (m_loaded) return;
    m_loaded = true;
    const QStringList pieces = formatstring.split(QLatin1Char('~'));
    const int n = choiceCount(formatstring);
    if (n == 0) billformat.clear();
    // Button k takes its tag from piece 2k and its caption from piece 2k + 1, counted from 0: in
    // "x~2~A~Plain~B~Wide" button 1 gets A and "Plain", button 2 gets B and "Wide". A missing
    // piece leaves an empty tag or caption.
    for (int k = 1; k <= n; ++k) {
        QPushButton *b = m_buttons[k - 1];
        b->setProperty("tag", pieces.value(2 * k));
        b->setText(pieces.value(2 * k + 1));
        b->show();
    }
}

void PrintFormatForm::showEvent(QShowEvent *event)
{
    load();
    QDialog::showEvent(event);
}

QString askPrintFormat(const QString &formatString, const QString &caption, QWidget *parent)
{
    if (PrintFormatForm::choiceCount(formatString) < 1) return {};
    auto form = std::make_unique<PrintFormatForm>(parent);
    form->formatstring = formatString;
    form->setWindowTitle(caption);
    // Must follow the setting of `formatstring`, which is read once; the later call from showEvent
    // then does nothing.
    form->load();
    showModal(form.get());
    return form->billformat;
}

QString askBillNo(const QString &current, const QString &caption)
{
    // Both the number offered and the answer are cut to this width: at 6, "CN1234567" is offered
    // as "CN1234". Cancelling returns `current` whole, not the cut text.
    const int width = app().blankBillLen > 0 ? app().blankBillLen : 10;
    const std::optional<QString> answer = inputBox(QStringLiteral("Please enter Bill no for  ") + caption,
                                                   QStringLiteral("Bill No"), current.left(width));
    if (!answer) return current;
    return answer->left(width);
}

BillNarrationForm::BillNarrationForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmbillnarr"));
    setWindowTitle(QStringLiteral("Narration with bill"));
    auto *top = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Narration"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("Text1"));
    m_ok = namedButton(QStringLiteral("okbt"), QStringLiteral("&Ok"), this);
    top->addWidget(label);
    top->addWidget(m_input);
    top->addWidget(m_ok, 0, Qt::AlignRight);
    new FormKeys(this);
    connect(m_ok, &QPushButton::clicked, this, &BillNarrationForm::ok);
}

void BillNarrationForm::load()
{
    if (m_loaded) return;
    m_loaded = true;
    m_input->setText(textrtf);
}

void BillNarrationForm::showEvent(QShowEvent *event)
{
    load();
    QDialog::showEvent(event);
}

void BillNarrationForm::ok()
{
    textrtf = m_input->text();
    quit = false;
    accept();
}

void BillNarrationForm::reject()
{
    quit = true;
    QDialog::reject();
}

// The text is handed over before the dialog is shown, because load() reads it in the show event.
std::optional<QString> askNarration(const QString &narration, QWidget *parent, bool editable,
                                    NarrationColumn column)
{
    BillNarrationForm dlg(parent);
    fitToColumn(dlg.narrationBox(), QString::fromLatin1(column.table), QString::fromLatin1(column.column));
    dlg.textrtf = narration;
    dlg.narrationBox()->setEnabled(editable);
    showModal(&dlg);
    // OK on a window that only shows its text also clears `quit`, so `editable` has to be tested
    // as well.
    if (dlg.quit || !editable) return std::nullopt;
    return dlg.textrtf;
}

bool narrationRefused(const QString &narration, NarrationColumn column)
{
    // Named as the narration window, which the refusal opens on the text, names its box.
    const QString why = overlongWhy(QString::fromLatin1(column.table), QString::fromLatin1(column.column),
                                    narration, QStringLiteral("Narration"));
    // An empty reason means that the narration fits its column.
    if (why.isEmpty()) return false;
    msgBox(why, MsgButtons::Ok, MsgIcon::Exclamation);
    return true;
}

} // namespace drav
