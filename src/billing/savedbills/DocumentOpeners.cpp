/*
 * Turns a ledger line's transaction code, with its voucher code or bill number, into a request for
 * the form that shows the document. openSourceDoc and openSourceDoc2 first test the code against a
 * fixed list, then the user's menu rights, and then branch to an opener, which in most cases fills
 * named properties and hands them to openBillForm. Where a form goes by bill number and the line
 * gives a voucher code, the number is looked up in the accounts table. Rights follow menu items:
 * for a sale or sale return found in the bill table, the item of the window it belongs to;
 * otherwise the items listed for its code.
 */
#include "billing/savedbills/DocumentOpeners.h"

#include "accounts/vouchers/JournalVoucher.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/TxCode.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Doors.h"

#include <QHash>

namespace drav {

namespace {

// Gives the first column of the first row without trailing blanks. No row and a blank value both
// come back as empty text, so callers cannot tell them apart and treat both as nothing found.
QString firstText(Connection &conn, const QString &sql, const QVariantList &params)
{
    SqlResult q = conn.run(sql, params);
    return q.next() ? rtrim(toText(q.value(0))) : QString();
}

// A bill number that is not blank wins and is passed on untrimmed, without a query. Otherwise the
// voucher code is looked up among the SA lines, so a voucher of another code with the same number
// is not taken for a sale. With both blank the answer is empty.
QString saleBillNo(const QString &voucherCode, const QString &billNo, Connection &conn)
{
    if (!billNo.trimmed().isEmpty()) return billNo;
    if (voucherCode.trimmed().isEmpty()) return {};
    return firstText(conn, QStringLiteral("SELECT billno FROM accounts WHERE vcode = ? AND tc = ?"),
                     {rtrim(voucherCode), QStringLiteral("SA")});
}

// The property names go into the request exactly as spelled here, capitals included (LASTSERIES
// beside billno), so a key must match what the receiving form reads.
BillFormRequest request(const QString &form, std::initializer_list<std::pair<QString, QVariant>> props)
{
    BillFormRequest r{form, {}};
    for (const auto &[key, value] : props)
        r.properties.insert(key, value);
    return r;
}

// The column name is joined into the SQL because a placeholder can stand for a value but not for a
// column; the ledger code is bound. After trimming and upper-casing, "y " counts as yes, while a
// blank flag or an unknown ledger gives no.
bool clientFlag(const QString &code, const QString &column, Connection *conn)
{
    // The column comes from this file only, never from the caller.
    return firstText(connOrMain(conn),
                     QStringLiteral("SELECT ") + column + QStringLiteral(" FROM client WHERE code = ?"),
                     {rtrim(code)})
               .trimmed()
               .toUpper() == QLatin1String("Y");
}

// The cash and bank voucher form; a code of blanks is still a code (it is not trimmed).
Outcome openVoucherForm(const QString &form, const QString &kind, const QString &voucherCode)
{
    // The kind is sent even without a voucher code; vno and fromledger are added together, so a
    // request without a code names no voucher and does not claim to come from the ledger.
    BillFormRequest r{form, {{QStringLiteral("vtyp"), kind}}};
    if (!voucherCode.isEmpty()) {
        r.properties.insert(QStringLiteral("vno"), voucherCode);
        r.properties.insert(QStringLiteral("fromledger"), true);
    }
    return openBillForm(r);
}

// openSourceDoc calls this with a voucher code and an empty bill number, openSourceDoc2 with the
// bill number in both places; billNoForOpener settles what goes into bno. Both send the
// transaction code as the form type too.
Outcome openProduction(const QString &tc, const QString &formType, const QString &voucherCode,
                       bool fromLedger, const QString &billNo)
{
    return openBillForm(request(kProductionForm, {{"tc", tc},
                                                  {"ftype", formType},
                                                  {"fromledger", fromLedger},
                                                  {"chkrec", true},
                                                  {"bno", billNoForOpener(voucherCode, billNo)}}));
}

// The forms behind this one name differ in the property that carries the number, so the caller
// names it: "bno" for CHALSALE, "billno" for CHALRECV and CONSSALE. A number of blanks is sent as
// empty text.
Outcome openOtherBill(const QString &formType, const QString &billNo, const QString &key)
{
    return openBillForm(request(kOtherBillsForm, {{"fromledger", true},
                                                  {"ftype", formType},
                                                  {"chkrec", true},
                                                  {key, billNo.trimmed().isEmpty() ? QString() : billNo}}));
}

// The form's vno takes the bill number found on the voucher's accounts line, not the voucher code
// itself. The code is part of the lookup, so a debit note and a credit note sharing a voucher code
// stay apart.
Outcome openDrCrNote(const QString &tc, const QString &voucherCode)
{
    QString billNo;
    if (!voucherCode.trimmed().isEmpty())
        billNo = firstText(connOrMain(nullptr),
                           QStringLiteral("SELECT billno FROM accounts WHERE tc = ? AND vcode = ?"),
                           {tc, rtrim(voucherCode)});
    BillFormRequest r = request(kDrCrNoteForm, {{"fromledger", true}, {"tc", tc}});
    // With no number found, vno is left out altogether and two empty party properties are sent in
    // its place; the form is still asked for.
    if (billNo.trimmed().isEmpty()) {
        r.properties.insert(QStringLiteral("showacode"), QString());
        r.properties.insert(QStringLiteral("showsupplcode"), QString());
    } else {
        r.properties.insert(QStringLiteral("vno"), billNo);
    }
    return openBillForm(r);
}

// The menu items (by name, as the menu rights store them) that open each kind of document; a user may see
// the kind through either.
const QHash<QString, QStringList> &viewItems()
{
    // Keys are matched exactly. A code left out of this table is open to every user, because
    // mayViewDocuments passes codes without an entry, as it does now for CS or FR; adding an entry
    // therefore takes the right away from users whose menu hides the items.
    static const QHash<QString, QStringList> items = {
        {QStringLiteral("SA"), {QStringLiteral("mnusale"), QStringLiteral("mnucrdsal")}},
        {QStringLiteral("SR"), {QStringLiteral("mnuSaleReturn"), QStringLiteral("mnucreditsalereturn")}},
        {QStringLiteral("PU"), {QStringLiteral("mnupurchase")}},
        {QStringLiteral("PR"), {QStringLiteral("mnupurchasereturn")}},
        {QStringLiteral("JV"), {QStringLiteral("mnuvouchers")}},
        {QStringLiteral("CR"), {QStringLiteral("mnucash")}},
        {QStringLiteral("CP"), {QStringLiteral("mnucash")}},
        {QStringLiteral("BR"), {QStringLiteral("mnubank")}},
        {QStringLiteral("BP"), {QStringLiteral("mnubank")}},
        {QStringLiteral("DN"), {QStringLiteral("mnuvouchers")}},
        {QStringLiteral("CN"), {QStringLiteral("mnuvouchers")}},
    };
    return items;
}

// The menu item of the window a sale or sale return bill opens in: the cash one's for a cash bill (its own
// Cash or Credit choice where it keeps one, else the cash ledger as its party), the credit one's otherwise.
// Empty for another code and for a bill not found.
QString saleWindowItem(TxCode tc, const QString &billNo, Connection &conn)
{
    const bool sale = tc == TxCode::Sale;
    // An empty answer is no refusal: it sends mayViewBill back to the check by code alone.
    if ((!sale && tc != TxCode::SaleReturn) || billNo.trimmed().isEmpty()) return {};
    SqlResult q = conn.run(QStringLiteral("SELECT billtype, acode FROM bill WHERE billno = ? AND tc = ?"),
                           {billNo.trimmed(), txCodeText(tc)});
    if (!q.next()) return {};
    const QString type = rtrim(toText(q.value(0))).toUpper();
    // The bill's own type decides first: "c" is cash whatever the party, and "R" is credit even
    // when the party is CASH. Any other type, blank included, falls to the party, so a blank type
    // with party "cash" is a cash bill.
    const bool cash = type == QLatin1String("C") ||
                      (type != QLatin1String("R") &&
                       rtrim(toText(q.value(1))).compare(QLatin1String("CASH"), Qt::CaseInsensitive) == 0);
    if (sale) return cash ? QStringLiteral("mnusale") : QStringLiteral("mnucrdsal");
    return cash ? QStringLiteral("mnuSaleReturn") : QStringLiteral("mnucreditsalereturn");
}

// No value means the user may go on. A code that txCodeFrom knows is judged by the bill itself,
// other text by the code alone. An empty bill number is allowed and makes a sale pass with either
// of its two menu items.
std::optional<Outcome> viewRefusal(const QString &tc, const QString &billNo)
{
    const std::optional<TxCode> code = txCodeFrom(tc);
    if (code ? mayViewBill(mainConn(), *code, billNo) : mayViewDocuments(tc)) return std::nullopt;
    return Outcome::refused(menuRightRefusal(), MsgIcon::Exclamation);
}

// A known code the user may see is handled (done) whether or not its form could open; what the opener
// answered is for the caller to show.
Outcome handled(const Outcome &opened)
{
    Outcome o = opened;
    o.done = true;
    return o;
}

} // namespace

// The bill number is resolved while the request is built, so this can query the database although
// it opens nothing.
BillFormRequest saleBillRequest(const QString &voucherCode, bool fromLedger, const QString &billNo,
                                const QString &lastSeries, Connection *conn)
{
    return request(kSaleBillForm, {{"ftype", QStringLiteral("SALE")},
                                   {"tc", QStringLiteral("SA")},
                                   {"fromledger", fromLedger},
                                   {"chkrec", true},
                                   {"billno", saleBillNo(voucherCode, billNo, connOrMain(conn))},
                                   {"LASTSERIES", lastSeries}});
}

BillFormRequest saleBillFormRequest(const QString &voucherCode, bool fromLedger, const QString &billNo,
                                    const QString &lastSeries, const QString &typeOfSale,
                                    const QString &lastSavedBillNo, Connection *conn)
{
    // One connection serves both the setting and the bill lookup, so the choice of form and the
    // number come from the same database.
    Connection &c = connOrMain(conn);
    const bool twin = settingOnFrom(c, QStringLiteral("sysCrBlNew")) &&
                      typeOfSale.trimmed().toUpper() == QLatin1String("CREDIT");
    // Both forms get the same properties; the choice changes the form name alone. A property added
    // for one reaches the other too.
    return request(twin ? kSaleBillNewForm : kSaleBillForm, {{"ftype", QStringLiteral("SALE")},
                                                             {"tc", QStringLiteral("SA")},
                                                             {"typeofsale", typeOfSale},
                                                             {"fromledger", fromLedger},
                                                             {"chkrec", true},
                                                             {"billno", saleBillNo(voucherCode, billNo, c)},
                                                             {"LASTSERIES", lastSeries},
                                                             {"lastsavedbillno", lastSavedBillNo}});
}

bool regMonthPicker()
{
    return true;
}

Outcome openSaleBill(const QString &voucherCode, bool fromLedger, const QString &billNo,
                     const QString &lastSeries)
{
    return openBillForm(saleBillRequest(voucherCode, fromLedger, billNo, lastSeries));
}

Outcome openSaleBillForm(const QString &voucherCode, bool fromLedger, const QString &billNo,
                         const QString &lastSeries, const QString &typeOfSale, const QString &lastSavedBillNo)
{
    if (!regMonthPicker()) return {};
    return openBillForm(
        saleBillFormRequest(voucherCode, fromLedger, billNo, lastSeries, typeOfSale, lastSavedBillNo));
}

QStringList documentViewItems(const QString &tc)
{
    return viewItems().value(tc);
}

bool mayViewDocuments(const QString &tc, Connection *conn)
{
    const auto it = viewItems().constFind(tc);
    // Managers and codes without an entry are answered here, before a connection is resolved or a
    // right is read.
    if (it == viewItems().constEnd() || isManager(app().userLevel)) return true;
    Connection &c = connOrMain(conn);
    for (const QString &item : it.value())
        if (mayUseMenuItem(c, app().userName, app().userLevel, item)) return true;
    return false;
}

// Stricter than the check by code: a user allowed mnusale but not mnucrdsal passes
// mayViewDocuments for SA, yet is refused here for a credit sale. The bill is read first to learn
// which item counts, except for managers, who need no query.
bool mayViewBill(Connection &c, TxCode tc, const QString &billNo)
{
    if (isManager(app().userLevel)) return true;
    const QString item = saleWindowItem(tc, billNo, c);
    const QString code = txCodeText(tc);
    if (item.isEmpty()) return mayViewDocuments(code, &c);
    return mayUseMenuItem(c, app().userName, app().userLevel, item);
}

namespace {

// Each form the ledger lines open is a door of its own ("bill form <name>").
bool declareBillFormDoor(const QString &form)
{
    // The check captures the form name by copy, as it may run after the caller's reference is
    // gone. It asks for the opener when it runs, so one installed after this declaration still
    // counts.
    return declareDoor(("bill form " + form).toLatin1().constData(),
                       [form] { return hasBillFormOpener(form); });
}

// Runs while the program's statics are set up, for the sake of the declarations and not the value.
// The chain goes from left to right and would stop at the first declaration that answers false,
// leaving the later forms undeclared.
[[maybe_unused]] const bool kBillFormDoors =
    declareBillFormDoor(kSaleBillForm) && declareBillFormDoor(kSaleBillNewForm) &&
    declareBillFormDoor(kIpdBillForm) && declareBillFormDoor(kPurchaseBillForm) &&
    declareBillFormDoor(kCashBankVoucherForm) && declareBillFormDoor(kDrCrNoteForm) &&
    declareBillFormDoor(kOtherBillsForm) && declareBillFormDoor(kProductionForm) &&
    declareBillFormDoor(kChitAuctionForm) && declareBillFormDoor(kConsigneeForm);

} // namespace

Outcome openSourceDoc(const QString &tc, const QString &voucherCode)
{
    // This list decides what counts as a known code, and the branches below decide the form. A
    // code added here without a branch of its own falls through to the last return and opens the
    // consignee form.
    static const QStringList known = {"JV", "SA", "CR", "CP", "BR", "BP", "CC", "CA", "CI", "PU",
                                      "SR", "PR", "DN", "CN", "FR", "FI", "IA", "JR", "CE"};
    // Codes are compared exactly: "sa" or "SA " is no code of ours.
    if (!known.contains(tc)) return {};
    // Read for the rights check, which needs the bill to tell a cash sale from a credit one. The
    // openers below are still given the voucher code. A blank voucher code skips the query and
    // leaves the check to the code alone.
    const QString billNo =
        voucherCode.trimmed().isEmpty()
            ? QString()
            : firstText(connOrMain(nullptr),
                        QStringLiteral("SELECT billno FROM accounts WHERE vcode = ? AND tc = ?"),
                        {rtrim(voucherCode), tc});
    // Returned as it is: passing it through handled would mark the refusal as done.
    if (std::optional<Outcome> refused = viewRefusal(tc, billNo)) return *refused;
    const QString &k = voucherCode;
    // A journal opens through openVoucher and not through a form request, so its done outcome is
    // made here.
    if (txCodeOf(tc) == TxCode::Journal) {
        openVoucher(k);
        return Outcome{true};
    }
    // The bill number is left empty on purpose of the lookup: saleBillNo then finds it from the
    // voucher code.
    if (txCodeOf(tc) == TxCode::Sale) return handled(openSaleBill(k, true, {}, {}));
    // Receipts and payments share one form and one kind; CASH or BANK is what sets this branch
    // apart from the next, and the direction is not sent.
    if (isTxCode(tc, {TxCode::CashReceipt, TxCode::CashPayment}))
        return handled(openVoucherForm(kCashBankVoucherForm, QStringLiteral("CASH"), k));
    if (isTxCode(tc, {TxCode::BankReceipt, TxCode::BankPayment}))
        return handled(openVoucherForm(kCashBankVoucherForm, QStringLiteral("BANK"), k));
    if (isTxCode(tc, {TxCode::ChitCC, TxCode::ChitCA, TxCode::ChitCI}))
        return handled(openBillForm(request(kChitAuctionForm, {{"vcode", k}, {"fromledger", true}})));
    if (txCodeOf(tc) == TxCode::Purchase)
        return handled(openBillForm(request(kPurchaseBillForm, {{"ftype", QStringLiteral("PURC")},
                                                                {"fromledger", true},
                                                                {"LASTSERIES", QString()},
                                                                {"billno", billNoForOpener(k, {})},
                                                                {"chkrec", true}})));
    if (txCodeOf(tc) == TxCode::SaleReturn)
        return handled(openSaleReturnForm(k, false, {}, QStringLiteral("CASH")));
    if (txCodeOf(tc) == TxCode::PurchaseReturn) return handled(openPurcReturnForm(k, true, {}));
    if (isTxCode(tc, {TxCode::DebitNote, TxCode::CreditNote})) return handled(openDrCrNote(tc, k));
    if (isTxCode(tc, {TxCode::FactoryReceipt, TxCode::IssueAssembly}))
        return handled(openProduction(tc, tc, k, true, {}));
    if (isTxCode(tc, {TxCode::FactoryIssue, TxCode::JobWorkReceipt}))
        return handled(openProduction(tc, tc, k, true, {}));
    return handled(openBillForm(request(kConsigneeForm, {{"vcode", k}})));
}

Outcome openSourceDoc2(const QString &tc, const QString &billNo)
{
    // A list of its own, narrower on vouchers and wider on bills: JV or CR, which openSourceDoc
    // opens, give the default outcome here, while CS, CG and OS are opened here and not there.
    static const QStringList known = {"SA", "PU", "SR", "PR", "CS", "CG", "OS", "FR", "FI", "IA", "JR"};
    if (!known.contains(tc)) return {};
    // The caller already has the bill number, so the rights check needs no lookup in accounts
    // first.
    if (std::optional<Outcome> refused = viewRefusal(tc, billNo)) return *refused;
    const QString &b = billNo;
    // In this function the bill number also fills the place where openSourceDoc passes a voucher
    // code, here and in the return, purchase and production branches.
    if (txCodeOf(tc) == TxCode::Sale) return handled(openSaleBillOfVoucher(b, b, {}));
    if (txCodeOf(tc) == TxCode::Purchase)
        return handled(openBillForm(request(kPurchaseBillForm, {{"ftype", QStringLiteral("PURC")},
                                                                {"fromledger", true},
                                                                {"LASTSERIES", QString()},
                                                                {"billno", billNoForOpener(b, b)},
                                                                {"chkrec", true}})));
    if (txCodeOf(tc) == TxCode::SaleReturn) return handled(openSaleRetOfVoucher(b, b));
    if (txCodeOf(tc) == TxCode::PurchaseReturn) return handled(openPurcReturnForm(b, true, b));
    if (txCodeOf(tc) == TxCode::ChallanSale)
        return handled(openOtherBill(QStringLiteral("CHALSALE"), b, QStringLiteral("bno")));
    if (txCodeOf(tc) == TxCode::ChallanGot)
        return handled(openOtherBill(QStringLiteral("CHALRECV"), b, QStringLiteral("billno")));
    if (txCodeOf(tc) == TxCode::ConsignmentSale)
        return handled(openOtherBill(QStringLiteral("CONSSALE"), b, QStringLiteral("billno")));
    // What no branch above has taken, such as FR or JR, goes to the production form, so a code
    // added to the list needs its branch before this line.
    return handled(openProduction(tc, tc, b, true, b));
}

bool isAskCons(const QString &ledgerCode, Connection *conn)
{
    return clientFlag(ledgerCode, QStringLiteral("ASKCONS"), conn);
}

} // namespace drav
