/*
 * Bill rows collect in a table whose fixed columns are followed by one column group per tax rate,
 * opened when a rate is first met. Subtotals and the grand total are made from the bill rows alone
 * and stored as further rows, so totals come after the bills and dropping the bills comes after
 * the totals. The finished table is copied into a recordset for printing. A second part builds the
 * SQL that feeds such registers: one union returns each bill's own row and then its item rows,
 * told apart by a leading 1 or 2. The rest are shared helpers for filters, sort keys, amounts per
 * rate, headings and periods.
 */
#include "reports/registers/RegisterCore.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/format/NumberFormat.h"

#include <bit>
#include <cmath>
#include <limits>

namespace drav {

namespace {

// An amount rounded to the paisa as roundTo rounds it. roundTo rounds the digits the amount prints as, which
// took a sixth of a year's register; away from a half paisa those digits round to the nearest paisa, and an
// exact eighth (0.125) prints as it is, its half rounded away from zero. Only an amount within a thousandth
// of a paisa of a half is handed to roundTo.
double roundPaise(double value)
{
    // 12.344 is 1234.4 paise, 0.4 from the nearest whole, and gives 12.34 at once. 0.125 is 12.5
    // paise and an exact eighth, so it goes to 0.13, and -0.125 to -0.13. 1.005 is held as
    // slightly under 100.5 paise and is no eighth, so it falls through to roundTo.
    if (std::abs(value) < 1e9) {
        const double paise = value * 100;
        const double whole = std::nearbyint(paise);
        // A small negative amount such as -0.001 would round to minus zero; returning plain 0.0
        // drops the sign.
        if (std::abs(paise - whole) < 0.499) return whole == 0 ? 0.0 : whole / 100;
        if (value * 8 == std::nearbyint(value * 8))
            return std::copysign(std::floor(std::abs(paise) + 0.5), value) / 100;
    }
    return roundTo(value, 2);
}

} // namespace

// ---- RegisterRow ----

void RegisterRow::setBit(int mask, int c, bool on)
{
    // mask is the slot where a bit mask starts, not a bit number. Column 70 lands in the mask's
    // second word, at bit 6.
    quint64 &word = m_slots[size_t(mask + c / 64)];
    const quint64 b = quint64(1) << (c % 64);
    word = on ? word | b : word & ~b;
}

// A row keeps everything in one vector: a slot per column, then the mask of filled cells, then the
// mask of text cells. Both masks start at places that depend on the column count, so the values
// are copied as a block but the bits have to be set again at their new places. Added columns start
// empty, and columns cut off are lost.
void RegisterRow::resize(int columns)
{
    if (columns == m_columns) return;
    const int was = m_columns;
    const int wasWords = maskWords(was);
    const int words = maskWords(columns);
    std::vector<quint64> grown(size_t(columns + 2 * words), 0);
    const int kept = std::min(was, columns);
    std::copy(m_slots.begin(), m_slots.begin() + kept, grown.begin());
    for (int c = 0; c < kept; ++c) {
        if (bit(was, c)) grown[size_t(columns + c / 64)] |= quint64(1) << (c % 64);
        if (bit(was + wasWords, c)) grown[size_t(columns + words + c / 64)] |= quint64(1) << (c % 64);
    }
    m_slots = std::move(grown);
    m_columns = quint16(columns);
}

// ---- RegisterTable ----

RegisterTable::RegisterTable(QList<RegisterColumn> fixedColumns, QStringList groupCaptions)
    : m_columns(std::move(fixedColumns)), m_groupCaptions(std::move(groupCaptions))
{
    // Columns from here on belong to rate groups. The boundary is fixed now, because groupColumn
    // appends to the same list.
    m_firstGroup = int(m_columns.size());
    m_texts = TextTable(m_firstGroup);
}

// Gives -1 for a fixed column and 0 for the taxable amount that opens a group. With groups of two
// columns starting at 21, column 24 gives (24 - 21) % 2 = 1.
int RegisterTable::groupPosition(int c) const
{
    if (c < m_firstGroup) return -1;
    return (c - m_firstGroup) % groupWidth();
}

// Finds the group of a rate or opens one at the right end, so groups stand in the order their
// rates were first met, not by size. Opening a group resizes the rows already in the table; a row
// kept outside it stays narrow, and writes to its new columns are ignored.
int RegisterTable::groupColumn(double rate)
{
    for (int i = 0; i < m_rates.size(); ++i)
        if (std::abs(m_rates.at(i) - rate) < 1e-9) return m_firstGroup + i * groupWidth();
    const int c = int(m_columns.size());
    // Rows hold their column count in 16 bits. The test comes before anything is appended, so a
    // refused rate leaves the table as it was.
    if (c + groupWidth() > std::numeric_limits<quint16>::max())
        throw AppError(ErrGeneral, QStringLiteral("The register has too many tax rates to list"));
    m_rates << rate;
    m_columns << RegisterColumn{QStringLiteral("tamt(") + rateText(rate) + QStringLiteral("%)"),
                                RegisterColumnKind::Amount};
    for (const QString &caption : m_groupCaptions)
        m_columns << RegisterColumn{caption, RegisterColumnKind::Amount};
    for (RegisterRow &r : m_rows) {
        r.resize(int(m_columns.size()));
        // A total made before the group opened shows its zeros, as one made after.
        if (r.isTotal())
            for (int g = c; g < int(m_columns.size()); ++g)
                storeAmount(r, g, 0, true);
    }
    return c;
}

// The reference points into the row list, so it must not be used after another row is added, which
// may move the list.
RegisterRow &RegisterTable::addRow(const QDateTime &date)
{
    RegisterRow r;
    r.date = date;
    r.resize(int(m_columns.size()));
    m_rows << std::move(r);
    return m_rows.last();
}

// A slot holds either the number of a text or the bit pattern of a double, and the text mask tells
// which. An empty cell gives an invalid QVariant, not zero.
QVariant RegisterTable::cell(const RegisterRow &row, int c) const
{
    if (!row.has(c)) return {};
    const quint64 slot = row.m_slots[size_t(c)];
    if (row.isText(c)) return m_texts.at(qint32(slot));
    return std::bit_cast<double>(slot);
}

qint32 RegisterTable::textNumber(int c, const QString &text)
{
    // Columns get their small set of recent texts only once a repeating text is written to them.
    // It is searched first, which spares the lookup in m_texts while the same few texts keep
    // coming.
    if (size_t(c) >= m_recent.size()) m_recent.resize(size_t(c) + 1);
    RecentTexts &recent = m_recent[size_t(c)];
    // An entry with a negative number holds no text yet; without this test its text could match
    // and hand out a number that is none.
    for (const RecentText &r : recent.texts)
        if (r.number >= 0 && r.text == text) return r.number;
    const qint32 n = m_texts.number(c, text);
    // The entries are used in a circle, so the text put in longest ago is replaced first.
    recent.texts[recent.next] = {text, n};
    recent.next = (recent.next + 1) % int(recent.texts.size());
    return n;
}

// With repeats, equal texts of a column share one number, which lets addRunTotals compare numbers
// instead of strings; otherwise the text is simply appended. An empty text still fills the cell. A
// column outside the row is ignored without an error.
void RegisterTable::setText(RegisterRow &row, int c, const QString &text, bool repeats)
{
    if (c < 0 || c >= row.m_columns) return;
    row.m_slots[size_t(c)] = quint64(repeats ? textNumber(c, text) : m_texts.append(text));
    row.setBit(row.m_columns, c, true);
    row.setBit(row.m_columns + RegisterRow::maskWords(row.m_columns), c, true);
}

void RegisterTable::setAmount(RegisterRow &row, int c, double value, bool zeroShown)
{
    storeAmount(row, c, value, zeroShown);
}

// Writes one amount, rounded to the paisa. A zero leaves the cell empty unless zeroShown is set,
// so it also wipes a value that was there. The text bit is cleared because the cell may have held
// a text before.
void RegisterTable::storeAmount(RegisterRow &row, int c, double value, bool zeroShown)
{
    if (c < 0 || c >= row.m_columns) return;
    const double v = roundPaise(value);
    const bool filled = v != 0 || zeroShown;
    row.m_slots[size_t(c)] = filled ? std::bit_cast<quint64>(v == 0 ? 0.0 : v) : 0;
    row.setBit(row.m_columns, c, filled);
    row.setBit(row.m_columns + RegisterRow::maskWords(row.m_columns), c, false);
}

// The addend is rounded before it is added, so a cell is the sum of rounded amounts: 0.004 added
// twice stays 0, where the plain sum 0.008 would give 0.01. Adding -5 to 5 empties the cell unless
// zeroShown is set.
void RegisterTable::addAmount(RegisterRow &row, int c, double value, bool zeroShown)
{
    setAmount(row, c, amount(row, c) + roundPaise(value), zeroShown);
}

// An empty cell counts as 0, so sums need no test for it, and a text cell is read as a number.
double RegisterTable::amount(const RegisterRow &row, int c) const
{
    if (!row.has(c)) return 0;
    if (row.isText(c)) return toNumber(cell(row, c));
    return std::bit_cast<double>(row.m_slots[size_t(c)]);
}

QString RegisterTable::text(const RegisterRow &row, int c) const
{
    if (!row.has(c)) return {};
    if (row.isText(c)) return m_texts.at(qint32(row.m_slots[size_t(c)]));
    return toText(cell(row, c));
}

// Adds onto what sums already holds, so a caller can carry a running sum from one range to the
// next. The resize gives rate columns opened since the last call a start of 0. Total rows are
// passed over, or their amounts would count twice.
void RegisterTable::addBillSums(std::vector<double> &sums, int from, int to) const
{
    const int n = int(m_columns.size());
    sums.resize(size_t(n), 0);
    for (int r = from; r < to; ++r) {
        const RegisterRow &row = m_rows.at(r);
        if (row.kind != RegisterRowKind::Bill) continue;
        for (int c = 0; c < n; ++c)
            if (m_columns.at(c).kind == RegisterColumnKind::Amount) sums[size_t(c)] += amount(row, c);
    }
}

RegisterRow RegisterTable::totalOf(int from, int to, RegisterRowKind kind) const
{
    std::vector<double> sums;
    addBillSums(sums, from, to);
    return totalRow(sums, kind);
}

// sums must have an entry for each column, as addBillSums leaves it. Zeros are stored as shown, so
// a total row has no empty amount cells.
RegisterRow RegisterTable::totalRow(const std::vector<double> &sums, RegisterRowKind kind) const
{
    const int n = int(m_columns.size());
    RegisterRow t;
    t.kind = kind;
    t.resize(n);
    for (int c = 0; c < n; ++c)
        if (m_columns.at(c).kind == RegisterColumnKind::Amount) storeAmount(t, c, sums[size_t(c)], true);
    return t;
}

// Closes the run that starts at from and reaches the last row, by appending its subtotal. An empty
// run gets none. The subtotal takes its day and key text from the first row of the run.
void RegisterTable::addRunTotal(int from, int keyColumn)
{
    const int to = int(m_rows.size());
    if (from >= to) return;
    // The grand total adds the same rows in the same order as it would adding every bill row at the end.
    if (m_summedTo == from) {
        // m_billSums covers the rows before m_summedTo. If the first run is rows 0 to 2, its total
        // becomes row 3 and m_summedTo 4, just where the next run starts. If a run starts
        // elsewhere, nothing is added here and addGrandTotal sums the remaining rows itself.
        addBillSums(m_billSums, from, to);
        m_summedTo = to + 1;
    }
    RegisterRow t = totalOf(from, to, RegisterRowKind::DayTotal);
    t.date = QDateTime(m_rows.at(from).date.date(), QTime(0, 0));
    setText(t, keyColumn, text(m_rows.at(from), keyColumn));
    m_rows << std::move(t);
}

// Puts a subtotal after each stretch of neighbouring bill rows with the same key, ignoring case
// and outer spaces. Keys "Abc ", "abc", "Xyz" give two subtotals, the first labelled "Abc ". The
// rows must already be in key order, as a key that comes back later starts a new run.
void RegisterTable::addRunTotals(int keyColumn)
{
    // Inserting subtotals shifts the rows, so a running sum tied to row positions no longer holds.
    m_billSums.clear();
    m_summedTo = 0;
    QVector<RegisterRow> out;
    out.reserve(m_rows.size() + m_rows.size() / 4 + 1);
    int r = 0;
    while (r < m_rows.size()) {
        if (m_rows.at(r).kind != RegisterRowKind::Bill) {
            out << std::move(m_rows[r++]);
            continue;
        }
        const RegisterRow &first = m_rows.at(r);
        const QString key = text(first, keyColumn);
        const QString trimmedKey = key.trimmed();
        const bool keyIsText = first.has(keyColumn) && first.isText(keyColumn);
        const int start = r;
        while (r < m_rows.size() && m_rows.at(r).kind == RegisterRowKind::Bill) {
            // Rows of one run mostly hold the very same text (one number in the texts): only another
            // text is compared.
            const RegisterRow &row = m_rows.at(r);
            const bool same = keyIsText && row.has(keyColumn) && row.isText(keyColumn) &&
                              row.m_slots[size_t(keyColumn)] == first.m_slots[size_t(keyColumn)];
            if (!same && text(row, keyColumn).trimmed().compare(trimmedKey, Qt::CaseInsensitive) != 0) break;
            ++r;
        }
        // The total is made while the run's rows are still in m_rows; the loop below moves them
        // out and leaves them unusable, first among them.
        RegisterRow t = totalOf(start, r, RegisterRowKind::DayTotal);
        t.date = QDateTime(m_rows.at(start).date.date(), QTime(0, 0));
        setText(t, keyColumn, key);
        for (int i = start; i < r; ++i)
            out << std::move(m_rows[i]);
        out << std::move(t);
    }
    m_rows = std::move(out);
}

void RegisterTable::addGrandTotal(int labelColumn)
{
    // Starts from the running sums when addRunTotal has kept them and adds only the rows after
    // them. The total is thus built from bill amounts, not from subtotals.
    std::vector<double> sums = m_summedTo > 0 ? m_billSums : std::vector<double>{};
    addBillSums(sums, std::min(m_summedTo, int(m_rows.size())), int(m_rows.size()));
    RegisterRow t = totalRow(sums, RegisterRowKind::GrandTotal);
    setText(t, labelColumn, QStringLiteral("Total"));
    m_rows << std::move(t);
}

// Drops the bill rows, so every total must have been made before: addBillSums would find nothing
// to add afterwards.
void RegisterTable::keepTotalsOnly()
{
    m_billSums.clear();
    m_summedTo = 0;
    QVector<RegisterRow> out;
    for (RegisterRow &r : m_rows)
        if (r.isTotal()) out << std::move(r);
    m_rows = std::move(out);
}

// Only a grand total in last place counts. The pointer goes into the row list and is good only
// until the rows change.
const RegisterRow *RegisterTable::grandTotal() const
{
    if (m_rows.isEmpty() || m_rows.last().kind != RegisterRowKind::GrandTotal) return nullptr;
    return &m_rows.last();
}

double RegisterTable::billSum(int c) const
{
    double sum = 0;
    for (const RegisterRow &r : m_rows)
        if (r.kind == RegisterRowKind::Bill) sum += amount(r, c);
    return roundTo(sum, 2);
}

QString rateText(double rate)
{
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3, and 18 as 18
    // without decimals.
    return QString::number(rate, 'g', 15);
}

// ---- LedgerBreakup ----

void LedgerBreakup::add(const QString &code, double amount)
{
    // Blank codes share one entry. Others are matched without case or outer spaces, while the
    // entry keeps the spelling it was first given.
    const QString code2 = code.trimmed().isEmpty() ? QStringLiteral("Miscelleneous") : code;
    const QString key = code2.trimmed().toUpper();
    const auto found = m_index.constFind(key);
    if (found != m_index.constEnd()) {
        LedgerAmount &e = m_entries[*found];
        e.amount = roundPaise(e.amount + amount);
        return;
    }
    m_index.insert(key, int(m_entries.size()));
    m_entries << LedgerAmount{code2, roundPaise(amount)};
}

QString LedgerBreakup::text(const QString &prefix, Connection *conn) const
{
    QStringList parts;
    for (const LedgerAmount &e : m_entries) {
        // Entries whose amounts cancelled out are left out; if none remains, the text is the bare
        // prefix.
        if (e.amount == 0) continue;
        parts << getCodeField(e.code, QStringLiteral("client"), QStringLiteral("name"), conn) +
                     QLatin1Char(' ') + fmtAmount(e.amount, {.showZero = true});
    }
    return prefix + parts.join(QStringLiteral(", "));
}

// ---- Printing ----

RegisterReport registerReportRows(const RegisterTable &t, const RegisterRowsLayout &layout)
{
    // The columns are laid out as sno, DT, the layout's fields, then one FLD column per rate
    // column, named by its number in the table. The positions used when the values are filled in
    // rely on this order.
    RegisterReport rep;
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("sno"), ColumnKind::Number);
    rs.appendField(QStringLiteral("DT"), ColumnKind::Date);
    for (const RegisterField &f : layout.fields)
        rs.appendField(f.name, t.column(f.column).kind == RegisterColumnKind::Amount ? ColumnKind::Amount
                                                                                     : ColumnKind::Text);
    for (int c = t.firstGroupColumn(); c < t.columnCount(); ++c)
        rs.appendField(QStringLiteral("FLD") + QString::number(c), ColumnKind::Amount);
    int sno = 0;
    for (const RegisterRow &r : t.rows()) {
        // Counted for every table row, including those not taken, so the printed numbers can have
        // gaps.
        ++sno;
        // The summary takes the subtotals; otherwise the bill rows with a bill number are taken.
        // The grand total is taken in neither case.
        const bool take = layout.summary ? r.kind == RegisterRowKind::DayTotal
                                         : r.kind == RegisterRowKind::Bill &&
                                               !t.text(r, layout.billNoColumn).trimmed().isEmpty();
        if (!take) continue;
        rs.addNew();
        rs.setValue(QStringLiteral("sno"), sno);
        rs.setValue(QStringLiteral("DT"), QDateTime(r.date.date(), QTime(0, 0)));
        for (const RegisterField &f : layout.fields) {
            if (t.column(f.column).kind == RegisterColumnKind::Amount) {
                rs.setValue(f.name, t.amount(r, f.column));
                continue;
            }
            QString value = t.text(r, f.column);
            // The cash or credit mark becomes part of the value, so the same account with
            // different marks counts as two values when rows are sorted or grouped by this field.
            if (f.name == layout.saleAcField && layout.cashCreditColumn >= 0)
                value += QLatin1Char('(') + t.text(r, layout.cashCreditColumn).trimmed() + QLatin1Char(')');
            rs.setValue(f.name, value);
        }
        for (int c = t.firstGroupColumn(); c < t.columnCount(); ++c)
            rs.setValue(c + 2 + int(layout.fields.size()) - t.firstGroupColumn(), t.amount(r, c));
    }
    if (layout.summary) {
        rs.setSort(QStringLiteral("dt"));
    } else if (!layout.tableOrder) {
        rs.setSort(QStringLiteral("dt, saleac, billno"));
        rep.request.group = QStringLiteral("saleac");
    }
    rs.moveFirst();
    return rep;
}

