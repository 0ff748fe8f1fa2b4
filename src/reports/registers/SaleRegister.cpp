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

const QStringList kSaleCodes{QStringLiteral("SA"), QStringLiteral("SR"), QStringLiteral("ST")};

QString amountText(double v)
{
    return fmtAmount(v, {.showZero = true});
}

// The values the statement gives: first the bill's own, then those of its item rows of one rate.
enum Field : int {
    FUser,
    FPatType,
    FPartPayment,
    FCreditCard,
    FGross,
    FBillDisc,
    FParty,
    FAcode,
    FBillAmount, // the bill's amount before or after its discount, as the options show it
    FRamt,
    FPatNo,
    FHead1,
    FBillType = FHead1 + 4,
    FStax,
    FBillFields,
    FBillNo = FBillFields,
    FTc,
    FDate,
    FRate,
    FLineAmt,
    FLineDisc,
    FLineGross,
    FTaxable,
    FTaxAmt,
    FFieldCount,
};

struct SaleQuery {
    QString sql;
    QVariantList params;
    RegisterSelect select;
};

SaleQuery buildSaleQuery(const SaleRegisterOptions &o, const RegisterPeriod &period, bool mrpInclTax,
                         Connection &c)
{
    const Dialect &d = c.dialect();
    const QString date = d.quoteIdent(QStringLiteral("date"));
    SaleQuery q{.select = RegisterSelect(FFieldCount, registerLinesGrouped(c))};
    RegisterSelect &s = q.select;
    const QString rateCol =
        mrpInclTax ? QStringLiteral("billtr.ItemTaxperInclude") : QStringLiteral("billtr.taxp");
    // Only what the options show is read.
    s.bill(FUser, QStringLiteral("bill.billusername"));
    s.bill(FPatType, QStringLiteral("bill.patType"));
    s.bill(FPartPayment, QStringLiteral("bill.partpaymentamount"));
    if (o.splitCashCard) s.bill(FCreditCard, QStringLiteral("bill.isCreditcard"));
    if (o.billGrossAmount) {
        s.bill(FGross, QStringLiteral("bill.BillGrossAmt"));
        s.bill(FBillDisc, QStringLiteral("bill.BillDiscount"));
    }
    s.key(FBillNo, QStringLiteral("bill.billno"));
    s.key(FTc, QStringLiteral("bill.tc"));
    s.bill(FParty, QStringLiteral("bill.partyname"));
    s.date(FDate, QStringLiteral("bill.") + date);
    s.bill(FAcode, QStringLiteral("bill.acode"));
    s.bill(FBillAmount, o.afterDiscount ? QStringLiteral("bill.amt") : QStringLiteral("bill.gtot"));
    s.bill(FRamt, QStringLiteral("bill.ramt"));
    s.bill(FPatNo, QStringLiteral("bill.patno"));
    for (int h = 0; h < 4; ++h) {
        if (o.heads.at(h).trimmed().isEmpty()) continue;
        s.billQuery(FHead1 + h, billHeadItem());
        q.params << o.heads.at(h).trimmed();
    }
    s.bill(FBillType, QStringLiteral("bill.billtype"));
    s.bill(FStax, mrpInclTax ? QStringLiteral("bill.taxinclusive") : QStringLiteral("bill.staxamt"));
    s.line(FRate, rateCol);
    if (mrpInclTax) {
        s.sum(FTaxable, QStringLiteral("billtr.ItemTaxableAmt"));
        s.sum(FTaxAmt, QStringLiteral("billtr.ItemTaxAmt"));
    } else {
        s.sum(FLineAmt, QStringLiteral("billtr.amt"));
    }
    if (!o.billGrossAmount) {
        s.sum(FLineDisc, QStringLiteral("billtr.rate * billtr.qty * %1 / 100")
                             .arg(d.isNull(QStringLiteral("billtr.Discp"), QStringLiteral("0"))));
        s.sum(FLineGross, QStringLiteral("billtr.rate * billtr.qty"));
    }
    RegisterSelect::Parts parts;
    parts.where = QStringLiteral("bill.%1 >= ? and bill.%1 < ?").arg(date);
    parts.whereParams << period.from << period.before;
    QString &cond = parts.where;
    QVariantList &values = parts.whereParams;
    const auto where = [&](const QString &test, const QVariant &value) {
        cond += QStringLiteral(" and ") + test;
        values << value;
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
    if (o.include == RegisterInclude::Sales) cond += QStringLiteral(" and bill.tc = 'SA'");
    if (o.include == RegisterInclude::Returns) cond += QStringLiteral(" and bill.tc in ('SR', 'ST')");
    if (o.base == RegisterPatientBase::MrdNo) {
        if (!o.mrdNo.trimmed().isEmpty()) where(QStringLiteral("bill.mrdno = ?"), o.mrdNo.trimmed());
    } else if (o.ipdLink) {
        if (!o.regNo.trimmed().isEmpty()) where(QStringLiteral("bill.patno = ?"), o.regNo.trimmed());
    } else if (!o.patientCode.trimmed().isEmpty()) {
        where(QStringLiteral("bill.patientcode = ?"), o.patientCode.trimmed());
    }
    cond += billTypeCondition(o.billType);
    if (o.users) {
        cond += QStringLiteral(" and bill.billusername in (") + placeholders(int(o.users->size())) +
                QStringLiteral(")");
        for (const QString &u : *o.users)
            values << u.trimmed();
    }
    const QStringList codes = checkedRegisterCodes(o.tcs, kSaleCodes);
    cond += QStringLiteral(" and bill.tc in (") + placeholders(int(codes.size())) + QStringLiteral(")");
    for (const QString &code : codes)
        values << code;
    if (o.mrd == RegisterMrdFilter::WithMrdNo)
        cond += QStringLiteral(" and ") + d.lenTrim(QStringLiteral("bill.patno")) + QStringLiteral(" > 0");
    if (o.mrd == RegisterMrdFilter::WithoutMrdNo)
        cond += QStringLiteral(" and ") + d.lenTrim(QStringLiteral("bill.patno")) + QStringLiteral(" = 0");
    q.sql = s.statement(parts, q.params);
    return q;
}

// A bill as its rows come: its own values from the first, the amounts of each rate added up.
struct SaleBill {
    QDateTime date;
    QString billNo;
    QString tc;
    std::array<QVariant, FBillFields> own;
    BillRates rates;
};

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

    // Bills without a typed name show their ledger's name, read for all of them after the main rows: a
    // look-up between the rows would end a streamed result early.
    QList<QPair<qsizetype, QString>> ledgerNamed;
    RegisterDayText dayText;
    const auto writeBill = [&](SaleBill &b) {
        if (b.rates.isEmpty()) return; // a bill without item rows is not listed
        const std::optional<TxCode> code = txCodeFrom(b.tc);
        const auto v = [&b](int f) -> const QVariant & { return b.own[size_t(f)]; };
        RegisterRow &r = t.addRow(b.date);
        t.setText(r, salecol::BillNo, b.billNo, false);
        const double sign = -getTcSign(b.tc);
        const QString party = toText(v(FParty));
        if (party.trimmed().isEmpty()) {
            ledgerNamed << QPair<qsizetype, QString>(t.rows().size() - 1, toText(v(FAcode)));
        } else {
            t.setText(r, salecol::Name, party);
        }
        t.setText(r, salecol::User, toText(v(FUser)));
        t.setText(r, salecol::Type, toText(v(FPatType)));
        t.setText(r, salecol::Date, dayText.of(b.date));
        t.setText(r, salecol::MrdNo, toText(v(FPatNo)));
        const double ramt = toNumber(v(FRamt));
        const bool sale = code == TxCode::Sale;
        t.setAmount(r, salecol::Amount, sign * toNumber(v(FBillAmount)));
        t.setAmount(r, salecol::STaxAmt, sign * toNumber(v(FStax)), false);
        t.setAmount(r, salecol::NetAmt, sign * ramt);
        t.setText(r, salecol::SaleAc, sale ? QStringLiteral(" Sale") : QStringLiteral("Sale Return"));
        const bool credit = isCreditBill(v(FBillType));
        const QString acode = toText(v(FAcode));
        if (sale)
            (credit ? res.creditSale : res.cashSale) += ramt;
        else
            (credit ? res.creditReturn : res.cashReturn) += ramt;
        t.setText(r, salecol::Ledger, acode);
        if (o.billGrossAmount) {
            t.setAmount(r, salecol::Concession, sign * toNumber(v(FBillDisc)));
            t.setAmount(r, salecol::AmtBfrConc, sign * toNumber(v(FGross)));
        }
        if (credit) {
            t.setText(r, salecol::CashCredit, QStringLiteral("Credit"));
            t.setAmount(r, salecol::CreditSale, sign * ramt);
            res.creditBreakup.add(acode, sign * ramt);
        } else {
            t.setText(r, salecol::CashCredit, QStringLiteral("Cash"));
            if (o.splitCashCard) {
                // A card flag that is neither 0 (or none) nor 1 shows in neither column.
                const double flag = toNumber(v(FCreditCard));
                if (flag == 0) t.setAmount(r, salecol::CashSaleCash, sign * ramt);
                if (flag == 1) t.setAmount(r, salecol::CashSaleCard, sign * ramt);
            } else {
                t.setAmount(r, salecol::CashSale, sign * ramt);
            }
            res.cashBreakup.add(acode, sign * ramt);
        }
        for (int h = 0; h < 4; ++h)
            t.setAmount(r, salecol::Head1 + h, sign * toNumber(v(FHead1 + h)), false);
        const double part = toNumber(v(FPartPayment));
        if (part > 0) res.partPayment += part;
        for (const RateAmounts &a : b.rates.ascending()) {
            if (!o.billGrossAmount) {
                t.addAmount(r, salecol::Concession, sign * a.discount, false);
                t.addAmount(r, salecol::AmtBfrConc, sign * a.gross);
            }
            const int gc = t.groupColumn(a.rate);
            if (mrpInclTax) {
                t.addAmount(r, gc, sign * a.taxable);
                t.addAmount(r, gc + 1, sign * a.tax);
            } else {
                t.addAmount(r, gc, sign * a.amount);
                t.setAmount(r, gc + 1, a.rate * t.amount(r, gc) / 100);
            }
        }
    };
    const RegisterSelect &s = q.select;
    RegisterBillRun<SaleBill> day;
    QDate runDay;
    // Each day's bills, then its total while they are at hand.
    const auto closeDay = [&] {
        const int first = int(t.rows().size());
        day.flush(writeBill);
        if (t.rows().size() == first) return;
        t.addRunTotal(first, salecol::Date);
        t.setText(t.rows().last(), salecol::Mark, QStringLiteral("Y"));
    };
    while (rs.next()) {
        const QString billNo = toText(s.value(rs, FBillNo));
        const QString tc = toText(s.value(rs, FTc));
        SaleBill *b = day.last(billNo, tc);
        if (!b && !s.billRow(rs)) b = day.find(billNo, tc);
        if (!b) {
            if (!s.billRow(rs)) throw registerOrderError();
            const QDateTime date = toDateTime(s.value(rs, FDate));
            if (date.date() != runDay) {
                closeDay();
                runDay = date.date();
            }
            QByteArray order;
            appendOrderKey(order, o.orderByBillNo ? billNo : tc);
            appendOrderKey(order, o.orderByBillNo ? tc : billNo);
            b = &day.open(billNo, tc, std::move(order));
            b->date = date;
            b->billNo = billNo;
            b->tc = tc;
            for (int f = 0; f < FBillFields; ++f)
                b->own[size_t(f)] = s.value(rs, f);
        }
        if (!s.lineRow(rs)) continue;
        RateAmounts &a = b->rates.of(s.value(rs, FRate));
        a.amount += toNumber(s.value(rs, FLineAmt));
        a.discount += toNumber(s.value(rs, FLineDisc));
        a.gross += toNumber(s.value(rs, FLineGross));
        a.taxable += toNumber(s.value(rs, FTaxable));
        a.tax += toNumber(s.value(rs, FTaxAmt));
    }
    closeDay();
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
