#include "billing/forms/RunningBillForm.h"

#include "billing/forms/BillHeadBoxes.h"

#include "billing/counter/RunningBill.h"
#include "billing/forms/CellCheckRun.h"
#include "billing/forms/LastSalePanel.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/grid/BillTotals.h"
#include "billing/hospital/HospitalLink.h"
#include "billing/ipd/IpdBill.h"
#include "billing/salebill/SaleBillLoad.h"
#include "billing/salebill/SaleBillModel.h"
#include "billing/salebill/SaleHeadChecks.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/model/GridModel.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Shell.h"
#include "masters/forms/ZeroQtyAsk.h"
#include "masters/stock/ZeroQuantity.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/SaveCommand.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace drav {

namespace {

const QColor kSavedLine(255, 255, 0);
const QColor kNewLine(255, 255, 255);
const QString kSavedMark = QStringLiteral("IsoldEntry");

QString amountText(double v)
{
    return fmtAmount(v, {.kind = AmtStandard, .showZero = true, .decimals = 2});
}

QLabel *valueLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(90);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A header box shows the stored bill: the save never rewrites these, so they are not typed into.
QLineEdit *shownBox(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The frame the running bill opens in, kept with a guard that turns null when the frame goes.
struct RunningBillFrame {
    Shell *shell = nullptr;
    QPointer<QWidget> frame;
};
RunningBillFrame &runningBillWindow()
{
    static RunningBillFrame window;
    return window;
}

} // namespace

RunningBillForm::RunningBillForm(QSize screen, QWidget *parent) : QWidget(parent), m_screen(screen)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmaddrunningbillitem"));
    setWindowTitle(QStringLiteral("Running Sale Entry ...."));
    if (!m_screen.isValid())
        if (const QScreen *s = QGuiApplication::primaryScreen()) m_screen = s->availableSize();
    m_monthYearExpiry = monthYearExpiry();
    build();
    new FormKeys(this);
}

RunningBillForm::~RunningBillForm() = default;

void RunningBillForm::fitGridToScreen()
{
    // The window opens as wide as the line's columns ask, within the screen, and the description gives way
    // to the rest: the rate and the amount of a line stay in view without a scroll bar.
    const QMargins margins = layout()->contentsMargins();
    const int wanted =
        m_grid->columnsWidth() + m_grid->verticalScrollBar()->sizeHint().width() + 2 * m_grid->frameWidth() +
        (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->sizeHint().width() : 0) +
        margins.left() + margins.right();
    const int desc = m_engine->columnOf(QStringLiteral("desc"));
    if (desc >= 0 && !m_grid->isColumnHidden(desc))
        m_grid->horizontalHeader()->setSectionResizeMode(desc, QHeaderView::Stretch);
    const QSize hint = sizeHint();
    resize(std::max(hint.width(), std::min(wanted, m_screen.width() - 40)), hint.height());
}