QList<RegisterField> billHeadFields(int head1)
{
    return {{QStringLiteral("HEAD1AMT"), head1},
            {QStringLiteral("HEAD2AMT"), head1 + 1},
            {QStringLiteral("HEAD3AMT"), head1 + 2},
            {QStringLiteral("HEAD4AMT"), head1 + 3}};
}

void forEachBillHeadColumn(const std::array<QString, 4> &heads, Connection *conn,
                           const std::function<void(const QString &caption, const QString &field)> &add)
{
    // The field name follows the head's place, not the count of heads in use: with only the second
    // head set, the field is head2amt.
    for (int h = 0; h < 4; ++h)
        if (!heads.at(h).trimmed().isEmpty())
            add(getCodeField(heads.at(h).trimmed(), QStringLiteral("Billhdma"), QStringLiteral("Name"), conn)
                    .trimmed(),
                QStringLiteral("head%1amt").arg(h + 1));
}

int groupPrintWidth(const RegisterTable &table, int c, int taxableWidth, int taxWidth)
{
    return table.groupPosition(c) == 0 ? taxableWidth : taxWidth;
}

Outcome sendRegisterReport(int kind, RegisterReport &report)
{
    if (report.rows.isEmpty()) return Outcome::refused(QStringLiteral("No Data Found"));
    // The request points at the rows inside this very report, so the link is made only here, at
    // the address the report has when it is sent.
    report.request.rs = &report.rows;
    report.rows.moveFirst();
    return sendReport(kind, report.request);
}

