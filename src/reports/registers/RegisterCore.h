#pragma once

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"
#include "reports/registers/TextTable.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace drav {

class Connection;
class Dialect;
struct RegisterPeriod;

// ---- The register table: one row per bill, day totals, a grand total ----

// A text column is never totalled; an amount column is added up in the day and grand totals.
enum class RegisterColumnKind { Text, Amount };

struct RegisterColumn {
    QString heading;
    RegisterColumnKind kind = RegisterColumnKind::Text;
};

enum class RegisterRowKind { Bill, DayTotal, Blank, GrandTotal };

// One row of a register, kept small as a year's register holds a row per bill: a slot of 8 bytes per
// column (an amount, or a text's number in its table's texts) and two bits per column (filled, text). Its
// cells are read and written through its table.
struct RegisterRow {
    RegisterRowKind kind = RegisterRowKind::Bill;
    QDateTime date; // the bill's date and time; the day of a day-total row

    bool isTotal() const { return kind == RegisterRowKind::DayTotal || kind == RegisterRowKind::GrandTotal; }
    int columnCount() const { return m_columns; }
    // Whether the cell holds a value; an empty cell reads as an invalid value.
    bool has(int c) const { return c >= 0 && c < m_columns && bit(m_columns, c); }

private:
    friend class RegisterTable;
    static int maskWords(int columns) { return (columns + 63) / 64; }
    bool bit(int mask, int c) const { return (m_slots[size_t(mask + c / 64)] >> (c % 64)) & 1u; }
    void setBit(int mask, int c, bool on);
    bool isText(int c) const { return bit(m_columns + maskWords(m_columns), c); }
    void resize(int columns);

    quint16 m_columns = 0;
    // The slots of the columns, then the filled bits, then the text bits.
    std::vector<quint64> m_slots;
};

// The rows of a register with its fixed columns and, behind them, one group of columns per tax rate in
// the order the rates first occur. Rows and rate groups have no fixed limit. A cell is empty, a text or an
// amount; the texts of all rows are kept once each in the table.
class RegisterTable {
public:
    // `groupCaptions` are the headings of the columns of one rate group after its first ("tamt(5%)"),
    // e.g. {"Tax"} or {"Tax", "Surcharge"}.
    RegisterTable() = default;
    RegisterTable(QList<RegisterColumn> fixedColumns, QStringList groupCaptions);

    int columnCount() const { return int(m_columns.size()); }
    int firstGroupColumn() const { return m_firstGroup; }
    int groupWidth() const { return int(m_groupCaptions.size()) + 1; }
    const RegisterColumn &column(int c) const { return m_columns.at(c); }
    void setHeading(int c, const QString &heading) { m_columns[c].heading = heading; }
    // The rates of the groups, in column order.
    const QList<double> &rates() const { return m_rates; }
    // The position of a column within its rate group (0 the taxable amount); -1 for a fixed column.
    int groupPosition(int c) const;

    // The first column of the rate's group, opening the group when the rate is new; rates compare as numbers.
    int groupColumn(double rate);

    QVector<RegisterRow> &rows() { return m_rows; }
    const QVector<RegisterRow> &rows() const { return m_rows; }
    // A new bill row with every cell empty.
    RegisterRow &addRow(const QDateTime &date);

    // The cell as a value: a QString for a text, a double for an amount, an invalid value when empty or out
    // of range.
    QVariant cell(const RegisterRow &row, int c) const;
    // Writes a text. `repeats` false keeps it without looking for an equal text (a bill's own number).
    void setText(RegisterRow &row, int c, const QString &text, bool repeats = true);
    // Writes an amount rounded to two decimals. `zeroShown` false leaves a zero as an empty cell.
    void setAmount(RegisterRow &row, int c, double value, bool zeroShown = true);
    // Adds to the amount already in the cell.
    void addAmount(RegisterRow &row, int c, double value, bool zeroShown = true);
    // The cell read as a number and as text, as the value readers read any value.
    double amount(const RegisterRow &row, int c) const;
    QString text(const RegisterRow &row, int c) const;

