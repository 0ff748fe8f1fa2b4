/*
 * Turns a finished sale register into a printable report. The layout first gives the table's
 * columns field names and registerReportRows builds the rows from it; the print columns then refer
 * to those fields by name, so a renamed field must change in both places. Headings and footers
 * come last, from the options and the totals already held in the result. The connection serves the
 * bill head columns and the sale account heading.
 */
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "reports/registers/SaleRegister.h"

namespace drav {

namespace {

// A label right-aligned in its width; a longer label is kept whole.
QString label(const QString &text, int width)
{
    // Widths are minimums: "  Return  " has 10 characters, so a width of 8 leaves it unpadded and
    // uncut.
    return text.size() >= width ? text : alignRight(text, width);
}

// Zero is printed as a figure, so a footer line keeps its columns when there was no sale or
// return.
QString money(double v, int width)
{
    return fmtAmount(v, {.showZero = true, .width = width});
}

// `group` names the field whose change ends a subtotal group; an empty string is passed when the
// rows are not grouped.
PrnColOptions printCol(bool totals, bool showZero, const QString &group)
{
    PrnColOptions o;
    o.totals = totals;
    o.showZero = showZero;
    o.grpfl = group;
    return o;
}

} // namespace

namespace {

// The printed rows' fields and order.
RegisterRowsLayout saleRowsLayout(const SaleRegisterOptions &o)
{
    using namespace salecol;
    // Two names are easily confused: "CAsh" carries the undivided CashSale column, while
    // "CAshSale" carries only the cash part, CashSaleCash. The summary flag and the order flag go
    // along, so the rows take the same form as the columns added later. A cashCreditColumn of -1
    // stands for no such column when cash is not split.
    return RegisterRowsLayout{
        .fields =
            QList<RegisterField>{
                {"BILLNO", BillNo},
                {"NAME", Name},
                {"MRDNO", MrdNo},
                {"User", User},
                {"AMTBFRconc", AmtBfrConc},
                {"AMT", Amount},
                {"CAsh", CashSale},
                {"Credit", CreditSale},
                {"CAshSale", CashSaleCash},
                {"CreditCard", CashSaleCard},
                {"Pattype", Type},
                {"billtype", CashCredit},
                {"Concession", Concession},
                {"STAXAMT", STaxAmt},
            } +
            billHeadFields(Head1) +
            QList<RegisterField>{{"NETAMT", NetAmt}, {"saleac", SaleAc}, {"acode", Ledger}},
        .summary = o.summary,
        .tableOrder = o.orderByBillNo,
        .billNoColumn = BillNo,
        .saleAcField = QStringLiteral("saleac"),
        .cashCreditColumn = o.splitCashCard ? int(CashCredit) : -1};
}

} // namespace

// `patientName` is printed only beside a registration number heading; otherwise it is ignored.
RegisterReport saleRegisterReport(const SaleRegisterResult &res, const SaleRegisterOptions &o,
                                  const SaleRegisterWidths &w, const QString &patientName, Connection *conn)
{
    const RegisterTable &t = res.table;
    using namespace salecol;
    const RegisterRowsLayout layout = saleRowsLayout(o);
    RegisterReport rep = registerReportRows(t, layout);
    ReportRequest &req = rep.request;
    // In the summary form each row is already a day total, so grouping by day would only repeat
    // it.
    const QString dayGroup = o.summary ? QString() : QStringLiteral("dt");
    const auto text = [&](const QString &caption, const QString &var, int width) {
        addPrnCol(req.columns, caption, var, width, printCol(false, true, dayGroup));
    };
    // `showZero` is turned off for the cash and credit columns, where a bill's amount stands in
    // one and the others would be filled with zeros.
    const auto total = [&](const QString &caption, const QString &var, int width, bool showZero = true) {
        addPrnCol(req.columns, caption, var, width, printCol(true, showZero, dayGroup));
    };
    // The identifying columns belong to single bills, so a day total gets just its date in their
    // place.
    if (o.summary) {
        text(QStringLiteral("Date"), QStringLiteral("dt"), 11);
    } else {
        text(QStringLiteral("Billno"), QStringLiteral("billno"), w.billNo);
        text(QStringLiteral("Patient Name"), QStringLiteral("name"), w.name);
        text(QStringLiteral("MRD No."), QStringLiteral("mrdno"), w.mrdNo);
        if (patientTypeShown()) text(QStringLiteral("Type"), QStringLiteral("Pattype"), w.type);
        text(QStringLiteral("User."), QStringLiteral("user"), w.user);
    }
    total(QStringLiteral("Amount Before Concession"), QStringLiteral("AMTBFRconc"), w.amtBfrConc);
    total(QStringLiteral("Concession"), QStringLiteral("concession"), w.concession);
    total(QStringLiteral("Amount"), QStringLiteral("amt"), w.amount);
    total(QStringLiteral("Tax Amt"), QStringLiteral("staxamt"), w.staxAmt);
    // The heads share one width, w.head, and are totalled like the other amounts.
    forEachBillHeadColumn(
        o.heads, conn, [&](const QString &caption, const QString &field) { total(caption, field, w.head); });
    total(QStringLiteral("Final Bill Amt"), QStringLiteral("netamt"), w.netAmt);
    // The split replaces the single cash column instead of adding to it, so no cash amount is
    // printed twice.
    if (o.splitCashCard) {
        total(QStringLiteral("Cash Sale(Cash)"), QStringLiteral("CAshSale"), w.cashSaleCash, false);
        total(QStringLiteral("Cash Sale(Credit Card)"), QStringLiteral("CreditCard"), w.cashSaleCard, false);
    } else {
        total(QStringLiteral("Cash Sale"), QStringLiteral("CAsh"), w.cashSale, false);
    }
    total(QStringLiteral("Credit Sale"), QStringLiteral("Credit"), w.creditSale, false);
    text(QStringLiteral("Ledger"), QStringLiteral("acode"), w.ledger);
    // The tax columns vary with the rates found, so they are walked by position and bound by
    // number: table column 23 prints from field "fld23".
    for (int c = t.firstGroupColumn(); c < t.columnCount(); ++c)
        total(t.column(c).heading, QStringLiteral("fld") + QString::number(c),
              groupPrintWidth(t, c, w.taxable, w.tax));

    req.headings[0] = saleRegisterTitle(o.include, o.billType, o.from, o.to);
    req.headings[1] = saleAccountHeading(o.saleAccount, conn);
    // All three conditions are needed: the patient is the chosen key, the registration number
    // identifies the patient, and one was entered. A number of blanks counts as none.
    const bool byPatient =
        o.base == RegisterPatientBase::PatientId && o.ipdLink && !o.regNo.trimmed().isEmpty();
    if (byPatient) {
        req.headings[2] = QStringLiteral("Registration No : ") + o.regNo;
        req.headings[3] = QStringLiteral("Patient Name : ") + patientName;
    }
    // This shares heading 2 with the registration number, which cannot clash because `base` holds
    // one value at a time.
    if (o.base == RegisterPatientBase::MrdNo && !o.mrdNo.trimmed().isEmpty())
        req.headings[2] = QStringLiteral("MRD No : ") + o.mrdNo;
    if (o.mrd == RegisterMrdFilter::WithMrdNo)
        req.headings[4] = QStringLiteral("Showing only those trasnactions which have MRD No.");
    if (o.mrd == RegisterMrdFilter::WithoutMrdNo)
        req.headings[4] = QStringLiteral("Showing only those trasnactions which doesnot have MRD No.");
    req.headings[5] = o.consultantCaption();

    // Put before the footers that are lined up by padding with blanks, which works only when all
    // characters are equally wide.
    const QString dos = QStringLiteral("<DOSFONT>");
    req.footers[0] = QStringLiteral("tamt(x %) means taxable amount on x%");
    // The cash and credit lines use the same widths in the same order, so their figures stand
    // under each other. Change both together.
    req.footers[1] = dos + label(QStringLiteral("Cash     -"), 10) + label(QStringLiteral("Sale "), 5) +
                     money(res.cashSale, 12) + label(QStringLiteral("  Return  "), 8) +
                     money(res.cashReturn, 15) + label(QStringLiteral("  Total   "), 10) +
                     money(res.cashNet(), 12);
    req.footers[2] = dos + label(QStringLiteral("Credit   -"), 10) + label(QStringLiteral("Sale "), 5) +
                     money(res.creditSale, 12) + label(QStringLiteral("  Return  "), 8) +
                     money(res.creditReturn, 15) + label(QStringLiteral("  Total   "), 10) +
                     money(res.creditNet(), 12);
    // The part payment label is 32 characters long against a width of 30, so it is printed whole
    // and sets its own width.
    req.footers[3] = dos + label(QStringLiteral("Recovery  "), 15) + money(res.recovery, 12) +
                     label(QStringLiteral("  Part Payment With Credit Bill "), 30) +
                     money(res.partPayment, 15);
    req.footers[4] = dos + label(QStringLiteral("Total Cash  "), 15) + money(res.cashNet(), 12);
    // Net cash adds the money received outside cash sales. With sales of 1000, returns of 100,
    // recovery of 50 and part payments of 25, Total Cash is 900 and Total NetCash is 975.
    req.footers[5] = dos + label(QStringLiteral("Total NetCash "), 15) +
                     money(res.cashNet() + res.recovery + res.partPayment, 12);
    req.wrapReport = true;
    req.showGt = true;
    req.closeRs = true;
    req.printPageNo = false;
    req.pageNo = 1;
    return rep;
}

} // namespace drav