QGridLayout *RunningBillForm::buildHeader()
{
    auto *top = new QGridLayout;
    m_billNo = new QLineEdit(this);
    m_billNo->setObjectName(QStringLiteral("txtbillno"));
    fitToColumn(m_billNo, QStringLiteral("bill"), QStringLiteral("billno"));
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("zqDate1"));
    m_date->setEnabled(false);
    m_ledgerCode = shownBox("cno", this);
    m_partyNameLabel = new QLabel(this);
    m_partyNameLabel->setObjectName(QStringLiteral("lblname"));
    m_saleAccount = shownBox("sac", this);
    m_patNo = shownBox("TPatno", this);
    m_panel = new QLabel(this);
    m_panel->setObjectName(QStringLiteral("txtpanel"));
    m_taxCategory = shownBox("tsaletaxcatg", this);
    m_taxForm = shownBox("tagform", this);
    m_afterDiscount = valueLabel("tamt", this);
    m_taxPercent = valueLabel("tstaxperc", this);
    m_taxAmount = valueLabel("tstaxamt", this);
    m_netAmount = valueLabel("tnet", this);
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("cmdok"));
    m_exit = new QPushButton(QStringLiteral("E&xit"), this);
    m_exit->setObjectName(QStringLiteral("cmdexit"));

    // Each box beside its caption: the bill's head on the left, its amounts on the right.
    struct Placed {
        const char *caption;
        QWidget *box;
        int row;
        int col;
    };
    for (const Placed &p :
         {Placed{"Running Bill  No", m_billNo, 0, 0}, Placed{"Bill Date", m_date, 0, 2},
          Placed{"Ledge A/C", m_ledgerCode, 1, 0}, Placed{"Sale A/C", m_saleAccount, 2, 0},
          Placed{"Patno", m_patNo, 2, 2}, Placed{"Panel", m_panel, 3, 0},
          Placed{"Sale Tax Category", m_taxCategory, 3, 2}, Placed{"Against Form", m_taxForm, 4, 0},
          Placed{"Sale Total", m_afterDiscount, 0, 4}, Placed{"Tax %", m_taxPercent, 1, 4},
          Placed{"Tax Amount", m_taxAmount, 2, 4}, Placed{"Net Amount", m_netAmount, 3, 4}}) {
        top->addWidget(new QLabel(QString::fromLatin1(p.caption), this), p.row, p.col);
        top->addWidget(p.box, p.row, p.col + 1);
    }
    top->addWidget(m_partyNameLabel, 1, 2, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_exit);
    top->addLayout(buttons, 4, 4, 1, 2);
    return top;
}

void RunningBillForm::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(buildHeader());

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    // Once an item is taken, its last sale shows over the grid until the next key.
    CellHookTable hooks = withLastSaleShown(saleBillCellHooks({}), [this](int row) { showLastSale(row); });
    m_engine = std::make_unique<BillGridEngine>(m_grid->gridModel(), buildRunningBillColumns(m_screen),
                                                std::move(hooks));
    m_engine->setRoundItemsTotal(roundSaleGross());
    BillTotals::Flags flags;
    // The net is rounded as on the indoor-patient issue; the round-off counts only then.
    flags.roundNet = settingOn(QStringLiteral("syisrnamt"));
    flags.itemTax = true;
    flags.roundTax = roundSaleTax();
    m_engine->totals().setFlags(flags);
    m_engine->totals().setHeads(loadBillHeads(TxCode::Sale));
    m_engine->header().tc = TxCode::Sale;
    m_engine->resetGrid();
    m_grid->setFixedRows(1);
    for (const BillGridColumn &col : m_engine->columns().items()) {
        m_grid->setColWidth(col.colIndex, col.width * 100);
        if (col.width <= 0) m_grid->setColHidden(col.colIndex, true);
    }
    m_grid->widenToHeadings();
    outer->addWidget(m_grid, 1);
    // Made before the cell editor, which hands the keyboard to it past a line's last cell.
    m_add = new QPushButton(QStringLiteral("ADD"), this);
    m_add->setObjectName(QStringLiteral("cmdadd"));
    setUpCellEditor();
    m_lastSale = new LastSalePanel(this);

    auto *below = new QHBoxLayout;
    auto *heads = new QGroupBox(this);
    heads->setObjectName(QStringLiteral("Picture3"));
    buildHeads(heads);
    below->addWidget(heads, 1);
    auto *side = new QVBoxLayout;
    m_complete = new QCheckBox(QStringLiteral("Mark Complete Bill"), this);
    m_complete->setObjectName(QStringLiteral("chkcompletebill"));
    side->addWidget(m_add);
    side->addWidget(m_complete);
    auto *totals = new QGroupBox(this);
    totals->setObjectName(QStringLiteral("Frame1"));
    auto *t = new QGridLayout(totals);
    m_totalQty = valueLabel("totqty", totals);
    m_subTotal = valueLabel("lblGrossTotal", totals);
    m_discount = valueLabel("lblDiscount", totals);
    m_billDiscount = valueLabel("lbldisamt", totals);
    m_total = valueLabel("lblgtot", totals);
    int row = 0;
    for (const auto &[text, label] :
         {std::pair{"Total Qty", m_totalQty}, std::pair{"Sub Total", m_subTotal},
          std::pair{"Discount", m_discount}, std::pair{"Discount Amount", m_billDiscount},
          std::pair{"Total", m_total}}) {
        t->addWidget(new QLabel(QString::fromLatin1(text), totals), row, 0);
        t->addWidget(label, row++, 1);
    }
    side->addWidget(totals);
    side->addStretch();
    below->addLayout(side);
    outer->addLayout(below);
    fitGridToScreen();

    FieldCheck::install(m_billNo, [this] {
        guarded([this] { chooseBill(); });
        return true; // the number box never keeps the focus
    });
    new SaveCommand(this, m_ok, [this] { return saveShownBill(); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_add, &QPushButton::clicked, this, [this] { guarded([this] { addLine(); }); });
    clearHeader();
    showTotals();
    setTabOrder(m_billNo, m_grid);
    setTabOrder(m_grid, m_add);
    setTabOrder(m_add, m_complete);
    setTabOrder(m_complete, m_ok);
    setTabOrder(m_ok, m_exit);
}

