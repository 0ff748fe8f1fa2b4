/*
 * Turns a voucher or bill number into a request for a bill form and hands it to whatever opener
 * that form has installed. The openers sit in one table shared by the whole process, keyed by the
 * form's name without regard to case or outer blanks. The request builders only read the database
 * and fill in the form's properties; the open functions build a request and pass it to
 * openBillForm. A form must therefore have installed its opener before a request for it can
 * succeed.
 */
#include "billing/savedbills/ReturnOpeners.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"

#include <QHash>

namespace drav {

namespace {

// Built on first use, so an opener can be installed at any point of the start-up without depending
// on the order in which globals are initialised.
QHash<QString, BillFormOpener> &openers()
{
    static QHash<QString, BillFormOpener> table;
    return table;
}

// Installing, removing and looking up all go through this key, so "DravBills" and " dravbills "
// name the same form.
QString formKey(const QString &form)
{
    return form.trimmed().toLower();
}

// Words for the message shown when a form has no opener; a name that is not one of the three known
// forms is shown as it was given.
QString formDescription(const QString &form)
{
    if (formKey(form) == formKey(kSaleBillForm)) return QStringLiteral("sale bill form");
    if (formKey(form) == formKey(kIpdBillForm)) return QStringLiteral("indoor-patient issue form");
    if (formKey(form) == formKey(kPurchaseBillForm)) return QStringLiteral("purchase bill form");
    return QStringLiteral("form ") + form;
}

// The first stored value of a one-column query; empty when there is no row or the value is null.
QString firstText(Connection &conn, const QString &sql, const QVariantList &params)
{
    SqlResult q = conn.run(sql, params);
    return q.next() ? rtrim(toText(q.value(0))) : QString();
}

// True when the sale bill or return `billNo` of code `tc` belongs to an admitted patient: its HospSale is
// `mark` and its code is the one sought, both read blind to case and surrounding blanks.
bool isPatientBill(Connection &conn, const QString &billNo, const QString &tc, const QString &mark)
{
    SqlResult q = conn.run(QStringLiteral("SELECT HospSale, tc FROM bill WHERE billno = ? AND tc = ?"),
                           {rtrim(billNo), tc});
    if (!q.next()) return false;
    return toText(q.value(0)).trimmed().toUpper() == mark && toText(q.value(1)).trimmed().toUpper() == tc;
}

} // namespace

// Installing again under the same name replaces the earlier opener.
void installBillFormOpener(const QString &form, BillFormOpener opener)
{
    if (opener)
        openers().insert(formKey(form), std::move(opener));
    else
        openers().remove(formKey(form));
}

bool hasBillFormOpener(const QString &form)
{
    return openers().contains(formKey(form));
}

QStringList billFormOpeners()
{
    // The hash gives its keys in no fixed order; sorting makes the answer repeatable.
    QStringList names = openers().keys();
    names.sort();
    return names;
}

Outcome openBillForm(const BillFormRequest &request)
{
    const auto it = openers().constFind(formKey(request.form));
    if (it == openers().constEnd())
        return Outcome::refused(QStringLiteral("The %1 is not available yet, so the bill cannot be opened.")
                                    .arg(formDescription(request.form)),
                                MsgIcon::Information);
    // A copy: the opener may install or remove openers while it runs.
    const BillFormOpener opener = it.value();
    // The opener returns nothing, so the success below says only that the request was handed over,
    // not what the form did with it. An exception thrown by the opener passes through to the
    // caller.
    opener(request);
    return Outcome{true};
}

QString billNoForOpener(const QString &voucherCode, const QString &billNo, Connection *conn)
{
    // A bill number that was given wins, and the voucher is not looked up at all. With both blank
    // the answer is empty, also without a query.
    if (!billNo.trimmed().isEmpty()) return billNo;
    if (voucherCode.trimmed().isEmpty()) return {};
    return firstText(connOrMain(conn), QStringLiteral("SELECT billno FROM accounts WHERE vcode = ?"),
                     {rtrim(voucherCode)});
}

// Stays with the sale bill form whatever patient the bill belongs to; the check for an admitted
// patient is made only in the two requests that start from a voucher's own bill.
BillFormRequest saleReturnRequest(const QString &voucherCode, bool fromLedger, const QString &billNo,
                                  const QString &typeOfSale, Connection *conn)
{
    return {kSaleBillForm,
            {{QStringLiteral("ftype"), QStringLiteral("SALERETU")},
             {QStringLiteral("tc"), QStringLiteral("SR")},
             {QStringLiteral("fromledger"), fromLedger},
             {QStringLiteral("typeofsale"), typeOfSale},
             {QStringLiteral("chkrec"), true},
             {QStringLiteral("billno"), billNoForOpener(voucherCode, billNo, conn)},
             {QStringLiteral("LASTSERIES"), QString()}}};
}

// Same pattern as the sale return, with the purchase codes and without the type of sale or the
// last series.
BillFormRequest purcReturnRequest(const QString &voucherCode, bool fromLedger, const QString &billNo,
                                  Connection *conn)
{
    return {kPurchaseBillForm,
            {{QStringLiteral("ftype"), QStringLiteral("PURCRETU")},
             {QStringLiteral("tc"), QStringLiteral("PR")},
             {QStringLiteral("fromledger"), fromLedger},
             {QStringLiteral("chkrec"), true},
             {QStringLiteral("billno"), billNoForOpener(voucherCode, billNo, conn)}}};
}

BillFormRequest saleBillOfVoucherRequest(const QString &voucherCode, const QString &billNo,
                                         const QString &lastSeries, Connection *conn)
{
    // Settled once, so that the voucher lookup and the patient check read through the same
    // connection.
    Connection &c = connOrMain(conn);
    const QString no = billNoForOpener(voucherCode, billNo, &c);
    const QString sa = QStringLiteral("SA");
    BillFormRequest r{kSaleBillForm,
                      {{QStringLiteral("ftype"), QStringLiteral("SALE")},
                       {QStringLiteral("tc"), sa},
                       {QStringLiteral("chkrec"), true},
                       {QStringLiteral("billno"), no}}};
    // For a blank bill number with a voucher whose line names bill 101, this reads bill 101 of
    // code SA; a HospSale of " s" counts as "S" and switches the request to the indoor form. A
    // bill that is not found keeps the sale bill form.
    if (isPatientBill(c, no, sa, QStringLiteral("S"))) {
        r.form = kIpdBillForm;
        r.properties.insert(QStringLiteral("HospSale"), QStringLiteral("S"));
        // Set only for the indoor form; the sale bill form keeps its own default.
        r.properties.insert(QStringLiteral("LASTSERIES"), lastSeries);
    }
    return r;
}

BillFormRequest saleRetOfVoucherRequest(const QString &voucherCode, const QString &billNo, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString no = billNoForOpener(voucherCode, billNo, &c);
    const QString sr = QStringLiteral("SR");
    BillFormRequest r{kSaleBillForm,
                      {{QStringLiteral("ftype"), QStringLiteral("SALERETU")},
                       {QStringLiteral("tc"), sr},
                       {QStringLiteral("chkrec"), true},
                       {QStringLiteral("billno"), no}}};
    // Returns carry the mark "R" where issues carry "S", so the code and the mark must be changed
    // together.
    if (isPatientBill(c, no, sr, QStringLiteral("R"))) {
        r.form = kIpdBillForm;
        r.properties.insert(QStringLiteral("HospSale"), QStringLiteral("R"));
        // Unlike the issue request, which passes on the caller's series, a return hands over an
        // empty one.
        r.properties.insert(QStringLiteral("LASTSERIES"), QString());
    }
    return r;
}

Outcome openSaleReturnForm(const QString &voucherCode, bool fromLedger, const QString &billNo,
                           const QString &typeOfSale)
{
    // No connection is passed, so connOrMain chooses it. The request is built before the opener is
    // looked up, so any needed read takes place even when the form has none.
    return openBillForm(saleReturnRequest(voucherCode, fromLedger, billNo, typeOfSale));
}

Outcome openPurcReturnForm(const QString &voucherCode, bool fromLedger, const QString &billNo)
{
    return openBillForm(purcReturnRequest(voucherCode, fromLedger, billNo));
}

Outcome openSaleBillOfVoucher(const QString &voucherCode, const QString &billNo, const QString &lastSeries)
{
    // May open either the sale bill form or the indoor one, so both need an opener for every sale
    // voucher to open.
    return openBillForm(saleBillOfVoucherRequest(voucherCode, billNo, lastSeries));
}

Outcome openSaleRetOfVoucher(const QString &voucherCode, const QString &billNo)
{
    return openBillForm(saleRetOfVoucherRequest(voucherCode, billNo));
}

} // namespace drav