    // Puts a subtotal row after each run of bill rows with the same text in the key column (the day, or the
    // vendor): the key, and the sums of the amount columns; text columns are left empty.
    void addRunTotals(int keyColumn);
    // The same for the run of bill rows from `from` to the last, when the rows come run by run (a day's bills
    // as they are written, while they are at hand): its subtotal row goes after them.
    void addRunTotal(int from, int keyColumn);
    // Appends the grand total row: "Total" in `labelColumn`, the sums of the bill rows' amount columns.
    void addGrandTotal(int labelColumn);
    // Keeps only the total rows (the summary form).
    void keepTotalsOnly();
    const RegisterRow *grandTotal() const;
    // The sum of an amount column over the bill rows.
    double billSum(int c) const;
    // Frees what writing the texts needed once the rows are complete; the table reads as before.
    void finish()
    {
        m_texts.finish();
        m_recent = {};
    }

private:
    // The last few texts written to a column, tried before the texts' look-up: a column of a few words
    // ("Cash", "Credit"; the users) takes them in turn.
    struct RecentText {
        QString text;
        qint32 number = -1;
    };
    struct RecentTexts {
        std::array<RecentText, 4> texts;
        int next = 0;
    };
    qint32 textNumber(int c, const QString &text);
    RegisterRow totalOf(int from, int to, RegisterRowKind kind) const;
    void addBillSums(std::vector<double> &sums, int from, int to) const;
    RegisterRow totalRow(const std::vector<double> &sums, RegisterRowKind kind) const;
    static void storeAmount(RegisterRow &row, int c, double value, bool zeroShown);

    QList<RegisterColumn> m_columns;
    QStringList m_groupCaptions;
    int m_firstGroup = 0;
    QList<double> m_rates;
    QVector<RegisterRow> m_rows;
    // The sums of the amount columns over the bill rows before m_summedTo, added as the runs closed.
    std::vector<double> m_billSums;
    int m_summedTo = 0;
    TextTable m_texts;
    std::vector<RecentTexts> m_recent;
};

// A rate as its group's heading shows it: the shortest decimal form ("5", "12.5").
QString rateText(double rate);

// ---- Break-up of amounts by ledger ----

struct LedgerAmount {
    QString code;
    double amount = 0;
};

// Amounts gathered by ledger code in the order the codes first come; codes compare trimmed and ignoring
// case. A blank code counts as "Miscelleneous".
class LedgerBreakup {
public:
    void add(const QString &code, double amount);
    const QList<LedgerAmount> &entries() const { return m_entries; }
    // "name amount" of each ledger whose amount is not zero, joined by ", ", after the prefix.
    QString text(const QString &prefix, Connection *conn = nullptr) const;

private:
    QList<LedgerAmount> m_entries;
    QHash<QString, int> m_index; // trimmed upper-case code -> entry
};

// ---- The printed register ----

// The rows and the request of a printed register; the request reads the rows held here.
struct RegisterReport {
    Recordset rows;
    ReportRequest request;
};

// A field of the printed register's rows and the table column it is copied from (a number for an amount
// column, else text).
struct RegisterField {
    QString name;
    int column = 0;
};

// The rows of a printed register: "sno", "DT" (the day), the fields given and "FLD" + c for every rate-group
// column c. The summary form copies the day totals, the detail form the bill rows with a bill number.
// `saleAcField` names the text field that, with `cashCreditColumn` at or above 0, carries the cash or credit
// word in brackets. Sorted and grouped: by day in the summary form; in the detail form kept in table order
// when `tableOrder`, else by day, sale account and bill number with a sub-group per sale account.
struct RegisterRowsLayout {
    QList<RegisterField> fields;
    bool summary = false;
    bool tableOrder = false;
    int billNoColumn = 1;
    QString saleAcField;
    int cashCreditColumn = -1;
};
RegisterReport registerReportRows(const RegisterTable &table, const RegisterRowsLayout &layout);
// The fields of the four bill heads' columns from `head1`: "HEAD1AMT" to "HEAD4AMT".
QList<RegisterField> billHeadFields(int head1);
// Hands `add` the caption (the head's name from billhdma) and field ("head1amt" ...) of each bill head that
// is not blank, in order.
void forEachBillHeadColumn(const std::array<QString, 4> &heads, Connection *conn,
                           const std::function<void(const QString &caption, const QString &field)> &add);

