#include "reports/registers/RegisterCore.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/format/NumberFormat.h"

#include <cmath>

namespace drav {

// ---- RegisterTable ----

RegisterTable::RegisterTable(QList<RegisterColumn> fixedColumns, QStringList groupCaptions)
    : m_columns(std::move(fixedColumns)), m_groupCaptions(std::move(groupCaptions))
{
    m_firstGroup = int(m_columns.size());
}

int RegisterTable::groupPosition(int c) const
{
    if (c < m_firstGroup) return -1;
    return (c - m_firstGroup) % groupWidth();
}

int RegisterTable::groupColumn(double rate)
{
    for (int i = 0; i < m_rates.size(); ++i)
        if (std::abs(m_rates.at(i) - rate) < 1e-9) return m_firstGroup + i * groupWidth();
    const int c = int(m_columns.size());
    m_rates << rate;
    m_columns << RegisterColumn{QStringLiteral("tamt(") + rateText(rate) + QStringLiteral("%)"),
                                RegisterColumnKind::Amount};
    for (const QString &caption : m_groupCaptions)
        m_columns << RegisterColumn{caption, RegisterColumnKind::Amount};
    for (RegisterRow &r : m_rows)
        r.cells.resize(m_columns.size());
    return c;
}

RegisterRow &RegisterTable::addRow(const QDateTime &date)
{
    RegisterRow r;
    r.date = date;
    r.cells.resize(m_columns.size());
    m_rows << r;
    return m_rows.last();
}

void RegisterTable::setAmount(RegisterRow &row, int c, double value, bool zeroShown)
{
    const double v = roundTo(value, 2);
    row.cells[c] = (v == 0 && !zeroShown) ? QVariant() : QVariant(v == 0 ? 0.0 : v);
}

void RegisterTable::addAmount(RegisterRow &row, int c, double value, bool zeroShown)
{
    setAmount(row, c, amount(row, c) + roundTo(value, 2), zeroShown);
}

double RegisterTable::amount(const RegisterRow &row, int c)
{
    return c < row.cells.size() ? toNumber(row.cells.at(c)) : 0;
}

QString RegisterTable::text(const RegisterRow &row, int c)
{
    return c < row.cells.size() ? toText(row.cells.at(c)) : QString();
}

RegisterRow RegisterTable::totalOf(int from, int to, RegisterRowKind kind) const
{
    RegisterRow t;
    t.kind = kind;
    t.cells.resize(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).kind != RegisterColumnKind::Amount) continue;
        double sum = 0;
        for (int r = from; r < to; ++r)
            if (m_rows.at(r).kind == RegisterRowKind::Bill) sum += amount(m_rows.at(r), c);
        setAmount(t, c, sum);
    }
    return t;
}

void RegisterTable::addRunTotals(int keyColumn)
{
    QVector<RegisterRow> out;
    out.reserve(m_rows.size() + m_rows.size() / 4 + 1);
    int r = 0;
    while (r < m_rows.size()) {
        if (m_rows.at(r).kind != RegisterRowKind::Bill) {
            out << m_rows.at(r++);
            continue;
        }
        const QString key = text(m_rows.at(r), keyColumn).trimmed();
        const int start = r;
        while (r < m_rows.size() && m_rows.at(r).kind == RegisterRowKind::Bill &&
               text(m_rows.at(r), keyColumn).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            out << m_rows.at(r++);
        RegisterRow t = totalOf(start, r, RegisterRowKind::DayTotal);
        t.date = QDateTime(m_rows.at(start).date.date(), QTime(0, 0));
        t.cells[keyColumn] = text(m_rows.at(start), keyColumn);
        out << t;
    }
    m_rows = std::move(out);
}

void RegisterTable::addGrandTotal(int labelColumn)
{
    RegisterRow t = totalOf(0, int(m_rows.size()), RegisterRowKind::GrandTotal);
    t.cells[labelColumn] = QStringLiteral("Total");
    m_rows << t;
}

void RegisterTable::keepTotalsOnly()
{
    QVector<RegisterRow> out;
    for (const RegisterRow &r : std::as_const(m_rows))
        if (r.isTotal()) out << r;
    m_rows = std::move(out);
}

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
    return QString::number(rate, 'g', 15);
}

// ---- LedgerBreakup ----

void LedgerBreakup::add(const QString &code, double amount)
{
    const QString code2 = code.trimmed().isEmpty() ? QStringLiteral("Miscelleneous") : code;
    const QString key = code2.trimmed().toUpper();
    const auto found = m_index.constFind(key);
    if (found != m_index.constEnd()) {
        LedgerAmount &e = m_entries[*found];
        e.amount = roundTo(e.amount + amount, 2);
        return;
    }
    m_index.insert(key, int(m_entries.size()));
    m_entries << LedgerAmount{code2, roundTo(amount, 2)};
}