// Returns the codes trimmed, in capitals and without repeats, in the order given. allowed must
// itself be in capitals. An unknown code or an empty list throws instead of producing a register
// that quietly lists something else.
QStringList checkedRegisterCodes(const QStringList &codes, const QStringList &allowed)
{
    QStringList out;
    for (const QString &code : codes) {
        const QString c = code.trimmed().toUpper();
        if (!allowed.contains(c))
            throw AppError(ErrGeneral, QStringLiteral("The register cannot list transaction code ") + code);
        if (!out.contains(c)) out << c;
    }
    if (out.isEmpty())
        throw AppError(ErrGeneral, QStringLiteral("The register has no transaction code to list"));
    return out;
}

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// ---- Reading the bills' item rows ----

void RegisterSelect::date(int field, const QString &expr)
{
    // Remembers which item is the date, because statement sorts by that item's position.
    m_date = int(m_items.size());
    add(field, Part::Key, expr);
}

void RegisterSelect::add(int field, Part part, const QString &expr, Fold fold)
{
    // Fields are the caller's own numbers; this maps them to the place in the select list, which
    // value uses to read them back.
    m_at[size_t(field)] = int(m_items.size());
    m_items << Item{part, expr, fold};
}

// Writes the select list for one half of the union. Items of the absent part become null, which
// keeps both halves equal in number and order of columns. Folding applies only when lines are
// grouped; otherwise the bare expression is read row by row.
QString RegisterSelect::items(Part absent) const
{
    QStringList out;
    for (const Item &i : m_items) {
        if (i.part == absent)
            out << QStringLiteral("null");
        else if (m_groupLines && i.fold == Fold::Sum)
            out << QStringLiteral("sum(") + i.expr + QLatin1Char(')');
        else if (m_groupLines && i.fold == Fold::Max)
            out << QStringLiteral("max(") + i.expr + QLatin1Char(')');
        else
            out << i.expr;
    }
    return out.join(QStringLiteral(", "));
}