// Width in characters of the printed column of a rate group: the taxable amount takes `taxableWidth`, the
// tax and any further column `taxWidth`.
int groupPrintWidth(const RegisterTable &table, int c, int taxableWidth, int taxWidth);

// Hands the report to the output of the kind; refused with "No Data Found" when it has no rows.
[[nodiscard]] Outcome sendRegisterReport(int kind, RegisterReport &report);

// The transaction codes a register may cover, checked against the known codes and upper-cased; throws
// AppError for an unknown or empty list.
QStringList checkedRegisterCodes(const QStringList &codes, const QStringList &allowed);
// "?, ?, ?" for a list of bound values.
QString placeholders(int count);

// ---- Reading the bills' item rows ----

// The statement of a register over its bills (and their joins) and their item rows, and where each field
// stands in its rows. Each bill comes once and then its item rows, in the order of the bill date, and the
// register groups and orders them here, on both kinds: a year's rows grouped and sorted with their bills'
// values on the server took longer than the plain read (on SQLite two sorts held hundreds of megabytes as
// well), and the bill's texts repeated on each of its item rows took much of the rest. With `groupLines`
// the server adds up each bill's item rows by the register's grouping values (the rate, the item) first,
// so a long bill comes as a few rows (see registerLinesGrouped). A field not selected, or not on the row,
// reads as an empty value.
class RegisterSelect {
public:
    explicit RegisterSelect(int fieldCount, bool groupLines = false)
        : m_at(size_t(fieldCount), -1), m_groupLines(groupLines)
    {
    }
    // The bill's number and code and its date, on every row; the bill's rows come in the order of the date.
    void key(int field, const QString &expr) { add(field, Part::Key, expr); }
    void date(int field, const QString &expr);
    // A value of the bill. `query` is a subquery on the bill, taken as it is.
    void bill(int field, const QString &expr) { add(field, Part::Bill, expr); }
    void billQuery(int field, const QString &query) { add(field, Part::Bill, query); }
    // A value of the item rows the register groups by (the rate, the item).
    void line(int field, const QString &expr) { add(field, Part::Line, expr); }
    // An item row's value the register adds up (or takes the largest of).
    void sum(int field, const QString &expr) { add(field, Part::Line, expr, Fold::Sum); }
    void most(int field, const QString &expr) { add(field, Part::Line, expr, Fold::Max); }

    struct Parts {
        QString billJoins; // joined to each bill ("left join client on ...")
        QString lineJoins; // joined to each item row
        QString where;     // on the bill's columns
        QVariantList whereParams;

        // " and `test`" with its one bound value.
        void where1(const QString &test, const QVariant &value);
        // The same when the text is not blank, bound trimmed.
        void whereSet(const QString &test, const QString &text);
        // " and bill.tc in (...)" over the codes, checked against those allowed (checkedRegisterCodes).
        void whereCodes(const QStringList &codes, const QStringList &allowed);
    };
    // The parts of a register over the bills of the period, by the bill's date.
    static Parts ofPeriod(const RegisterPeriod &period, const QString &date);
    // The statement; its bound values are appended to `params`, which holds those of the select items.
    QString statement(const Parts &parts, QVariantList &params) const;

    QVariant value(const class SqlResult &rs, int field) const;
    // Whether the row carries its bill's own values, and whether it carries item rows' values.
    bool billRow(const class SqlResult &rs) const;
    bool lineRow(const class SqlResult &rs) const;

private:
    enum class Part { Key, Bill, Line };
    // How an item row's value is taken into its group when the server groups them.
    enum class Fold { None, Sum, Max };
    struct Item {
        Part part;
        QString expr;
        Fold fold = Fold::None;
    };
    void add(int field, Part part, const QString &expr, Fold fold = Fold::None);
    QString items(Part absent) const;
    std::vector<int> m_at;
    QList<Item> m_items;
    int m_date = -1;
    bool m_groupLines = false;
};

// Whether a register grouping a bill's item rows by rate has the server add them up (see RegisterSelect):
// on PostgreSQL where the bills hold kLongBillLines item rows or more on average. Its driver hands over
// each row on its own, so a year of 20-line bills read row by row took twice its raw query, while on bills
// of 5 rows the server's grouping cost more than it saved. SQLite reads the rows straight from the bill
// date index, where grouping them would take a sort of the year's rows: never.
inline constexpr double kLongBillLines = 10;
bool registerLinesGrouped(Connection &conn);

