/*
 * Shows account balances as a list of ledgers or of groups, with totals, sorting, searching and
 * printing. Sort order, group filter, closing date and the zero switch only describe the wanted
 * list; refresh() gathers them into m_query, loads m_list, and fill() draws it. Printing and the
 * graph use the m_list last loaded. Opening a group creates another form of the ledger kind, and
 * opening a ledger line hands over to the ledger window. A form loads nothing by itself when
 * created, so its creator sets the options and then calls refresh().
 */
#include "accounts/forms/TrialBalanceForm.h"

#include "accounts/ledger/BalanceChartDoor.h"
#include "accounts/ledger/LedgerServices.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/LineReportSender.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Doors.h"
#include "ui/Guarded.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/keyboard/Keyboard.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace drav {

namespace {

// Sizes the heading and width tables in fill(), which must have one entry per column.
constexpr int kColumns = 5;
const QColor kHighlight(249, 187, 119);

// One shower shared by all forms of this class. Being local to the function, it is created on
// first use and so is ready even for code that runs during static initialization.
std::function<void(QWidget *)> &windowShower()
{
    static std::function<void(QWidget *)> shower;
    return shower;
}

// A column's order for the list, or nothing where the column does not sort.
std::optional<BalanceOrder> orderOf(TrialBalanceForm::Kind kind, int col)
{
    // Debit and Credit sort in the group list only, and both give the same order, by balance. In
    // the ledger list they yield nothing, which sortBy() treats as a request to turn the present
    // order round.
    switch (col) {
    case TrialBalanceForm::CodeCol:
        return BalanceOrder::Code;
    case TrialBalanceForm::NameCol:
        return BalanceOrder::Name;
    case TrialBalanceForm::GroupCol:
        return BalanceOrder::Group;
    case TrialBalanceForm::DebitCol:
    case TrialBalanceForm::CreditCol:
        if (kind == TrialBalanceForm::Kind::Groups) return BalanceOrder::Balance;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// Replaces the shower for all forms, open ones included. With an empty one, drillDown() shows new
// windows on its own.
void TrialBalanceForm::setWindowShower(std::function<void(QWidget *window)> shower)
{
    windowShower() = std::move(shower);
}

// The constant exists for the call that initializes it at program start. The check looks at the
// shower each time it is run, so one set later is seen.
[[maybe_unused]] const bool kTrialBalanceWindowShowerDoor =
    declareDoor("TrialBalanceWindowShower", [] { return bool(windowShower()); });

// Lays out the window for either kind and draws an empty list. The order at the end matters:
// stored settings are restored before the signals are connected.
TrialBalanceForm::TrialBalanceForm(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    const bool groups = kind == Kind::Groups;
    setObjectName(groups ? QStringLiteral("grpledger") : QStringLiteral("tbalance"));
    setWindowTitle(groups ? QStringLiteral("Group Wise Trial Balance") : QStringLiteral("Trial Balance"));
    auto *top = new QVBoxLayout(this);
    m_title = new QLabel(
        groups ? QStringLiteral("Group Wise Trial Balance") : QStringLiteral("Trial Balance"), this);
    m_title->setObjectName(QStringLiteral("Label5"));
    QFont big = m_title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    m_title->setFont(big);
    top->addWidget(m_title);

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    top->addWidget(m_grid, 1);

    auto *totals = new QHBoxLayout;
    const auto label = [this, totals](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        totals->addWidget(l);
        return l;
    };
    label("Label1", QStringLiteral("Debit Total :"));
    m_debitTotal = label("dtotal", QString());
    label("Label2", QStringLiteral("Credit Total :"));
    m_creditTotal = label("ctotal", QString());
    // Only the ledger list has a net figure, which is why fill() tests m_net before writing to it.
    if (!groups) {
        label("Label4", QStringLiteral("Net"));
        m_net = label("nettotal", QString());
    }
    totals->addStretch();
    label("Label7", QStringLiteral("F3 Repeat Last Find"));
    m_searchLabel = label("lblSrchCol", QString());
    top->addLayout(totals);

    auto *options = new QHBoxLayout;
    m_zero = new QCheckBox(QStringLiteral("Show Accounts with  0 balance"), this);
    m_zero->setObjectName(QStringLiteral("Check1"));
    options->addWidget(m_zero);
    m_autoRefresh = new QCheckBox(groups ? QStringLiteral("Automaticalliy Refresh this form")
                                         : QStringLiteral("Automaticalliy Refresh balance"),
                                  this);
    m_autoRefresh->setObjectName(QStringLiteral("CHKREFRESHFORM"));
    options->addWidget(m_autoRefresh);
    m_range = new QPushButton(QStringLiteral("&Range"), this);
    m_range->setObjectName(QStringLiteral("range"));
    options->addWidget(m_range);
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("tdate"));
    options->addWidget(m_date);
    if (groups) {
        m_graph = new QPushButton(QStringLiteral("Show &Graph"), this);
        m_graph->setObjectName(QStringLiteral("Command1"));
        options->addWidget(m_graph);
        connect(m_graph, &QPushButton::clicked, this, [this] { guarded([this] { showGraph(); }); });
    }
    m_rebuild = new QPushButton(QStringLiteral("Re&build Opening Balances"), this);
    m_rebuild->setObjectName(QStringLiteral("cmdRebuild"));
    // fill() decides on each draw whether the button appears.
    m_rebuild->setVisible(false);
    options->addWidget(m_rebuild);
    options->addStretch();
    top->addLayout(options);

    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    // Alt+G is "Show &Graph"; the print frame's Grid keeps its caption.
    leaveCaptionKey(m_print->gridButton());
    top->addWidget(m_print);
    resize(1000, 700);

    new FormKeys(this);
    // Runs before the zero box is connected below, so restoring its state cannot start a load
    // while the form is still being built.
    loadTags(this);
    // Follows loadTags() on purpose: every new window starts with automatic refresh on, whatever
    // was restored.
    m_autoRefresh->setChecked(true);

    connect(m_print, &VunPrintFrame::Event9, this, [this] {
        saveTags(this);
        QWidget::close();
    });
    connect(m_zero, &QCheckBox::toggled, this, [this] { guarded([this] { refresh(); }); });
    connect(m_range, &QPushButton::clicked, this, [this] { guarded([this] { askDate(); }); });
    connect(m_rebuild, &QPushButton::clicked, this, [this] { guarded([this] { rebuildOpenings(); }); });
    connect(m_grid, &Grid::keyPress, this, [this](int key) { guarded([this, key] { onKey(key); }); });
    // F3 is marked as handled in both cases below. A repeated find starts one row further down, so
    // it moves on from the present match.
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key != Qt::Key_F3) return;
        handled = true;
        // With nothing found yet there is no find to repeat: F3 asks what to find.
        if (m_search.isEmpty())
            guarded([this] { askSearch(); });
        else if (findText(m_search, true))
            writeSearchLabel();
    });
    connect(m_grid, &Grid::dblClick, this, [this] { guarded([this] { onDoubleClick(); }); });
    // The search text belongs to one column. Moving to another column drops it; moving up or down
    // within the column keeps it.
    connect(m_grid, &Grid::enterCell, this, [this] {
        if (m_grid->col() != m_searchCol) {
            m_searchCol = m_grid->col();
            m_search.clear();
            writeSearchLabel();
        }
    });
    // A right click takes over the column under the pointer but leaves the row alone. Outside the
    // cells the current column is searched.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex at = m_grid->indexAt(pos);
        if (at.isValid()) m_grid->setCol(at.column());
        guarded([this] { askSearch(); });
    });
    // Nothing is loaded yet, so this draws the headings and empty totals only.
    fill();
    m_grid->setFocus();
}