QString RegisterSelect::statement(const Parts &p, QVariantList &params) const
{
    const QString lines = QStringLiteral(" from billtr inner join bill on billtr.billno = bill.billno and "
                                         "billtr.tc = bill.tc");
    const QString where = QStringLiteral(" where ") + p.where;
    // The same where text stands in both halves, so its values are bound twice. Placeholders in
    // the bill's select items come before both, so their values, such as those from
    // selectBillHeads, must already be in params.
    params << p.whereParams << p.whereParams;
    // Grouped, the item rows of a bill come as one row per value of the bill's key and the line values.
    QString groupBy;
    if (m_groupLines) {
        QStringList by;
        // Bill items are null in the item half and folded items are aggregates; what is left, the
        // key and the plain line values, has to be in the group by.
        for (const Item &i : m_items)
            if (i.part != Part::Bill && i.fold == Fold::None) by << i.expr;
        groupBy = QStringLiteral(" group by ") + by.join(QStringLiteral(", "));
    }
    // Each bill's own row (1) comes before its item rows (2): they follow it at the same date.
    return QStringLiteral("select 1, ") + items(Part::Line) + QStringLiteral(" from bill") + p.billJoins +
           where + QStringLiteral(" union all select 2, ") + items(Part::Bill) + lines + p.lineJoins + where +
           groupBy + QStringLiteral(" order by %1, 1").arg(m_date + 2);
}

