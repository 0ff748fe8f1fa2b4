// The refund window's boxes, totals and buttons, built in the order the focus takes through them.
#include "billing/forms/RefundForm.h"

#include "core/Prompt.h"
#include "core/formstate/TagMemo.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

// Creates the refund window's controls section by section and wires each one to the form method
// that does its work. The builders keep the controls that later code needs in members, and all but
// buildOtherPage append their section to the layout handed in; buildOtherPage adds a page to
// m_tabs, which must exist by then. buildHead has to run before buildOtherPage, which installs a
// check on the sales account box made there. m_kind and m_credit must also be settled first,
// because they decide which controls show. Nearly all the work behind clicks and edits runs inside
// guarded.
QPushButton *refundButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// The head: the refund's number and date, the sale bill, ledger, patient and the captions of its state.
void RefundForm::buildHead(QVBoxLayout *top)
{
    auto *head = new QGridLayout;
    // A field takes two grid columns, the caption in col and the box in col + 1, so "Name:" at
    // column 2 has its box in column 3. Fields in one row must therefore start two columns apart.
    const auto field = [&](const char *label, const char *name, int row, int col) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        head->addWidget(new QLabel(QString::fromLatin1(label), this), row, col);
        head->addWidget(e, row, col + 1);
        return e;
    };
    m_refundNo = field("Refund No.", "bno", 0, 0);
    m_refundNo->setReadOnly(true);
    // Read-only alone would still let the box take the focus; with NoFocus the keyboard passes it
    // by. The registration box below is read-only too but keeps its place in the focus order.
    m_refundNo->setFocusPolicy(Qt::NoFocus);
    // The date is placed by hand because field makes only line edits; it fills columns 2 and 3
    // just as a field at column 2 would.
    head->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 2);
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("zqDate1"));
    head->addWidget(m_date, 0, 3);
    m_saleBill = field("Sale Billno:", "tsalebill", 0, 4);
    fitToColumn(m_saleBill, QStringLiteral("bill"), QStringLiteral("billno"));
    m_ledgerCode = field("Ledger Account:", "cno", 1, 0);
    m_ledgerName = field("Name:", "cname", 1, 2);
    m_saleAccount = field("Sales A/c:", "sac", 1, 4);
    m_regNo = field("Regno", "TPatno", 2, 0);
    m_patient = field("Patient Name", "txtpatname", 2, 2);
    m_room = field("Room No :", "Txtroomno", 2, 4);
    // The ledger's name goes with the column "name" and the patient's with "partyname", so the two
    // are easily swapped by mistake.
    fitToColumn(m_ledgerName, QStringLiteral("bill"), QStringLiteral("name"));
    fitToColumn(m_patient, QStringLiteral("bill"), QStringLiteral("partyname"));
    fitToColumn(m_room, QStringLiteral("bill"), QStringLiteral("roomno"));
    m_regNo->setReadOnly(true);
    m_againstBills = new QLabel(this);
    m_againstBills->setObjectName(QStringLiteral("lblAgnsbill"));
    head->addWidget(new QLabel(QStringLiteral("Against Billno"), this), 3, 0);
    // The label spans columns 1 to 3, which leaves column 4 free for the kind caption in the same
    // row.
    head->addWidget(m_againstBills, 3, 1, 1, 3);
    m_kindLabel = new QLabel(this);
    m_kindLabel->setObjectName(QStringLiteral("Label10"));
    head->addWidget(m_kindLabel, 3, 4);
    m_cancelLabel = new QLabel(this);
    m_cancelLabel->setObjectName(QStringLiteral("lblcancel"));
    head->addWidget(m_cancelLabel, 3, 5);
    m_hospLabel = new QLabel(this);
    m_hospLabel->setObjectName(QStringLiteral("tridcap"));
    head->addWidget(m_hospLabel, 4, 0, 1, 3);
    m_creditCard = new QCheckBox(QStringLiteral("Is Credit Card"), this);
    m_creditCard->setObjectName(QStringLiteral("chkCreditCard"));
    // The box is made for each kind of refund and merely hidden where it does not apply, so
    // m_creditCard is set in either case. A child hidden explicitly stays hidden when its window
    // is shown.
    m_creditCard->setVisible(m_kind == RefundKind::Sale && !m_credit);
    head->addWidget(m_creditCard, 4, 4);
    top->addLayout(head);
}