void RunningBillForm::buildHeads(QWidget *panel)
{
    auto *layout = new QGridLayout(panel);
    int row = 0;
    row = addBillHeadBoxes(layout, row, m_engine->totals(), m_headBoxes,
                           [this](const QString &code, bool percentBox) { headBoxLeft(code, percentBox); });
    layout->setRowStretch(row, 1);
}

void RunningBillForm::headBoxLeft(const QString &code, bool percentBox)
{
    leaveHeadBox(*m_engine, m_headBoxes, code, percentBox, [this] { showTotals(); });
}

QWidget *RunningBillForm::headValueBox(const QString &code) const
{
    return headValueBoxOf(m_headBoxes, code);
}

void RunningBillForm::setUpCellEditor()
{
    QList<CellColumn> cols = billCellColumns(m_engine->columns());
    // The unit comes with the item: never typed here.
    for (CellColumn &c : cols)
        if (c.key.compare(QLatin1String("Unit"), Qt::CaseInsensitive) == 0) c.enabled = false;
    m_cellEditor = new CellEditor(*m_grid, cols, this);
    m_cellEditor->setMonthYearDates(m_monthYearExpiry);
    // One Enter passes a cell left as it is, as in the sale grid.
    m_cellEditor->setEnterMovesOn(true);
    // The lines of the saved bill stay as they were saved.
    m_cellEditor->setOpenCheck([this](int row, int) { return !isSavedLine(row); });
    m_cellEditor->setLineRemover([this](int row) {
        if (isSavedLine(row)) return;
        if (msgBox(QStringLiteral("Are you sure you want to delete the entry ") +
                       m_engine->text(row, QStringLiteral("desc")),
                   MsgButtons::YesNo, Answer::No) != Answer::Yes)
            return;
        guarded([this, row] {
            if (row < m_engine->rowCount()) m_engine->removeRow(row);
            m_engine->recalcTotals();
            showTotals();
        });
    });
    const auto keyAt = [this](int col) { return m_cellEditor->columns().value(col).key; };
    m_zeroYes = bindCellChecks(*m_cellEditor, *m_engine, [this](int row) { syncLineHeader(row); });
    m_cellEditor->setF8([this, keyAt](int row, int col, QString &text) {
        if (keyAt(col).compare(QLatin1String("codefld1"), Qt::CaseInsensitive) == 0) {
            syncLineHeader(row);
            CellCall call{*m_engine, row, QStringLiteral("codefld1"), text};
            const auto check = [this](CellCall &c) {
                return m_engine->runHook(QStringLiteral("chkcodefld1valid"), c);
            };
            if (runCellCheck(check, call) == CellAnswer::Accept) text = call.editorText;
        }
        return true;
    });
    connectBillRows(
        *m_cellEditor, this, [this](int row) { refreshLine(row); }, {}, m_add);
}