// Condition and value are added together, so placeholders and parameters stay in step. The leading
// "and" needs a condition before it, which ofPeriod supplies.
void RegisterSelect::Parts::where1(const QString &test, const QVariant &value)
{
    where += QStringLiteral(" and ") + test;
    whereParams << value;
}

// A blank choice adds no condition, so it means no restriction.
void RegisterSelect::Parts::whereSet(const QString &test, const QString &text)
{
    if (!text.trimmed().isEmpty()) where1(test, text.trimmed());
}

void RegisterSelect::Parts::whereCodes(const QStringList &codes, const QStringList &allowed)
{
    const QStringList checked = checkedRegisterCodes(codes, allowed);
    where += QStringLiteral(" and bill.tc in (") + placeholders(int(checked.size())) + QStringLiteral(")");
    for (const QString &code : checked)
        whereParams << code;
}

// The period includes from and excludes before. date is written into the SQL text itself and must
// be a column name from the program, never typed input.
RegisterSelect::Parts RegisterSelect::ofPeriod(const RegisterPeriod &period, const QString &date)
{
    Parts p;
    p.where = QStringLiteral("bill.%1 >= ? and bill.%1 < ?").arg(date);
    p.whereParams << period.from << period.before;
    return p;
}

bool registerLinesGrouped(Connection &conn)
{
    if (!conn.isPostgresDb()) return false;
    // The rows of both tables as the server's last ANALYZE counted them: read at once from its catalogue
    // (none before a first ANALYZE: read row by row then).
    SqlResult r = conn.run(
        QStringLiteral("select (select reltuples from pg_class where oid = to_regclass('billtr')), (select "
                       "reltuples from pg_class where oid = to_regclass('bill'))"));
    const double lines = r.next() ? toNumber(r.value(0)) : 0;
    const double bills = toNumber(r.value(1));
    r.finish();
    // Without a positive count of bills the ratio means nothing, so the answer is no grouping.
    return bills > 0 && lines >= kLongBillLines * bills;
}