// The other-information tab: the tax category, its form and percentage.
void RefundForm::buildOtherPage()
{
    auto *otherPage = new QWidget(m_tabs);
    auto *otherLayout = new QGridLayout(otherPage);
    m_taxCategory = new QLineEdit(otherPage);
    m_taxCategory->setObjectName(QStringLiteral("tsaletaxcatg"));
    otherLayout->addWidget(new QLabel(QStringLiteral("Sale Tax Category"), otherPage), 0, 0);
    otherLayout->addWidget(m_taxCategory, 0, 1);
    m_taxForms = new QComboBox(otherPage);
    m_taxForms->setObjectName(QStringLiteral("tagform"));
    otherLayout->addWidget(new QLabel(QStringLiteral("Against Form"), otherPage), 1, 0);
    otherLayout->addWidget(m_taxForms, 1, 1);
    m_taxPercent = new NumberBox(otherPage);
    m_taxPercent->setObjectName(QStringLiteral("tstaxperc"));
    m_taxPercent->setDecimalPlaces(2);
    // The tax comes from the lines: the category's percentage is shown, never typed.
    m_taxPercent->setEnabled(false);
    otherLayout->addWidget(new QLabel(QStringLiteral("Tax %"), otherPage), 2, 0);
    otherLayout->addWidget(m_taxPercent, 2, 1);
    // Row 3 and column 2 are empty and take the spare space, which holds the boxes together at the
    // top left of the page.
    otherLayout->setRowStretch(3, 1);
    otherLayout->setColumnStretch(2, 1);
    m_tabs->addTab(otherPage, QStringLiteral("Other Information"));
    FieldCheck::install(m_taxCategory, [this] { return checkTaxCategory(); });
    // This box stands in the head, not on this page, and must already have been made. Both checks
    // hand back the answer of their method, whereas the sale bill box's check answers true on each
    // path.
    FieldCheck::install(m_saleAccount, [this] { return checkSaleAccount(); });
}