void RunningBillForm::syncLineHeader(int row)
{
    setLineHeader(*m_engine, row,
                  {TxCode::Sale, m_loadedNo, m_date->value().date(), m_ledgerCode->text(), m_panel->text()});
}

void RunningBillForm::refreshLine(int row)
{
    m_engine->recalcRow(row);
    showTotals();
}

bool RunningBillForm::isSavedLine(int row) const
{
    return m_engine->text(row, kSavedMark).trimmed().toUpper() == QLatin1String("Y");
}

void RunningBillForm::paintRow(int row, const QColor &colour)
{
    for (int c = 0; c < m_grid->cols(); ++c)
        m_grid->setCellBackColor(row, c, colour);
}

void RunningBillForm::showTotals()
{
    const GridTotals g = m_engine->gridTotals();
    const BillTotals &t = m_engine->totals();
    m_total->setText(amountText(g.itemsTotal));
    m_subTotal->setText(amountText(g.subTotal));
    m_discount->setText(amountText(g.discount));
    m_totalQty->setText(plainNumber(g.quantity));
    const TotalsHead *disc = t.head(u"DISC");
    m_billDiscount->setText(amountText(disc ? disc->amount : 0));
    m_afterDiscount->setText(t.amountAfterDiscountText());
    m_taxAmount->setText(t.taxText());
    if (t.flags().itemTax) m_taxPercent->setText(lineTaxRate());
    m_netAmount->setText(plainNumber(t.net()));
    showHeadBoxes(t, m_headBoxes);
}

QString RunningBillForm::lineTaxRate() const
{
    // The tax is charged at the lines' own rates: the box shows the rate of the line under the cursor, else
    // of the last line keyed, never a bill percentage that charges nothing.
    const QString taxp = QStringLiteral("taxp");
    if (!m_engine->hasColumn(taxp)) return plainNumber(m_engine->totals().taxPercent());
    const auto named = [this](int row) {
        return row >= 1 && row <= m_engine->rowCount() &&
               !m_engine->text(row, QStringLiteral("icode")).trimmed().isEmpty();
    };
    int row = m_grid->row();
    if (!named(row)) {
        row = m_engine->rowCount();
        while (row >= 1 && !named(row))
            --row;
    }
    return plainNumber(row >= 1 ? toNumber(m_engine->text(row, taxp)) : 0.0);
}

bool RunningBillForm::isLastSaleShown() const
{
    return m_lastSale && m_lastSale->isShown();
}

Grid *RunningBillForm::lastSaleGrid() const
{
    return m_lastSale->grid();
}

void RunningBillForm::showLastSale(int row)
{
    if (!m_lastSale) return;
    m_lastSale->showLines(lastSaleLines(m_engine->text(row, QStringLiteral("icode")), TxCode::Sale,
                                        m_panel->text(), m_ledgerCode->text()),
                          monthYearExpiry(), m_grid);
}

void RunningBillForm::clearHeader()
{
    m_loadedNo.clear();
    m_loadStamp = {};
    m_trid.clear();
    m_crNo.clear();
    m_regNo.clear();
    m_partyNameLabel->clear();
    m_panel->clear();
    for (QLineEdit *e : {m_ledgerCode, m_saleAccount, m_patNo, m_taxCategory, m_taxForm})
        e->clear();
    for (QLabel *l : {m_afterDiscount, m_netAmount, m_billDiscount, m_taxPercent, m_taxAmount, m_subTotal,
                      m_discount, m_total})
        l->setText(QStringLiteral("0"));
    m_date->setValue(getServerDate());
    m_complete->setChecked(false);
}

void RunningBillForm::showNoBill()
{
    clearHeader();
    m_engine->resetGrid();
    m_engine->recalcTotals();
    showTotals();
}