// One is added to pass over the leading 1 or 2. A field that was not selected reads as an empty
// QVariant, so readers need not know which choices built the query.
QVariant RegisterSelect::value(const SqlResult &rs, int field) const
{
    const int at = m_at[size_t(field)];
    return at < 0 ? QVariant() : rs.value(at + 1);
}

bool RegisterSelect::billRow(const SqlResult &rs) const
{
    return rs.value(0).toInt() == 1;
}

bool RegisterSelect::lineRow(const SqlResult &rs) const
{
    return rs.value(0).toInt() == 2;
}

bool isCreditBill(const QVariant &billType)
{
    const QString type = billType.toString();
    // A null type becomes an empty text and so does not count as credit.
    return QStringView(type).trimmed().compare(QLatin1String("R"), Qt::CaseInsensitive) == 0;
}

AppError registerOrderError()
{
    return AppError(ErrGeneral, QStringLiteral("The register read an item row before its bill"));
}

// Appends a text so that comparing the key's bytes orders texts without regard to the case of A to
// Z. The end mark also keeps joined texts apart: "AB" with "C" and "A" with "BC" give different
// keys.
void appendOrderKey(QByteArray &key, const QString &text)
{
    const qsizetype from = key.size();
    qsizetype n = 0;
    while (n < text.size() && text.at(n).unicode() < 0x80)
        ++n;
    if (n == text.size()) {
        key.resize(from + n);
        char *out = key.data() + from;
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char(text.at(i).unicode());
    } else {
        key += text.toUtf8();
    }
    // Letters A to Z as a to z: bytes of UTF-8 below 0x80 are ASCII characters only.
    char *d = key.data();
    for (qsizetype i = from; i < key.size(); ++i)
        if (d[i] >= 'A' && d[i] <= 'Z') d[i] = char(d[i] - 'A' + 'a');
    // No byte of UTF-8 text is 0 but that of the character 0 itself: the end mark makes a text sort before
    // every longer text it begins.
    key += '\0';
}