// The totals, and what leaving their boxes and the sale bill box does.
void RefundForm::buildTotals(QVBoxLayout *top)
{
    auto *totals = new QGridLayout;
    // The caption goes in row 0 and the value under it in row 1; what is returned is the value's
    // label, not the caption's.
    const auto label = [&](const char *caption, const char *name, int col) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        totals->addWidget(new QLabel(QString::fromLatin1(caption), this), 0, col);
        totals->addWidget(l, 1, col);
        return l;
    };
    const auto number = [&](const char *caption, const char *name, int col) {
        auto *n = new NumberBox(this);
        n->setObjectName(QString::fromLatin1(name));
        n->setDecimalPlaces(2);
        totals->addWidget(new QLabel(QString::fromLatin1(caption), this), 0, col);
        totals->addWidget(n, 1, col);
        return n;
    };
    // Gross and net are plain labels, so they can be shown but not typed; the four boxes between
    // them take numbers.
    m_gross = label("Gross Total", "tamt", 0);
    m_tax = number("Tax", "tstaxamt", 1);
    m_discPercent = number("Disc %", "txtdiscper", 2);
    m_discAmount = number("Discount", "txtdiscamt", 3);
    m_roundOff = number("Round Off", "txtRo", 4);
    // Rounding can go down as well as up, so this box has to accept a minus sign.
    m_roundOff->setAllowNegative(true);
    m_net = label("Net Total", "tnet", 5);
    top->addLayout(totals);
    // The net follows the discount and round-off boxes as soon as they are left.
    connect(m_discPercent, &NumberBox::editingFinished, this,
            [this] { guarded([this] { recomputeDiscount(); }); });
    connect(m_discAmount, &NumberBox::editingFinished, this, [this] { guarded([this] { showTotals(); }); });
    connect(m_roundOff, &NumberBox::editingFinished, this, [this] { guarded([this] { showTotals(); }); });
    // A tax amount typed stands until the lines change.
    connect(m_tax, &NumberBox::editingFinished, this, [this] {
        guarded([this] {
            // Outside entry the box shows a stored refund, and leaving it must not turn that
            // figure into a typed tax. During entry the amount is stored first, so that showTotals
            // runs with it already in m_refund.
            if (!m_entry) return;
            m_refund.typedTax = m_tax->value();
            showTotals();
        });
    });
    // The bill's check is the box's own, so that a save command finishes it with no pick list: a number no
    // bill has is then refused in words, kept in the box.
    FieldCheck::install(m_saleBill, [this] {
        // The pick is offered only during entry of a new refund, with something typed and no bill
        // taken yet. In the other cases the box is left without any question.
        if (!m_entry || !m_refund.newRefund || m_saleBill->text().trimmed().isEmpty() ||
            !m_refund.againstBills.isEmpty())
            return true;
        // The list's window takes the focus, which ends the editing again.
        if (m_pickingSaleBill) return true;
        // The flag goes back to its old value however this block is left, an exception included.
        // If it stayed true, the test above would skip each later pick.
        const QScopedValueRollback<bool> picking(m_pickingSaleBill, true);
        guarded([this] {
            const QString chosen = pickSaleBill(m_saleBill->text());
            // An empty answer empties the box, so leaving it again stops at the blank test and
            // opens nothing.
            if (chosen.isEmpty())
                m_saleBill->clear();
            else
                takeSaleBill(chosen);
        });
        return true;
    });
}

// The browse buttons, and the entry buttons shown while a refund is typed.
void RefundForm::buildButtons(QVBoxLayout *top)
{
    // The row is a widget rather than a bare layout so that all its buttons can be shown or hidden
    // in one call.
    m_browseButtons = new QWidget(this);
    m_browseButtons->setObjectName(QStringLiteral("Frame1"));
    auto *bb = new QHBoxLayout(m_browseButtons);
    const auto browseButton = [&](const char *caption, const char *name, auto &&work) {
        QPushButton *b =
            refundButton(QString::fromLatin1(caption), QString::fromLatin1(name), m_browseButtons);
        // The connection keeps its own copy of work, because the callable passed in is gone by the
        // time the button is clicked.
        connect(b, &QPushButton::clicked, this, [work] { guarded(work); });
        bb->addWidget(b);
    };
    browseButton("&Add", "CMDADD", [this] { addRefund(); });
    browseButton("&Back", "CMDBack", [this] { browse(false); });
    browseButton("&Next", "CMDNext", [this] { browse(true); });
    browseButton("&Edit", "CMDEdit", [this] { editRefund(); });
    browseButton("Bill Cancel", "cmdbillcancel", [this] { cancelRefundShown(); });
    browseButton("&List", "CMDList", [this] { listRefunds(); });
    browseButton("&Delete", "CMDDelete", [this] { deleteRefundShown(); });
    // The two branches do the same work, but the object names differ in the case of one letter,
    // and Qt compares object names case-sensitively.
    if (m_kind == RefundKind::Ipd)
        browseButton(" Pre&view", "cmdPreview", [this] { printShown(true); });
    else
        browseButton("Pre&view", "cmdpreview", [this] { printShown(true); });
    browseButton(" &Print", "Command1", [this] { printShown(false); });
    // window() is the enclosing window when the form sits inside one, so that is what closes, not
    // just this widget.
    browseButton("E&xit", "CMDExit", [this] { window()->close(); });
    top->addWidget(m_browseButtons);

    m_entryButtons = new QWidget(this);
    m_entryButtons->setObjectName(QStringLiteral("Frame2"));
    auto *eb = new QHBoxLayout(m_entryButtons);
    QPushButton *ok = refundButton(QStringLiteral("&OK"), QStringLiteral("CMDOK"), m_entryButtons);
    // In a button caption "&&" shows one ampersand and a single "&" marks the shortcut letter:
    // this reads "Save & Print" and answers to Alt+P.
    QPushButton *savePrint =
        refundButton(QStringLiteral("Save && &Print"), QStringLiteral("saveprint"), m_entryButtons);
    QPushButton *cancel =
        refundButton(QStringLiteral("&Cancel"), QStringLiteral("CMDCancel"), m_entryButtons);
    // OK and Save & Print get no clicked connection here; both are handed over to
    // makeSaveCommands, while Cancel is connected directly.
    makeSaveCommands(ok, savePrint);
    connect(cancel, &QPushButton::clicked, this, [this] { guarded([this] { cancelEntry(); }); });
    // Cancel drops the refund: a box left for it is not checked and opens no list.
    FieldCheck::setCausesValidation(cancel, false);
    eb->addWidget(ok);
    eb->addWidget(savePrint);
    eb->addWidget(cancel);
    top->addWidget(m_entryButtons);
}