void RunningBillForm::chooseBill()
{
    const QString typed = m_billNo->text().trimmed();
    LookupResult picked;
    if (!typed.isEmpty()) {
        LookupRequest request = runningBillLookup(typed);
        // A number no open bill has is told below in the counter's own words.
        request.ownNotFoundWords = true;
        picked = showLookup(request);
    }
    const QString chosen = picked.code.trimmed();
    m_billNo->setText(chosen);
    if (chosen.isEmpty()) {
        // No bill: nothing of another bill may stay on the form to be saved under no number.
        showNoBill();
        // A number typed that no open running bill has is told; the list left by Esc is the clerk's choice.
        if (!typed.isEmpty() && !picked.escaped)
            msgBox(QStringLiteral("There is no open running bill numbered ") + typed, MsgButtons::Ok,
                   MsgIcon::Exclamation);
        return;
    }
    loadBill();
}

QList<RunningBillForm::NewLine> RunningBillForm::newLines() const
{
    QList<NewLine> lines;
    const QHash<int, double> typed = m_engine->ratesTypedOver();
    const QHash<int, double> taxes = m_engine->taxesTypedOver();
    for (int row = 1; row <= m_engine->rowCount(); ++row) {
        if (isSavedLine(row) || m_engine->text(row, QStringLiteral("icode")).trimmed().isEmpty()) continue;
        NewLine line;
        for (const BillGridColumn &c : m_engine->columns().items())
            line.cells << m_engine->text(row, c.fieldName);
        if (const auto given = typed.constFind(row); given != typed.constEnd()) line.givenRate = *given;
        if (const auto given = taxes.constFind(row); given != taxes.constEnd()) line.givenTax = *given;
        lines << line;
    }
    return lines;
}

void RunningBillForm::loadBill()
{
    const QString no = m_billNo->text().trimmed();
    // Lines keyed for this same bill and not yet saved follow its lines again, with the rate and tax the
    // program gave each whose price or tax was moved, and what they carry into the item master.
    const bool same = no == m_loadedNo;
    const QList<NewLine> kept = same ? newLines() : QList<NewLine>{};
    const QList<ItemMasterWrite> keptWrites = same ? m_engine->masterWrites() : QList<ItemMasterWrite>{};
    const SavedSaleBill b = readSaleBill(no, TxCode::Sale);
    if (!b.found || !isOpenRunningBill(no)) {
        m_billNo->clear();
        showNoBill();
        return;
    }
    m_loadedNo = no;
    m_loadStamp = runningBillStamp(no);
    m_trid = b.trid;
    m_crNo = b.creditNoteNo;
    m_regNo = b.patNo;
    m_partyName = b.partyName;
    m_partyNameLabel->setText(b.patientName);
    m_panel->setText(b.panelCode);
    m_ledgerCode->setText(b.partyCode);
    m_saleAccount->setText(b.saleAccount);
    m_patNo->setText(b.patNo);
    m_taxCategory->setText(b.taxCategory);
    m_taxForm->setText(b.taxForm);
    m_taxPercent->setText(plainNumber(toNumber(b.taxPercent)));
    m_date->setValue(b.date);
    m_complete->setChecked(false);

    // Heads start from their definitions; those the bill saved take the saved amounts.
    BillTotals &totals = m_engine->totals();
    const QList<TotalsHead> defined = loadBillHeads(TxCode::Sale);
    for (TotalsHead &h : totals.heads()) {
        h.amount = 0;
        h.percentValue = 0;
        for (const TotalsHead &d : defined)
            if (d.code == h.code) h.drCr = d.drCr;
    }
    applySavedHeads(totals, no, TxCode::Sale);
    totals.setTaxPercent(toNumber(b.taxPercent));

    m_grid->setUpdatesEnabled(false);
    const int saved = m_engine->loadLines(no, TxCode::Sale, m_monthYearExpiry);
    for (int row = 1; row <= saved; ++row) {
        m_engine->setText(row, kSavedMark, QStringLiteral("Y"));
        paintRow(row, kSavedLine);
    }
    for (const NewLine &line : kept) {
        const int row = m_engine->rowCount(); // the empty last line
        for (int c = 0; c < line.cells.size() && c < m_engine->columns().count(); ++c)
            m_engine->setText(row, m_engine->columns().at(c).fieldName, line.cells.at(c));
        if (line.givenRate) m_engine->noteRateTyped(row, *line.givenRate);
        if (line.givenTax) m_engine->noteTaxTyped(row, *line.givenTax);
        m_engine->recalcRow(row);
        m_engine->insertRowAfter(row);
    }
    for (const ItemMasterWrite &w : keptWrites)
        m_engine->keepMasterWrite(w);
    m_grid->setUpdatesEnabled(true);
    m_engine->recalcTotals();
    showTotals();
    m_grid->setCurrent(m_engine->rowCount(), 0);
}