// Four bytes, highest first, so byte order is day order: day 2460000 gives 00 25 89 60 in hex, and
// the next day ends in 61. The fixed length needs no end mark.
void appendOrderKey(QByteArray &key, const QDate &day)
{
    const qint64 n = day.toJulianDay();
    for (int shift = 24; shift >= 0; shift -= 8)
        key += char((n >> shift) & 0xff);
}

// Finds or starts the entry of a rate. A null rate is kept apart from a rate of 0, though both
// hold the value 0. The reference is good only until another rate is added, which may move the
// entries.
RateAmounts &BillRates::of(const QVariant &rate)
{
    const bool none = rate.isNull();
    const double value = none ? 0.0 : toNumber(rate);
    for (RateAmounts &r : m_rates)
        if (r.noRate == none && r.rate == value) return r;
    if (m_rates.empty()) m_rates.reserve(4); // a bill has a few rates
    m_rates.push_back({.noRate = none, .rate = value});
    return m_rates.back();
}

void BillRates::add(const RegisterSelect &s, const SqlResult &rs, const RateFields &f)
{
    // Item rows of one rate add up: amounts 100 and 50 at 5 percent leave a single entry of 150. A
    // negative field number means the register does not read that amount.
    RateAmounts &a = of(s.value(rs, f.rate));
    const auto add = [&](double &to, int field) {
        if (field >= 0) to += toNumber(s.value(rs, field));
    };
    add(a.amount, f.amount);
    add(a.discount, f.discount);
    add(a.gross, f.gross);
    add(a.taxable, f.taxable);
    add(a.tax, f.tax);
    add(a.qty, f.qty);
}

const std::vector<RateAmounts> &BillRates::ascending()
{
    std::sort(m_rates.begin(), m_rates.end(), [](const RateAmounts &a, const RateAmounts &b) {
        // The entry without a rate comes first, then the rates from low to high. The entries
        // themselves are reordered, so references from of() no longer point at the same rate.
        return a.noRate != b.noRate ? a.noRate : a.rate < b.rate;
    });
    return m_rates;
}

// ---- A bill register's course ----

BillRegisterPlan billRegisterPlan(bool billGrossAmount, bool summary)
{
    BillRegisterPlan p;
    p.concession = billGrossAmount ? RegisterConcession::FromBill : RegisterConcession::FromItems;
    p.rows = summary ? RegisterRows::TotalsOnly : RegisterRows::BillsAndTotals;
    return p;
}

// Number and code together identify a bill, as in the join of the item rows. As key items they are
// filled in both halves of the union, so an item row can be matched to its bill.
void selectBillKey(RegisterSelect &s, const RegisterBillFields &f, const QString &dateColumn)
{
    s.key(f.billNo, QStringLiteral("bill.billno"));
    s.key(f.tc, QStringLiteral("bill.tc"));
    s.date(f.date, QStringLiteral("bill.") + dateColumn);
}

// Selects the fields of one source only; those of the other read as empty. From the items, rate
// 50, quantity 4 and 10 percent give a concession of 20 on a gross of 200. A null percentage is
// taken as 0, or the whole product would be null.
void selectConcession(RegisterSelect &s, RegisterConcession from, const Dialect &d, int gross, int billDisc,
                      int lineDisc, int lineGross)
{
    if (from == RegisterConcession::FromBill) {
        s.bill(gross, QStringLiteral("bill.BillGrossAmt"));
        s.bill(billDisc, QStringLiteral("bill.BillDiscount"));
        return;
    }
    s.sum(lineDisc, QStringLiteral("billtr.rate * billtr.qty * %1 / 100")
                        .arg(d.isNull(QStringLiteral("billtr.Discp"), QStringLiteral("0"))));
    s.sum(lineGross, QStringLiteral("billtr.rate * billtr.qty"));
}

// Returns the values for the placeholders in the order they were added. A blank head adds neither
// an item nor a value, while the others keep their field numbers.
QVariantList selectBillHeads(RegisterSelect &s, int first, const std::array<QString, 4> &heads)
{
    QVariantList params;
    for (int h = 0; h < 4; ++h) {
        if (heads.at(h).trimmed().isEmpty()) continue;
        s.billQuery(first + h, billHeadItem());
        params << heads.at(h).trimmed();
    }
    return params;
}

QByteArray billOrderKey(RegisterBillOrder order, const QString &billNo, const QString &tc)
{
    const bool byNumber = order == RegisterBillOrder::NumberThenCode;
    QByteArray key;
    appendOrderKey(key, byNumber ? billNo : tc);
    appendOrderKey(key, byNumber ? tc : billNo);
    return key;
}