// The order the databases give the registers' texts (bill numbers, codes, item codes, ledgers): letters A to
// Z as a to z, then byte by byte in UTF-8, as SQLite's NOCASE and PostgreSQL's citext under the C collation
// compare. Appended to `key` with an end mark, so keys of several texts compare text by text.
void appendOrderKey(QByteArray &key, const QString &text);
// A day in a key: its days as four bytes, earliest first.
void appendOrderKey(QByteArray &key, const QDate &day);

// The amounts of one tax rate of a bill, added up over its item rows (or its grouped rows). Rows without a
// rate are kept apart from those at 0 %, as the statements group them, and both count at 0 %.
struct RateAmounts {
    bool noRate = false;
    double rate = 0;
    double amount = 0;
    double discount = 0;
    double gross = 0;
    double taxable = 0;
    double tax = 0;
    double qty = 0;
};

// Where a register's rows hold a rate and the amounts added up per rate; -1 for an amount it does not read.
struct RateFields {
    int rate = -1;
    int amount = -1;
    int discount = -1;
    int gross = -1;
    int taxable = -1;
    int tax = -1;
    int qty = -1;
};

// A bill's rates.
class BillRates {
public:
    // Adds an item row's (or grouped row's) amounts to its rate.
    void add(const RegisterSelect &s, const SqlResult &rs, const RateFields &f);
    // The amounts of the rate; an empty value is no rate.
    RateAmounts &of(const QVariant &rate);
    bool isEmpty() const { return m_rates.empty(); }
    // In ascending order of rate, no rate first, as the statements list a bill's rates.
    const std::vector<RateAmounts> &ascending();

private:
    std::vector<RateAmounts> m_rates;
};

// Whether a bill's type marks it a credit bill: "R", trimmed, in any case.
bool isCreditBill(const QVariant &billType);

// Raised when an item row comes before its bill's own row, which the statements' order rules out.
AppError registerOrderError();

// The bills of one run of rows (a day; the whole register where its order does not follow the day) as their
// rows come, then handed on in the register's order. A bill is opened by its own row (its first grouped row);
// its item rows follow it, at once or after those of other bills of the same date and time. A bill is known
// by its number and code as read.
template <typename Bill> class RegisterBillRun {
public:
    // The bill of the row before, when the row is of it.
    Bill *last(const QString &billNo, const QString &tc)
    {
        if (m_last >= 0 && billNo == m_lastNo && tc == m_lastTc) return &m_bills[size_t(m_last)].bill;
        return nullptr;
    }
    // The bill of an item row in the run, or null.
    Bill *find(const QString &billNo, const QString &tc)
    {
        if (Bill *b = last(billNo, tc)) return b;
        if (!m_indexed) {
            // Only rows of bills of one date and time come apart from their bill: the run is indexed once.
            for (size_t n = 0; n < m_bills.size(); ++n)
                m_index.insert(keyOf(m_bills[n].billNo, m_bills[n].tc), int(n));
            m_indexed = true;
        }
        const auto found = m_index.constFind(keyOf(billNo, tc));
        if (found == m_index.constEnd()) return nullptr;
        remember(*found, billNo, tc);
        return &m_bills[size_t(*found)].bill;
    }
    // A new bill standing at `order` in the run.
    Bill &open(const QString &billNo, const QString &tc, QByteArray order)
    {
        const int n = int(m_bills.size());
        m_bills.push_back({billNo, tc, std::move(order), Bill{}});
        if (m_indexed) m_index.insert(keyOf(billNo, tc), n);
        remember(n, billNo, tc);
        return m_bills.back().bill;
    }
    // Hands each bill to `write` in the order of their keys, then empties the run.
    template <typename Write> void flush(Write &&write)
    {
        std::vector<int> order(m_bills.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return m_bills[size_t(a)].order < m_bills[size_t(b)].order;
        });
        for (int i : order)
            write(m_bills[size_t(i)].bill);
        m_bills.clear();
        m_index.clear();
        m_indexed = false;
        m_last = -1;
    }