void RunningBillForm::addLine()
{
    if (m_loadedNo.isEmpty()) return;
    const int last = m_engine->rowCount();
    // The empty last line takes the next item; a new one is added only when it is in use.
    const int row = m_engine->text(last, QStringLiteral("icode")).trimmed().isEmpty() && !isSavedLine(last)
                        ? last
                        : m_engine->insertRowAfter(last);
    m_grid->setCurrent(row, 0);
    m_grid->scrollTo(m_grid->currentIndex());
    if (!enterWaitingPick(*m_engine, m_grid, m_cellEditor)) setFocusIfEnabled(m_grid);
}

// The window's own control for the box a refusal names; none for none. No default: a refusal added to the
// checks is a compile error here until the window names its control.
QWidget *RunningBillForm::refusedBoxOf(RefusedBox box) const
{
    switch (box) {
    case RefusedBox::BillNo:
        return m_billNo;
    case RefusedBox::Grid:
        return m_grid;
    // The head is shown as the running bill was saved and is not typed here: the keyboard stays where it was.
    case RefusedBox::None:
    case RefusedBox::Party:
    case RefusedBox::SaleAccount:
    case RefusedBox::Panel:
    case RefusedBox::RegNo:
    case RefusedBox::PatientId:
    case RefusedBox::PartPayment:
    case RefusedBox::TaxCategory:
        return nullptr;
    }
    return nullptr;
}

bool RunningBillForm::saveBill()
{
    return SaveCommand::ofButton(m_ok)->run();
}