void finishRegister(RegisterTable &t, RegisterRows rows, int labelColumn, int markColumn)
{
    // The grand total needs the bill rows, so it comes before keepTotalsOnly, and the mark is set
    // while the total is surely the last row.
    t.addGrandTotal(labelColumn);
    t.setText(t.rows().last(), markColumn, QStringLiteral("Y"));
    if (rows == RegisterRows::TotalsOnly) t.keepTotalsOnly();
    t.finish();
}

RegisterColumn registerText(const char *heading)
{
    return RegisterColumn{QString::fromLatin1(heading), RegisterColumnKind::Text};
}

RegisterColumn registerAmount(const char *heading)
{
    return RegisterColumn{QString::fromLatin1(heading), RegisterColumnKind::Amount};
}

// Always gives four columns, with an empty caption for an unused head, so the columns after them
// keep their numbers.
QList<RegisterColumn> billHeadColumns(const std::array<QString, 4> &heads, Connection *conn)
{
    QList<RegisterColumn> cols;
    for (const QString &head : heads)
        cols << RegisterColumn{
            head.trimmed().isEmpty()
                ? QString()
                : getCodeField(head.trimmed(), QStringLiteral("billhdma"), QStringLiteral("name"), conn),
            RegisterColumnKind::Amount};
    return cols;
}

// ---- Choices ----

QString billTypeCondition(RegisterBillType type)
{
    switch (type) {
    case RegisterBillType::Cash:
        // In SQL a null type is not "different from R", so it needs its own test to be counted as
        // cash.
        return QStringLiteral(" and (bill.billtype is null or bill.billtype <> 'R')");
    case RegisterBillType::Credit:
        return QStringLiteral(" and bill.billtype = 'R'");
    case RegisterBillType::All:
        break;
    }
    return {};
}

// The max keeps the subquery to a single value even if a bill has the head more than once, and
// gives null if it has none.
QString billHeadItem()
{
    return QStringLiteral("(select max(billhd.amtval) from billhd where billhd.billno = bill.billno and "
                          "billhd.tc = bill.tc and billhd.hcode = ?)");
}

QString billHeadItems(const std::array<QString, 4> &heads, QVariantList &params)
{
    QStringList items;
    for (const QString &head : heads) {
        if (head.trimmed().isEmpty()) {
            // The null holds the place of a blank head without a placeholder, so params gets no
            // value for it.
            items << QStringLiteral("null");
            continue;
        }
        items << billHeadItem();
        params << head.trimmed();
    }
    return items.join(QStringLiteral(", "));
}

QString saleRegisterTitle(RegisterInclude include, RegisterBillType type, const QDateTime &from,
                          const QDateTime &to)
{
    const QString typeWord = type == RegisterBillType::Cash     ? QStringLiteral(" Cash ")
                             : type == RegisterBillType::Credit ? QStringLiteral(" Credit ")
                                                                : QString();
    const QString name = include == RegisterInclude::Returns ? QStringLiteral("Sale Return Regsiter from ")
                                                             : QStringLiteral("Sale Regsiter from ");
    const QString day = QStringLiteral("dd/MMM/yyyy");
    return typeWord + name + QStringLiteral(" From ") + fmtDate(from, day) + QStringLiteral(" to ") +
           fmtDate(to, day);
}

QString saleAccountHeading(const QString &account, Connection *conn)
{
    if (account.trimmed().isEmpty()) return {};
    return QStringLiteral(" for Sale A/c ") +
           getCodeField(account.trimmed(), QStringLiteral("Client"), QStringLiteral("Name"), conn).trimmed();
}

// ---- Period ----

RegisterPeriod RegisterPeriod::of(const QDateTime &from, const QDateTime &to, bool withTime)
{
    // Whole days: from the 1st to the 3rd ends before midnight of the 4th, which takes in all of
    // the 3rd.
    if (!withTime) return {QDateTime(from.date(), QTime(0, 0)), QDateTime(to.date().addDays(1), QTime(0, 0))};
    // To the minute: the end minute itself is in, the seconds after it are not.
    const QDateTime start(from.date(), QTime(from.time().hour(), from.time().minute()));
    // An end of 14:30:45 is cut to 14:30:00, and the period then ends before 14:30:01.
    const QDateTime end(to.date(), QTime(to.time().hour(), to.time().minute()));
    return {start, end.addSecs(1)};
}

const QString &RegisterDayText::of(const QDateTime &when)
{
    // The text is made again only when the day changes, which suits rows read in date order.
    // m_made covers the first call, whose day could equal the initial m_day. The returned
    // reference changes its text with the next new day.
    if (!m_made || when.date() != m_day) {
        m_made = true;
        m_day = when.date();
        m_text = fmtDate(when, QStringLiteral("dd/MMM/yyyy"));
    }
    return m_text;
}

} // namespace drav
