#include "reports/registers/SaleRegister.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "stock/BillItemPosting.h"

namespace drav {

namespace {

const QString kDay = QStringLiteral("dd/MMM/yyyy");
const QStringList kSaleCodes{QStringLiteral("SA"), QStringLiteral("SR"), QStringLiteral("ST")};

QString amountText(double v)
{
    return fmtAmount(v, {.showZero = true});
}

// The bill's row as the statement gives it, by position.
enum Field : int {
    FUser,
    FPatType,
    FPartPayment,
    FCreditCard,
    FGross,
    FBillDisc,
    FBillNo,
    FTc,
    FParty,
    FDate,
    FAcode,
    FGtot,
    FAmt,
    FRamt,
    FPatNo,
    FHead1,
    FBillType = FHead1 + 4,
    FStax,
    FRate,
    FLineAmt,
    FLineDisc,
    FLineGross,
    FTaxable,
    FTaxAmt,
};

struct SaleQuery {
    QString sql;
    QVariantList params;
};

SaleQuery buildSaleQuery(const SaleRegisterOptions &o, const RegisterPeriod &period, bool mrpInclTax,
                         Connection &c)
{
    const Dialect &d = c.dialect();
    const QString date = d.quoteIdent(QStringLiteral("date"));
    SaleQuery q;
    QVariantList headParams;
    const QString heads = billHeadItems(o.heads, headParams) + QStringLiteral(", ");
    const QString rateCol =
        mrpInclTax ? QStringLiteral("billtr.ItemTaxperInclude") : QStringLiteral("billtr.taxp");
    q.sql =
        QStringLiteral("select max(bill.billusername), max(bill.patType), max(bill.partpaymentamount), "
                       "max(bill.isCreditcard), max(bill.BillGrossAmt), max(bill.BillDiscount), bill.billno, "
                       "bill.tc, max(bill.partyname), bill.%1, max(bill.acode), max(bill.gtot), "
                       "max(bill.amt), max(bill.ramt), max(bill.patno), ")
            .arg(date) +
        heads +
        QStringLiteral(
            "max(bill.billtype), max(bill.%1), %2, sum(billtr.amt), sum(billtr.rate * billtr.qty * "
            "%3 / 100), sum(billtr.rate * billtr.qty)")
            .arg(mrpInclTax ? QStringLiteral("taxinclusive") : QStringLiteral("staxamt"), rateCol,
                 d.isNull(QStringLiteral("billtr.Discp"), QStringLiteral("0"))) +
        (mrpInclTax ? QStringLiteral(", sum(billtr.ItemTaxableAmt), sum(billtr.ItemTaxAmt)") : QString()) +
        QStringLiteral(" from billtr inner join bill on billtr.billno = bill.billno and billtr.tc = bill.tc "
                       "where bill.%1 >= ? and bill.%1 < ?")
            .arg(date);
    q.params = headParams;
    q.params << period.from << period.before;

    const auto where = [&](const QString &cond, const QVariant &value) {
        q.sql += QStringLiteral(" and ") + cond;
        q.params << value;
    };
    if (!o.saleAccount.trimmed().isEmpty()) where(QStringLiteral("bill.saleac = ?"), o.saleAccount.trimmed());
    switch (o.patientType) {
    case RegisterPatientType::Ipd:
        where(QStringLiteral("bill.patType = ?"), QStringLiteral("IPD"));
        break;
    case RegisterPatientType::Opd:
        where(QStringLiteral("bill.patType = ?"), QStringLiteral("OPD"));
        break;
    case RegisterPatientType::Department:
        where(QStringLiteral("bill.patType = ?"), QStringLiteral("DEPT"));
        break;
    case RegisterPatientType::All:
        break;
    }
    if (o.consultant) where(QStringLiteral("bill.ccode = ?"), o.consultant->trimmed());
    if (o.include == RegisterInclude::Sales) q.sql += QStringLiteral(" and bill.tc = 'SA'");
    if (o.include == RegisterInclude::Returns) q.sql += QStringLiteral(" and bill.tc in ('SR', 'ST')");
    if (o.base == RegisterPatientBase::MrdNo) {
        if (!o.mrdNo.trimmed().isEmpty()) where(QStringLiteral("bill.mrdno = ?"), o.mrdNo.trimmed());
    } else if (o.ipdLink) {
        if (!o.regNo.trimmed().isEmpty()) where(QStringLiteral("bill.patno = ?"), o.regNo.trimmed());
    } else if (!o.patientCode.trimmed().isEmpty()) {
        where(QStringLiteral("bill.patientcode = ?"), o.patientCode.trimmed());
    }
    q.sql += billTypeCondition(o.billType);
    if (o.users) {
        q.sql += QStringLiteral(" and bill.billusername in (") + placeholders(int(o.users->size())) +
                 QStringLiteral(")");
        for (const QString &u : *o.users)
            q.params << u.trimmed();
    }
    const QStringList codes = checkedRegisterCodes(o.tcs, kSaleCodes);
    q.sql += QStringLiteral(" and bill.tc in (") + placeholders(int(codes.size())) + QStringLiteral(")");
    for (const QString &code : codes)
        q.params << code;
    if (o.mrd == RegisterMrdFilter::WithMrdNo)
        q.sql += QStringLiteral(" and ") + d.lenTrim(QStringLiteral("bill.patno")) + QStringLiteral(" > 0");
    if (o.mrd == RegisterMrdFilter::WithoutMrdNo)
        q.sql += QStringLiteral(" and ") + d.lenTrim(QStringLiteral("bill.patno")) + QStringLiteral(" = 0");
    q.sql +=
        QStringLiteral(" group by bill.billno, bill.tc, %1, bill.%2 order by %3, ")
            .arg(rateCol, date, registerDayOrder(d, QStringLiteral("bill.") + date)) +
        (o.orderByBillNo ? QStringLiteral("bill.billno, bill.tc") : QStringLiteral("bill.tc, bill.billno")) +
        QStringLiteral(", ") + rateCol;
    return q;
}

} // namespace

QString SaleRegisterOptions::consultantCaption() const
{
    if (!consultant) return QStringLiteral("For All Consultant");
    return QStringLiteral("For selected Consultant ") + consultant->trimmed();
}

QString SaleRegisterResult::saleLine() const
{
    return QStringLiteral("Cash Sale ") + amountText(cashSale) + QStringLiteral(" Cash Sale Return ") +
           amountText(cashReturn) + QStringLiteral("  Total ") + amountText(cashNet());
}

QString SaleRegisterResult::creditLine() const
{
    return QStringLiteral("Credit Sale ") + amountText(creditSale) + QStringLiteral(" Credit Sale Return ") +
           amountText(creditReturn) + QStringLiteral("  Total ") + amountText(creditNet());
}

QString SaleRegisterResult::recoveryLine() const
{
    return QStringLiteral("Total Recovery Amt : ") + amountText(recovery);
}

QString SaleRegisterResult::partPaymentLine() const
{
    return QStringLiteral("Part Payment With Credit Bill ") + rateText(roundTo(partPayment, 2));
}

QString SaleRegisterResult::cashBreakupLine(Connection *conn) const
{
    return cashBreakup.text(QStringLiteral("Cash Sale Breakup: "), conn);
}

QString SaleRegisterResult::creditBreakupLine(Connection *conn) const
{
    return creditBreakup.text(QStringLiteral("Credit Sale Breakup: "), conn);
}

RegisterTable saleRegisterTable(const SaleRegisterOptions &o, Connection *conn)
{
    const auto text = [](const char *h) {
        return RegisterColumn{QString::fromLatin1(h), RegisterColumnKind::Text};
    };
    const auto amount = [](const QString &h) { return RegisterColumn{h, RegisterColumnKind::Amount}; };
    QList<RegisterColumn> cols{text("Date"),
                               text("Billno"),
                               text("Patient Name"),
                               text("MRD No"),
                               text("Type"),
                               amount(QStringLiteral("Amt Bfr Concession")),
                               text("User"),
                               amount(QStringLiteral("Concession")),
                               amount(QStringLiteral("Amount")),
                               text("Cash or Credit")};
    for (const QString &head : o.heads)
        cols << amount(head.trimmed().isEmpty() ? QString()
                                                : getCodeField(head.trimmed(), QStringLiteral("billhdma"),
                                                               QStringLiteral("name"), conn));
    cols << amount(QStringLiteral("STaxamt")) << amount(QStringLiteral("Net amt"))
         << amount(QStringLiteral("Cash Sale")) << amount(QStringLiteral("Cash Sale (Cash)"))
         << amount(QStringLiteral("Cash Sale (Credit Card)")) << amount(QStringLiteral("Credit Sale"))
         << text("Sale A/c") << text("Ledger") << text("");
    return RegisterTable(cols, {QStringLiteral("Tax")});
}

QString saleRegisterRefusal(const SaleRegisterOptions &o)
{
    if (o.consultant && o.consultant->trimmed().isEmpty())
        return QStringLiteral("Please Select atleast  one Consultant");
    if (o.users && o.users->isEmpty()) return QStringLiteral("Select At Least One User");
    return {};
}

std::optional<SaleRegisterResult> runSaleRegister(const SaleRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    if (!saleRegisterRefusal(o).isEmpty()) return std::nullopt;
    const bool mrpInclTax = settingOn(QStringLiteral("sysainctax"));
    SaleRegisterResult res;
    res.table = saleRegisterTable(o, &c);
    res.period = RegisterPeriod::of(o.from, o.to, o.withTime);
    RegisterTable &t = res.table;
    const SaleQuery q = buildSaleQuery(o, res.period, mrpInclTax, c);
    SqlResult rs = c.run(q.sql, q.params);

    RegisterRow *row = nullptr;
    double sign = 1;
    QDate lastDay;
    QString lastDayText;
    // Bills without a typed name show their ledger's name, read for all of them after the main rows: a
    // look-up between the rows would end a streamed result early.
    QList<QPair<qsizetype, QString>> ledgerNamed;
    RegisterBillBreak bills;
    while (rs.next()) {
        const QString billNo = toText(rs.value(FBillNo));
        if (bills.next(billNo, toText(rs.value(FTc)))) {
            const QString &tc = bills.tc();
            // The bill's own figures come once, on its first row; its further rows are its other rates.
            const QDateTime date = toDateTime(rs.value(FDate));
            if (date.date() != lastDay) {
                lastDay = date.date();
                lastDayText = fmtDate(date, kDay);
            }
            row = &t.addRow(date);
            RegisterRow &r = *row;
            t.setText(r, salecol::BillNo, billNo, false);
            sign = -getTcSign(tc);
            const QString party = toText(rs.value(FParty));
            if (party.trimmed().isEmpty()) {
                ledgerNamed << QPair<qsizetype, QString>(t.rows().size() - 1, toText(rs.value(FAcode)));
            } else {
                t.setText(r, salecol::Name, party);
            }
            t.setText(r, salecol::User, toText(rs.value(FUser)));
            t.setText(r, salecol::Type, toText(rs.value(FPatType)));
            t.setText(r, salecol::Date, lastDayText);
            t.setText(r, salecol::MrdNo, toText(rs.value(FPatNo)));
            const double ramt = toNumber(rs.value(FRamt));
            t.setAmount(r, salecol::Amount, sign * toNumber(rs.value(o.afterDiscount ? FAmt : FGtot)));
            t.setAmount(r, salecol::STaxAmt, sign * toNumber(rs.value(FStax)), false);
            t.setAmount(r, salecol::NetAmt, sign * ramt);
            t.setText(r, salecol::SaleAc,
                      txCodeOf(tc) == TxCode::Sale ? QStringLiteral(" Sale") : QStringLiteral("Sale Return"));
            const bool credit = toText(rs.value(FBillType)).trimmed().toUpper() == QLatin1String("R");
            const QString acode = toText(rs.value(FAcode));
            if (txCodeOf(tc) == TxCode::Sale)
                (credit ? res.creditSale : res.cashSale) += ramt;
            else
                (credit ? res.creditReturn : res.cashReturn) += ramt;
            t.setText(r, salecol::Ledger, acode);
            if (o.billGrossAmount) {
                t.setAmount(r, salecol::Concession, sign * toNumber(rs.value(FBillDisc)));
                t.setAmount(r, salecol::AmtBfrConc, sign * toNumber(rs.value(FGross)));
            }
            if (credit) {
                t.setText(r, salecol::CashCredit, QStringLiteral("Credit"));
                t.setAmount(r, salecol::CreditSale, sign * ramt);
                res.creditBreakup.add(acode, sign * ramt);
            } else {
                t.setText(r, salecol::CashCredit, QStringLiteral("Cash"));
                if (o.splitCashCard) {
                    // A card flag that is neither 0 (or none) nor 1 shows in neither column.
                    const double flag = toNumber(rs.value(FCreditCard));
                    if (flag == 0) t.setAmount(r, salecol::CashSaleCash, sign * ramt);
                    if (flag == 1) t.setAmount(r, salecol::CashSaleCard, sign * ramt);
                } else {
                    t.setAmount(r, salecol::CashSale, sign * ramt);
                }
                res.cashBreakup.add(acode, sign * ramt);
            }
            for (int h = 0; h < 4; ++h)
                t.setAmount(r, salecol::Head1 + h, sign * toNumber(rs.value(FHead1 + h)), false);
            const double part = toNumber(rs.value(FPartPayment));
            if (part > 0) res.partPayment += part;
        }
        RegisterRow &r = *row;
        if (!o.billGrossAmount) {
            t.addAmount(r, salecol::Concession, sign * toNumber(rs.value(FLineDisc)), false);
            t.addAmount(r, salecol::AmtBfrConc, sign * toNumber(rs.value(FLineGross)));
        }
        const double rate = toNumber(rs.value(FRate));
        const int gc = t.groupColumn(rate);
        if (mrpInclTax) {
            t.addAmount(r, gc, sign * toNumber(rs.value(FTaxable)));
            t.setAmount(r, gc + 1, sign * toNumber(rs.value(FTaxAmt)));
        } else {
            t.addAmount(r, gc, sign * toNumber(rs.value(FLineAmt)));
            t.setAmount(r, gc + 1, rate * t.amount(r, gc) / 100);
        }
    }
    rs.finish();
    if (!ledgerNamed.isEmpty()) {
        QStringList codes;
        for (const auto &[line, code] : std::as_const(ledgerNamed))
            codes << code;
        const QHash<QString, QString> names =
            getCodeFields(codes, QStringLiteral("client"), QStringLiteral("name"), &c);
        // A ledger missing from the masters shows its code, as before.
        for (const auto &[line, code] : std::as_const(ledgerNamed))
            t.setText(t.rows()[line], salecol::Name, names.value(upperTrimmed(code), code));
    }

    t.addRunTotals(salecol::Date);
    for (RegisterRow &r : t.rows())
        if (r.kind == RegisterRowKind::DayTotal) t.setText(r, salecol::Mark, QStringLiteral("Y"));
    t.addGrandTotal(salecol::Date);
    t.setText(t.rows().last(), salecol::Mark, QStringLiteral("Y"));
    if (o.summary) t.keepTotalsOnly();
    t.finish();
    res.recovery = saleRecovery(o, &c);
    return res;
}

double saleRecovery(const SaleRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const RegisterPeriod period = RegisterPeriod::of(o.from, o.to, o.withTime);
    // SQLite keeps no statistics, so it reads any period's lines through the date index, one look-up a line:
    // over a year that took 25 s where one pass over the table takes 1.5 s. A period longer than a month is
    // read in one pass ("+vdate" keeps the index out); PostgreSQL's planner chooses by itself.
    const bool onePass = c.isSqliteDb() && period.from.daysTo(period.before) > 31;
    QString sql = QStringLiteral("select sum(amt) from accounts where tc = 'MP' and drcr = 'D' and %1 >= ? "
                                 "and %1 < ?")
                      .arg(onePass ? QStringLiteral("+vdate") : QStringLiteral("vdate"));
    QVariantList params{period.from, period.before};
    if (!o.saleAccount.trimmed().isEmpty()) {
        sql += QStringLiteral(" and acode = ?");
        params << o.saleAccount.trimmed();
    }
    if (o.base == RegisterPatientBase::PatientId) {
        if (o.ipdLink && !o.regNo.trimmed().isEmpty()) {
            sql += QStringLiteral(" and ccentre = ?");
            params << o.regNo.trimmed();
        } else if (!o.ipdLink && !o.patientCode.trimmed().isEmpty()) {
            sql += QStringLiteral(" and patientcode = ?");
            params << o.patientCode.trimmed();
        }
    }
    SqlResult q = c.run(sql, params);
    const double sum = q.next() ? toNumber(q.value(0)) : 0;
    q.finish();
    return roundTo(sum, 2);
}

} // namespace drav