private:
    struct Entry {
        QString billNo;
        QString tc;
        QByteArray order;
        Bill bill;
    };
    static QString keyOf(const QString &billNo, const QString &tc) { return billNo + QChar(0x1f) + tc; }
    void remember(int n, const QString &billNo, const QString &tc)
    {
        m_last = n;
        m_lastNo = billNo;
        m_lastTc = tc;
    }
    std::vector<Entry> m_bills;
    QHash<QString, int> m_index;
    bool m_indexed = false;
    int m_last = -1;
    QString m_lastNo;
    QString m_lastTc;
};

// ---- A bill register's course, shared by the sale, tax and purchase registers ----

// How a bill's item rows reach the register: each as it is stored, or added up by the server per bill and
// grouping value (see registerLinesGrouped).
enum class RegisterLineRead { RowByRow, GroupedByServer };
// Where a bill's concession and its amount before it come from: its item rows, or the bill's own figures.
enum class RegisterConcession { FromItems, FromBill };
// Which of the bill's amounts stands as "Amount".
enum class RegisterBillAmount { BeforeDiscount, AfterDiscount };
// A bill's place among the bills of its run: by code and then number, or by number and then code.
enum class RegisterBillOrder { CodeThenNumber, NumberThenCode };
// The runs that subtotals close: each day, or each vendor (the register then one run ordered by vendor).
enum class RegisterRuns { ByDay, ByVendor };
// How returns count: against the sales or purchases (negative), or as listed (a register of returns only).
enum class RegisterReturns { Negative, AsListed };
// What the table keeps: the bill rows with their totals, or the totals only (the summary form).
enum class RegisterRows { BillsAndTotals, TotalsOnly };

struct BillRegisterPlan {
    RegisterLineRead lines = RegisterLineRead::RowByRow;
    RegisterConcession concession = RegisterConcession::FromItems;
    RegisterBillAmount amount = RegisterBillAmount::BeforeDiscount;
    RegisterBillOrder billOrder = RegisterBillOrder::CodeThenNumber;
    RegisterRuns runs = RegisterRuns::ByDay;
    RegisterReturns returns = RegisterReturns::Negative;
    RegisterRows rows = RegisterRows::BillsAndTotals;
};

// The choices every bill register makes alike: the concession's source and the summary form.
BillRegisterPlan billRegisterPlan(bool billGrossAmount, bool summary);

// A register's statement, its bound values and where its fields stand in the rows.
struct RegisterQuery {
    QString sql;
    QVariantList params;
    RegisterSelect select;
};

// The fields of a bill register's rows: the bill's own values are the fields before `own`; its number, code
// and date stand in the fields given.
struct RegisterBillFields {
    int own = 0;
    int billNo = 0;
    int tc = 0;
    int date = 0;
};

// Selects the bill's number, code and date into their fields.
void selectBillKey(RegisterSelect &s, const RegisterBillFields &f, const QString &dateColumn);
// Selects the concession: the bill's gross amount and discount into `gross` and `billDisc` from the bill, or
// the item rows' discount and gross amounts into `lineDisc` and `lineGross`.
void selectConcession(RegisterSelect &s, RegisterConcession from, const Dialect &d, int gross, int billDisc,
                      int lineDisc, int lineGross);
// Selects the amounts of the bill heads that are not blank into the fields from `first`; answers their codes
// in order, the values the selected amounts are bound to.
[[nodiscard]] QVariantList selectBillHeads(RegisterSelect &s, int first, const std::array<QString, 4> &heads);

// A bill as its rows come: its key, its own values from its first row, and what its item rows add up to.
template <int Own, typename Lines> struct RegisterBill {
    QDateTime date;
    QString billNo;
    QString tc;
    std::array<QVariant, Own> own;
    Lines lines;

    const QVariant &value(int field) const { return own[size_t(field)]; }
};