// The keys' hints and the layout buttons.
void RefundForm::buildHints(QVBoxLayout *top)
{
    auto *frame3 = new QWidget(this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    // The keys' line has a row of its own over the layout buttons, so that it reads whole on a small screen.
    auto *rows = new QVBoxLayout(frame3);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *hints = new QHBoxLayout;
    auto *buttons = new QHBoxLayout;
    rows->addLayout(hints);
    rows->addLayout(buttons);
    QStringList keys{QStringLiteral("F2-To Add New bill"), QStringLiteral("F7: Narration with Bill"),
                     QStringLiteral("F8: Against Bill"),   QStringLiteral("F9: Items Tab"),
                     QStringLiteral("F11-Save & Print"),   QStringLiteral("F12: Other Information")};
    // This is the condition that shows the credit card box in buildHead. The two must change
    // together, or the hint would offer a payment whose box is hidden.
    if (m_kind == RefundKind::Sale && !m_credit) {
        auto *card = new QLabel(QStringLiteral("Alt+F5: Payment by Credit Card"), frame3);
        card->setObjectName(QStringLiteral("lblPatmentByCreditCard"));
        hints->addWidget(card);
    }
    auto *keyLine = new QLabel(keys.join(QStringLiteral("   ")), frame3);
    keyLine->setWordWrap(true);
    // The stretch gives the line the rest of the row's width, and word wrap breaks it there
    // instead of widening the window.
    hints->addWidget(keyLine, 1);
    QPushButton *saveLayout =
        refundButton(QStringLiteral("LayOut Setting"), QStringLiteral("cmdSaveLAyout"), frame3);
    QPushButton *restoreLayout = refundButton(QStringLiteral("Restore Default Settings"),
                                              QStringLiteral("cmdresstoredefault"), frame3);
    buttons->addStretch(1);
    buttons->addWidget(saveLayout);
    buttons->addWidget(restoreLayout);
    connect(saveLayout, &QPushButton::clicked, this, [this] {
        guarded([this] {
            saveGridLayout(this);
            // The message follows the save, so it is not reached if saving throws.
            msgBox(QStringLiteral("Layout Setting is Saved"));
        });
    });
    connect(restoreLayout, &QPushButton::clicked, this, [this] {
        guarded([this] {
            // The default widths come back only when resetGridLayout answers true. The grid is
            // read at the click, so it need not exist while the hints are built.
            if (resetGridLayout(m_grid->tag())) restoreDefaultWidths();
        });
    });
    top->addWidget(frame3);
}

} // namespace drav