// Records the date without reloading; the caller follows with refresh(). An invalid date means no
// closing date and blanks the label.
void TrialBalanceForm::setAsOn(const QDate &date)
{
    m_asOn = date;
    m_date->setText(date.isValid() ? date.toString(QStringLiteral("dd/MMM/yyyy")) : QString());
}

// A blank caption is ignored, so the window keeps the title its kind gave it.
void TrialBalanceForm::setCaption(const QString &caption)
{
    if (caption.trimmed().isEmpty()) return;
    setWindowTitle(caption);
    m_title->setText(caption);
}

// The one place where the list is loaded. Whatever changes the query ends here, so the grid, the
// totals and the print stay in step.
void TrialBalanceForm::refresh()
{
    m_query.showZero = m_zero->isChecked();
    m_query.asOn = m_asOn;
    m_list = m_kind == Kind::Groups ? groupTrial(m_query) : trialBalance(m_query);
    // From now on changeEvent() may reload the list when the window becomes active.
    m_loaded = true;
    fill();
}

// Draws m_list without loading, so it also works on the empty list of a new form. Redrawing is off
// while the cells are written.
void TrialBalanceForm::fill()
{
    static const char *const heads[kColumns] = {"Account", "Name", "Debit", "Credit", "Group"};
    const int widths[kColumns] = {1500, 3800, 1950, 1950, 1950};
    m_grid->setRedraw(false);
    m_grid->setCols(kColumns);
    m_grid->setFixedRows(1);
    // One row more than the lines need: with 4 lines, the last of them is at kFirstLine + 3 and
    // the row at kFirstLine + 4 stays blank.
    m_grid->setRows(kFirstLine + int(m_list.lines.size()) + 1);
    m_grid->clearCells();
    for (int c = 0; c < kColumns; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_grid->setCellFontBold(0, c, true);
        m_grid->setColWidth(c, widths[c]);
    }
    m_grid->setColAlignment(DebitCol, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setColAlignment(CreditCol, Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < m_list.lines.size(); ++i) {
        const BalanceLine &l = m_list.lines.at(i);
        const int r = kFirstLine + i;
        m_grid->setTextMatrix(r, CodeCol, l.code);
        m_grid->setTextMatrix(r, NameCol, l.name);
        m_grid->setTextMatrix(r, DebitCol, amountText(l.debit));
        m_grid->setTextMatrix(r, CreditCol, amountText(l.credit));
        m_grid->setTextMatrix(r, GroupCol, l.grp);
    }
    shadeGridRows(*m_grid, false);
    m_grid->setRedraw(true);
    m_debitTotal->setText(amountText(m_list.debitTotal));
    m_creditTotal->setText(amountText(m_list.creditTotal));
    if (m_net) m_net->setText(m_list.showsNet() ? amountText(m_list.net()) : QString());
    // The opening balances may be posted again only while the trial does not tally.
    m_rebuild->setVisible(m_trial && m_loaded && m_list.showsNet());
    // Goes back to the first line but keeps the column, since a change of column would clear the
    // search text. A grid with no current column yet gets column 0.
    if (m_grid->rows() > kFirstLine) m_grid->setCurrent(kFirstLine, m_grid->col() < 0 ? 0 : m_grid->col());
}

// Charts one signed figure per line: debit 0 and credit 250 become -250. An empty list opens no
// chart.
void TrialBalanceForm::showGraph()
{
    if (m_list.lines.isEmpty()) return;
    Recordset rows;
    rows.appendField(QStringLiteral("name"), ColumnKind::Text);
    rows.appendField(QStringLiteral("balance"), ColumnKind::Amount);
    for (const BalanceLine &l : m_list.lines) {
        rows.addNew();
        rows.setValue(0, l.name);
        rows.setValue(1, l.debit - l.credit);
    }
    // Adding rows leaves the recordset at the last one, so it is taken back to the start before
    // being handed over.
    rows.moveFirst();
    openBalanceChart(rows, QStringLiteral("name"), QStringLiteral("balance"), this);
}

// A newly chosen column sorts ascending, and choosing it again turns the order round: Name, Name,
// Code gives ascending, descending, ascending. In the group list, going from Debit to Credit
// starts ascending again although both sort by balance, because m_lastSort differs. A column
// without an order reverses the current one.
void TrialBalanceForm::sortBy(int column)
{
    if (const auto order = orderOf(m_kind, column)) {
        if (m_lastSort != column || *order != m_query.order) {
            m_query.order = *order;
            m_query.descending = false;
        } else {
            m_query.descending = !m_query.descending;
        }
        m_lastSort = column;
    } else {
        m_query.descending = !m_query.descending;
    }
    refresh();
}

// Row 1 sorts by the clicked column. Any other row goes to drillDown(), which itself turns away
// rows above kFirstLine.
void TrialBalanceForm::onDoubleClick()
{
    if (m_grid->row() == 1)
        sortBy(m_grid->col());
    else
        drillDown();
}

// Search as you type. 13 is Enter, 8 is Backspace, and other codes below 32 are control characters
// that cannot be part of a search.
void TrialBalanceForm::onKey(int key)
{
    if (key == 13) {
        drillDown();
        return;
    }
    // Shortens the text but leaves the current row where it is.
    if (key == 8) {
        if (!m_search.isEmpty()) m_search.chop(1);
        writeSearchLabel();
        return;
    }
    if (key < 32) return;
    // A character is kept only if the longer text is found. With CASH and CAPITAL in the column,
    // typing C, A, P reaches CAPITAL; a following X matches nothing and the text stays "CAP".
    const QString candidate = m_search + QChar(key);
    if (findText(candidate, false)) {
        m_search = candidate;
        writeSearchLabel();
    }
}

// Finds the next cell of the current column that begins with the text, ignoring case, and wraps
// round at the end. Counting lines from 0, with ten lines and the current one at 7, a repeated
// find tries 8, 9 and the blank row, then 0 to 7. While typing it starts at 7 itself, so a row
// that still matches is kept.
bool TrialBalanceForm::findText(const QString &text, bool fromNextRow)
{
    if (text.isEmpty()) return false;
    const int col = m_grid->col() < 0 ? 0 : m_grid->col();
    const int last = m_grid->rows() - 1;
    const int start = std::max(kFirstLine, m_grid->row() + (fromNextRow ? 1 : 0));
    const auto matches = [&](int r) {
        return m_grid->textMatrix(r, col).startsWith(text, Qt::CaseInsensitive);
    };
    int found = -1;
    for (int r = start; r <= last && found < 0; ++r)
        if (matches(r)) found = r;
    for (int r = kFirstLine; r < start && found < 0; ++r)
        if (matches(r)) found = r;
    if (found < 0) return false;
    // The column is unchanged, so the search text survives the move.
    m_grid->setCurrent(found, col);
    m_grid->setTopRow(found);
    return true;
}

// Takes the column's name from the heading row, giving for example "Search for Name=CAP".
void TrialBalanceForm::writeSearchLabel()
{
    const int col = m_grid->col();
    m_searchLabel->setText(col < 0 ? QString()
                                   : QStringLiteral("Search for ") + m_grid->textMatrix(0, col) +
                                         QLatin1Char('=') + m_search);
}

// Works in two ways: in the Group column the answer becomes a filter and the list is reloaded,
// while in the other columns the list stays and only the current cell moves.
void TrialBalanceForm::askSearch()
{
    const int col = m_grid->col();
    if (col < 0) return;
    const QString current = m_grid->row() >= 0 ? m_grid->textMatrix(m_grid->row(), col) : QString();
    if (col == GroupCol) {
        std::optional<QString> typed =
            inputBox(QStringLiteral("Group Name"), QStringLiteral("Search for Group"), current);
        QString grp = typed ? typed->trimmed() : QString();
        if (!grp.isEmpty()) {
            LookupRequest req;
            req.value = grp;
            req.table = QStringLiteral("PGROUP");
            req.listQuery = QStringLiteral("select code,NAme from pgroup");
            req.sortColumn = QStringLiteral("NAME");
            req.caption = QStringLiteral("Search form");
            // A value that is already a stored code is used directly; otherwise the lookup list
            // opens. Escaping from it leaves the filter and the list untouched, and a choice
            // without a code keeps the typed text.
            if (const std::optional<QString> stored = findStoredCode(req, *app().conn)) {
                grp = *stored;
            } else {
                const LookupResult r = openLookup(req);
                if (r.escaped) return;
                if (!r.code.isEmpty()) grp = r.code;
            }
        }
        // The group filter is the Group column's own: searching the other columns leaves it alone.
        m_query.grp = grp;
        refresh();
        return;
    }
    // Indexed by column. Four entries are enough because the Group column has already returned.
    static const char *const prompts[] = {"Account Code", "Name", "Amount", "Amount"};
    const QString prompt = QString::fromLatin1(prompts[col]);
    std::optional<QString> typed = inputBox(prompt, QStringLiteral("Search for ") + prompt, current);
    if (!typed || typed->trimmed().isEmpty()) return;
    QString text = typed->trimmed();
    // Cells hold amounts as amountText() wrote them, so the typed number gets the same form before
    // the two are compared as text.
    if (col == DebitCol || col == CreditCol) text = amountText(toNumber(text));
    // Starts from the first line each time, wherever the current row is, and compares only the
    // beginning of the cell. Without a match the position stays.
    for (int r = kFirstLine; r < m_grid->rows(); ++r) {
        if (m_grid->textMatrix(r, col).left(text.size()).toUpper() == text.toUpper()) {
            m_grid->setCurrent(r, col);
            m_grid->setFocus();
            return;
        }
    }
}

// Opens what lies behind the current line: the ledger itself for a ledger, or a new list of its
// ledgers for a group. The filter and closing date go along, so the figures rest on the same
// choice.
void TrialBalanceForm::drillDown()
{
    const int r = m_grid->row();
    if (r < kFirstLine) return;
    const QString code = m_grid->textMatrix(r, CodeCol).trimmed();
    if (code.isEmpty()) return; // the empty last row opens nothing
    if (m_kind == Kind::Ledgers) {
        LedgerOpenRequest req;
        req.query.acode = code;
        req.query.from = QDate(1900, 1, 1);
        // Without a closing date the far end of the range is set so late that it does not cut
        // anything off in practice.
        req.query.to = m_asOn.isValid() ? m_asOn : QDate(2099, 1, 1);
        req.query.filter = m_query.filter;
        req.name = m_grid->textMatrix(r, NameCol).trimmed();
        openLedger(req);
        return;
    }
    const QString name = m_grid->textMatrix(r, NameCol).trimmed();
    auto *w = new TrialBalanceForm(Kind::Ledgers);
    // The window has no parent here, so it has to delete itself when closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setGroup(code);
    w->setFilter(m_query.filter);
    w->setAsOn(m_asOn);
    w->setCaption(name + QStringLiteral(" Wise List "));
    w->setHeader(name + QStringLiteral(" Wise List As on "));
    // The box is set with its signals blocked, as its toggled signal would load the list once here
    // and refresh() below would load it again.
    w->m_zero->blockSignals(true);
    w->m_zero->setChecked(m_zero->isChecked());
    w->m_zero->blockSignals(false);
    w->refresh();
    if (windowShower())
        windowShower()(w);
    else
        w->show();
}

// Leaving the date question without an answer keeps both the date and the list.
void TrialBalanceForm::askDate()
{
    const std::optional<QDate> d = askClosingDate(this);
    if (!d) return;
    setAsOn(*d);
    refresh();
}

// Offered for the trial only, and asks in steps: first the user's level, then a confirmation that
// defaults to No. Nothing is posted before both are passed.
void TrialBalanceForm::rebuildOpenings()
{
    if (!m_trial) return;
    if (!mayRebuildOpenings(app().userLevel)) {
        msgBox(managerOnlyText());
        return;
    }
    if (msgBox(QStringLiteral("The Debit and Credit totals differ by ") + amountText(m_list.net()) +
                   QStringLiteral(". Post the opening balances of every ledger again?"),
               MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    const Outcome rebuilt = rebuildOpeningBalances();
    showNotices(rebuilt);
    // Reloads only after a completed rebuild; the notices are shown either way.
    if (rebuilt.done) refresh();
}

// With no closing date set, the print is headed with the date of the last voucher.
QDate TrialBalanceForm::titleDate() const
{
    return m_asOn.isValid() ? m_asOn : lastVoucherDate();
}

// The first option is the kind of output; an empty list prints nothing. Group lists have their own
// line layout for the two text kinds, while everything else goes through the column report.
void TrialBalanceForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) return;
    const int kind = options.first();
    if (m_kind == Kind::Groups && (kind == OutTextPrinter || kind == OutTextPreview)) {
        sendLineReport(kind == OutTextPreview, groupTrialLines(m_list, titleDate()));
        return;
    }
    ColumnReport rep = trialBalanceReport(
        m_list, m_kind == Kind::Groups ? QStringLiteral("Group Wise Trial Balance As On ") : m_header,
        titleDate());
    // The group list is printed without the footers that the shared report builder supplies.
    if (m_kind == Kind::Groups) rep.footers = {};
    showNotices(sendColumnReport(kind, rep, QStringLiteral(" Sorry!!!!  No Data Found ")));
}

// Reloads the list when the window becomes active again, so entries made elsewhere show up. The
// same event also arrives when the window loses activation, hence the isActiveWindow() test.
void TrialBalanceForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !m_loaded ||
        !m_autoRefresh->isChecked())
        return;
    // Remembered because refresh() returns to the first line. The place is restored by row number,
    // not by account, and only if the row still exists: from row 12 in a list that now has 9 rows,
    // the cursor stays on the first line.
    const int row = m_grid->row(), col = m_grid->col();
    guarded([this] { refresh(); });
    if (row >= 0 && row < m_grid->rows()) m_grid->setCurrent(row, col);
}

} // namespace drav