// Reads a register's rows into bills, run by run: `orderOf(billNo, tc, when, rs)` gives a new bill's place
// in its run, `addLine(bill, rs)` takes an item row's values, and `closeRun(run)` hands on the bills of a run
// (a day's at each new day when the runs are days, and the last run's at the end). An item row before its
// bill's own row raises registerOrderError.
template <typename Bill, typename OrderOf, typename AddLine, typename CloseRun>
void readRegisterBills(SqlResult &rs, const RegisterSelect &s, const RegisterBillFields &f, RegisterRuns runs,
                       OrderOf orderOf, AddLine addLine, CloseRun closeRun)
{
    RegisterBillRun<Bill> run;
    QDate runDay;
    while (rs.next()) {
        const QString billNo = toText(s.value(rs, f.billNo));
        const QString tc = toText(s.value(rs, f.tc));
        Bill *b = run.last(billNo, tc);
        if (!b && !s.billRow(rs)) b = run.find(billNo, tc);
        if (!b) {
            if (!s.billRow(rs)) throw registerOrderError();
            const QDateTime when = toDateTime(s.value(rs, f.date));
            if (runs == RegisterRuns::ByDay && when.date() != runDay) {
                closeRun(run);
                runDay = when.date();
            }
            b = &run.open(billNo, tc, orderOf(billNo, tc, when, rs));
            b->date = when;
            b->billNo = billNo;
            b->tc = tc;
            for (int k = 0; k < f.own; ++k)
                b->own[size_t(k)] = s.value(rs, k);
        }
        if (s.lineRow(rs)) addLine(*b, rs);
    }
    closeRun(run);
}

// A bill's place in its day: its code and number in the order the plan gives.
QByteArray billOrderKey(RegisterBillOrder order, const QString &billNo, const QString &tc);

// Writes a day's bills and then its subtotal, marked in `markColumn`, while they are at hand.
template <typename Bill, typename Write>
void closeRegisterDay(RegisterTable &t, RegisterBillRun<Bill> &run, Write &&write, int dateColumn,
                      int markColumn)
{
    const int first = int(t.rows().size());
    run.flush(write);
    if (t.rows().size() == first) return;
    t.addRunTotal(first, dateColumn);
    t.setText(t.rows().last(), markColumn, QStringLiteral("Y"));
}

// The grand total ("Total" in `labelColumn`, marked in `markColumn`), the summary form's rows, and the
// table's texts made final.
void finishRegister(RegisterTable &t, RegisterRows rows, int labelColumn, int markColumn);

// A text or amount column of a register's table.
RegisterColumn registerText(const char *heading);
RegisterColumn registerAmount(const char *heading);
// The columns of the four bill heads, each named from billhdma (a blank head's column unnamed).
QList<RegisterColumn> billHeadColumns(const std::array<QString, 4> &heads, Connection *conn = nullptr);

// ---- Choices shared by the bill registers ----

enum class RegisterInclude { All, Sales, Returns };
// Cash bills are those not marked "R" (credit), a bill without a type included.
enum class RegisterBillType { All, Cash, Credit };

// The condition of the bill type on bill.billtype (with its leading " and "), empty for All.
QString billTypeCondition(RegisterBillType type);
// The select items of up to four additional bill heads: the head's amount on the bill, or null for a blank
// head; the codes are appended to `params` in order.
QString billHeadItems(const std::array<QString, 4> &heads, QVariantList &params);
// The select item of one bill head's amount on the bill; its one placeholder takes the head's code.
QString billHeadItem();
// The first heading line of a sale or tax register: " Cash "/" Credit ", the register's name, the period.
QString saleRegisterTitle(RegisterInclude include, RegisterBillType type, const QDateTime &from,
                          const QDateTime &to);
// The second heading line: " for Sale A/c " and the account's name, or empty.
QString saleAccountHeading(const QString &account, Connection *conn = nullptr);

// A bill's day as the registers show it ("dd/MMM/yyyy"): made once for a run of rows of the same day, as
// the rows come in date order.
class RegisterDayText {
public:
    const QString &of(const QDateTime &when);

private:
    bool m_made = false;
    QDate m_day;
    QString m_text;
};

// ---- Period ----

// A register's period: with times, from the start minute to the end minute included; without, whole days
// from the first day to the end of the last.
struct RegisterPeriod {
    QDateTime from;
    QDateTime before; // exclusive end

    static RegisterPeriod of(const QDateTime &from, const QDateTime &to, bool withTime);
};

} // namespace drav