bool RunningBillForm::saveShownBill()
{
    // The road has finished the grid's editor through the cell's own check.
    m_grid->commitEdit();
    if (refuseOverlongBox(this)) return false;
    // The lines saved before were asked when they were keyed.
    if (m_zeroYes && !askZeroQtyLines(*m_zeroYes, *m_grid, m_engine->columnOf(QStringLiteral("qty")),
                                      [this](int line) { return isSavedLine(line); }))
        return false;
    m_engine->recalcTotals();
    showTotals();
    SaleBillDraft d;
    d.tc = TxCode::Sale;
    d.typeOfSale = SaleKind::Cash;
    d.newBill = false;
    d.runningBill = true;
    d.billNo = m_loadedNo;
    d.date = m_date->value();
    d.partyCode = m_ledgerCode->text();
    d.partyName = m_partyName;
    d.saleAccount = m_saleAccount->text();
    d.panelCode = m_panel->text().trimmed();
    d.regNo = m_regNo;
    d.taxCategory = m_taxCategory->text();
    d.taxForm = m_taxForm->text();
    takeDraftTotals(d, *m_engine, m_afterDiscount->text(),
                    [this](const QString &code) { return headValueBox(code); });
    d.lines = ipdDraftLines(*m_engine);
    d.ratesTypedOver = m_engine->ratesTypedOver();
    d.taxesTypedOver = m_engine->taxesTypedOver();
    d.masterWrites = m_engine->masterWrites();
    // The saved lines stand first in the grid; only those after them are asked about as repeated.
    for (int row = 1; row <= m_engine->rowCount() && isSavedLine(row); ++row)
        if (!m_engine->text(row, QStringLiteral("icode")).trimmed().isEmpty()) ++d.keptLines;
    d.hospTrid = m_trid;
    d.hospCrNo = m_crNo;

    // One press reaches Zu once: the save takes what the checks met, so a failure is told (and a missing
    // connection file asked for) once.
    HospitalOnce hospital;
    // The settings as the database holds them now, another PC's changes included, read once for the checks,
    // the questions between and the save's transaction: the bill is written as it was judged.
    std::optional<SettingsAtSave> settingsAtSave(std::in_place, mainConn());
    const FinalCheckResult checked = finalCheckRunningBill(d, *m_engine, mainConn(), &hospital);
    showNotices(checked.outcome);
    for (int row : checked.yellowRows)
        paintRow(row, kSavedLine);
    if (!checked.passed) {
        setFocusIfEnabled(refusedBoxOf(checked.refusedBox));
        return false;
    }
    const bool complete = m_complete->isChecked();
    const RunningBillSave saved = runAsking(
        [&](const Answers &a) { return saveRunningBill(d, complete, m_loadStamp, nullptr, a, &hospital); });
    // What follows the save (the bill shown again) reads the settings as any window does.
    settingsAtSave.reset();
    switch (saved.result) {
    case RunningSaveResult::Refused:
        if (saved.storedRefusal != StoredRefusal::None)
            handBackAfterRefusal(*this, refusedBy(saved.storedRefusal));
        return false;
    case RunningSaveResult::Stale:
        // Shown again as the other window saved it, with this window's new lines after its lines.
        loadBill();
        return false;
    case RunningSaveResult::Saved:
        // What the lines carried into the item master went there with this save.
        m_engine->forgetMasterWrites();
        break;
    }
    msgBox(QStringLiteral("Item Add in Running Bill"));
    if (complete) {
        // The bill is no longer running: the form is left empty for the next one.
        m_billNo->clear();
        showNoBill();
        setFocusIfEnabled(m_billNo);
        return true;
    }
    m_trid = d.hospTrid;
    // The form stays on the bill: everything now saved is a line of the saved bill.
    m_loadedNo.clear();
    m_billNo->setText(d.billNo);
    loadBill();
    // On to the next line's code, for the customer who comes back.
    setFocusIfEnabled(m_grid);
    return true;
}

QString RunningBillForm::ownRefusal() const
{
    if (m_loadedNo.isEmpty() || m_billNo->text().trimmed() != m_loadedNo)
        return QStringLiteral("Bill No is Blank so cannot save Bill");
    return {};
}

SaveRefused RunningBillForm::judgedRefusal() const
{
    // No bill chosen: nothing stored to judge.
    if (m_loadedNo.isEmpty() || m_billNo->text().trimmed() != m_loadedNo) return {};
    return refusedFrom(runningBillEditRefusal(m_loadedNo, mainConn()));
}

void RunningBillForm::reachWhatMustChange()
{
    if (m_loadedNo.isEmpty() || m_billNo->text().trimmed() != m_loadedNo) {
        reachBox(m_billNo);
        return;
    }
    setFocusIfEnabled(m_grid);
}

void RunningBillForm::reachPastJudgedRefusal(SaveRefusedBy)
{
    // Nothing on the form can change a right or a lock: Exit leaves it.
    setFocusIfEnabled(m_exit);
}

bool RunningBillForm::hasTypedChanges() const
{
    return !newLines().isEmpty();
}

void openRunningBillForm()
{
    const RunningBillFrame &window = runningBillWindow();
    if (!window.frame) return;
    auto *form = new RunningBillForm;
    window.shell->showChild(form);
    focusFirstControl(form);
}

void registerRunningBillCommand(Shell &window)
{
    runningBillWindow() = {&window, window.frame()};
    window.setCommand(QStringLiteral("MnurunningBill"), [] { guarded([] { openRunningBillForm(); }); });
}

} // namespace drav