QString LedgerBreakup::text(const QString &prefix, Connection *conn) const
{
    QStringList parts;
    for (const LedgerAmount &e : m_entries) {
        if (e.amount == 0) continue;
        parts << getCodeField(e.code, QStringLiteral("client"), QStringLiteral("name"), conn) +
                     QLatin1Char(' ') + fmtAmount(e.amount, {.showZero = true});
    }
    return prefix + parts.join(QStringLiteral(", "));
}

// ---- Printing ----

RegisterReport registerReportRows(const RegisterTable &t, const RegisterRowsLayout &layout)
{
    RegisterReport rep;
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("sno"), ColumnKind::Number);
    rs.appendField(QStringLiteral("DT"), ColumnKind::Date);
    for (const RegisterField &f : layout.fields)
        rs.appendField(f.name, t.column(f.column).kind == RegisterColumnKind::Amount ? ColumnKind::Number
                                                                                     : ColumnKind::Text);
    for (int c = t.firstGroupColumn(); c < t.columnCount(); ++c)
        rs.appendField(QStringLiteral("FLD") + QString::number(c), ColumnKind::Number);
    int sno = 0;
    for (const RegisterRow &r : t.rows()) {
        ++sno;
        const bool take = layout.summary
                              ? r.kind == RegisterRowKind::DayTotal
                              : r.kind == RegisterRowKind::Bill &&
                                    !RegisterTable::text(r, layout.billNoColumn).trimmed().isEmpty();
        if (!take) continue;
        rs.addNew();
        rs.setValue(QStringLiteral("sno"), sno);
        rs.setValue(QStringLiteral("DT"), QDateTime(r.date.date(), QTime(0, 0)));
        for (const RegisterField &f : layout.fields) {
            if (t.column(f.column).kind == RegisterColumnKind::Amount) {
                rs.setValue(f.name, RegisterTable::amount(r, f.column));
                continue;
            }
            QString value = RegisterTable::text(r, f.column);
            if (f.name == layout.saleAcField && layout.cashCreditColumn >= 0)
                value += QLatin1Char('(') + RegisterTable::text(r, layout.cashCreditColumn).trimmed() +
                         QLatin1Char(')');
            rs.setValue(f.name, value);
        }
        for (int c = t.firstGroupColumn(); c < t.columnCount(); ++c)
            rs.setValue(c + 2 + int(layout.fields.size()) - t.firstGroupColumn(),
                        RegisterTable::amount(r, c));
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

int groupPrintWidth(const RegisterTable &table, int c, int taxableWidth, int taxWidth)
{
    return table.groupPosition(c) == 0 ? taxableWidth : taxWidth;
}

Outcome sendRegisterReport(int kind, RegisterReport &report)
{
    if (report.rows.isEmpty()) return Outcome::refused(QStringLiteral("No Data Found"));
    report.request.rs = &report.rows;
    report.rows.moveFirst();
    return sendReport(kind, report.request);
}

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

QString registerDayOrder(const Dialect &dialect, const QString &column)
{
    return dialect.isPostgres() ? QStringLiteral("cast(%1 as date)").arg(column)
                                : QStringLiteral("substr(%1, 1, 10)").arg(column);
}

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// ---- Choices ----

QString billTypeCondition(RegisterBillType type)
{
    switch (type) {
    case RegisterBillType::Cash:
        return QStringLiteral(" and (bill.billtype is null or bill.billtype <> 'R')");
    case RegisterBillType::Credit:
        return QStringLiteral(" and bill.billtype = 'R'");
    case RegisterBillType::All:
        break;
    }
    return {};
}

QString billHeadItems(const std::array<QString, 4> &heads, QVariantList &params)
{
    QStringList items;
    for (const QString &head : heads) {
        if (head.trimmed().isEmpty()) {
            items << QStringLiteral("null");
            continue;
        }
        items << QStringLiteral(
            "(select max(billhd.amtval) from billhd where billhd.billno = bill.billno and "
            "billhd.tc = bill.tc and billhd.hcode = ?)");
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
    if (!withTime) return {QDateTime(from.date(), QTime(0, 0)), QDateTime(to.date().addDays(1), QTime(0, 0))};
    // To the minute: the end minute itself is in, the seconds after it are not.
    const QDateTime start(from.date(), QTime(from.time().hour(), from.time().minute()));
    const QDateTime end(to.date(), QTime(to.time().hour(), to.time().minute()));
    return {start, end.addSecs(1)};
}

const QString &RegisterDayText::of(const QDateTime &when)
{
    if (!m_made || when.date() != m_day) {
        m_made = true;
        m_day = when.date();
        m_text = fmtDate(when, QStringLiteral("dd/MMM/yyyy"));
    }
    return m_text;
}

} // namespace drav
