// Loading a saved purchase bill into the form, its lock, Edit and the existing-bill question of the number
// box.
#include "billing/operations/BillNumber.h"
#include "billing/operations/SaleBillCommands.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/rights/Rights.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Prepare.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "purchase/forms/PurchaseSaveAsking.h"
#include "purchase/save/PurchaseBillSave.h"
#include "purchase/save/PurchaseStockChecks.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/formstate/TypedEdits.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>

namespace drav {

namespace {

QString text(const QVariant &v)
{
    return toText(v);
}

// A column of the current row by name (any case); null when the statement has no such column.
QVariant field(const SqlResult &r, const char *name)
{
    const int i = r.record().indexOf(QString::fromLatin1(name));
    return i < 0 ? QVariant() : r.value(i);
}

QString numberText(const QVariant &v)
{
    return plainNumber(toNumber(v));
}

// A stored date that is no date (null or the 01/Jan/1900 placeholder).
bool noDate(const QDateTime &d)
{
    return !d.isValid() || d.date() <= QDate(1900, 1, 2);
}

// The stored item row as the save wrote it, so that what the grid has no column for is saved back unchanged.
BillItemRow storedRow(const SqlResult &r)
{
    const auto str = [&r](const char *n) { return toText(field(r, n)).trimmed(); };
    const auto num = [&r](const char *n) { return toNumber(field(r, n)); };
    const auto date = [&r](const char *n) {
        const QDateTime d = toDateTime(field(r, n));
        return noDate(d) ? QDateTime() : d;
    };
    BillItemRow i;
    i.icode = str("icode");
    i.desc = str("desc");
    i.batchNo = str("codefld1");
    i.qty = num("qty");
    i.freeQty = num("freeitemqty");
    i.rate = num("rate");
    i.amt = num("amt");
    i.disc = num("disc");
    i.discPercent = num("discp");
    i.addPercent = num("addp");
    i.taxPercent = num("taxp");
    i.mrp = num("mrp");
    i.saleac = str("saleac");
    i.amtAfterTax = num("amtaftertax");
    i.purPack = num("purpack");
    i.expiryDate = date("expdt");
    i.manufactureDate = date("manufactdt");
    i.freeWith = str("freewith");
    i.isFree = str("isfree").toUpper() == QLatin1String("Y");
    i.packing = num("packing");
    i.rpack = num("rpack");
    i.challanNo = str("chlno");
    i.orderNo = str("orderno");
    i.qtyPerPack = num("qtyperpack");
    i.packType = str("typepack");
    i.purchaseBillNo = str("purcbillno");
    i.companyCode = str("company");
    return i;
}

} // namespace

bool PurchaseBillForm::billLocked(const QDate &billDate)
{
    if (allPreviousLocked()) return true;
    const int days = int(toNumber(settingText(QStringLiteral("sylklstnody"))));
    if (days < 0) return false;
    return days < std::abs(billDate.daysTo(QDate::currentDate()));
}

std::optional<QDateTime> PurchaseBillForm::stampFor(const QString &no) const
{
    if (no.trimmed().compare(m_loadedNo, Qt::CaseInsensitive) != 0) return std::nullopt;
    return m_loadedStamp;
}

bool PurchaseBillForm::loadBill(const QString &billNo)
{
    Connection &conn = connOrMain(nullptr);
    SqlResult b =
        conn.run(QStringLiteral("select * from bill where billno = ? and tc = ?"), {billNo, m_type.tc});
    if (!b.next()) return false;
    startNewBill();
    m_entryMode = false;
    m_addMode = false;
    m_billNo->setText(billNo);
    const auto col = [&b](const char *name) { return field(b, name); };
    const auto put = [this](const char *name, const QString &value) {
        if (auto *e = findChild<QLineEdit *>(QString::fromLatin1(name))) e->setText(value);
    };
    const auto putDate = [this](const char *name, const QVariant &v) {
        if (auto *d = findChild<DateBox *>(QString::fromLatin1(name))) {
            const QDateTime dt = toDateTime(v);
            if (dt.isValid()) d->setValue(dt);
        }
    };
    m_loadedStamp = toDateTime(col("lastmod"), QDateTime());
    m_loadedNo = billNo.trimmed();
    m_vendorName->setText(text(col("name")));
    m_vendorCode->setText(text(col("acode")).trimmed());
    m_date->setValue(toDateTime(col("date")));
    m_partyBillNo->setText(text(col("pbillno")).trimmed());
    m_account->setText(text(col("saleac")).trimmed());
    put("tpurcbillno", text(col("purcbill")).trimmed());
    put("tgirno", text(col("girno")));
    putDate("tgdate", col("girdate"));
    put("tvehicle", text(col("vehicleno")));
    put("ttransport", text(col("transport")));
    put("tpvtmark", text(col("pvtmark")));
    put("twt", text(col("wt")));
    put("tmcode", text(col("pmcode")).trimmed());
    put("tpartytype", text(col("ptype")).trimmed());
    put("tpinvno", text(col("pinvno")).trimmed());
    putDate("tmdate", col("tmdate"));
    put("tpqty", numberText(col("pqty")));
    put("texrate", numberText(col("pdutyrt")));
    put("texduty", purchaseAmountText(toNumber(col("pexduty"))));
    put("trgentno", text(col("prg23dent")));
    put("tdescr", text(col("pdesc")).trimmed());
    put("ttariff", text(col("ptarriff")).trimmed());
    put("texdutyamt", purchaseAmountText(toNumber(col("exduty"))));
    put("texdutyrate", numberText(col("exdutyrt")));
    // "Excise duty on" comes back with the rest of the bill.
    put("texdutyon", text(col("exdutyut")).trimmed());
    put("teducessamt", purchaseAmountText(toNumber(col("educess"))));
    put("teducessrate", numberText(col("educessrt")));
    m_taxCategory->setText(text(col("taxhead")).trimmed());
    const QString form = text(col("form")).trimmed();
    if (!form.isEmpty()) {
        if (m_againstForm->findText(form) < 0) m_againstForm->addItem(form);
        m_againstForm->setCurrentText(form);
    }
    m_taxPercent->setText(numberText(col("staxp")));
    m_bill->setTaxPercent(toNumber(col("staxp")));
    m_bill->setExcise(toNumber(col("exduty")), toNumber(col("educess")));
    put("tchallan", text(col("challanno")).trimmed());
    put("torder", text(col("orderno")).trimmed());
    put("TXTSUPPLNAME", text(col("supplname")).trimmed());
    put("TXTADD1", text(col("add1")).trimmed());
    put("TXTADD2", text(col("add2")).trimmed());
    put("TXTADD3", text(col("add3")).trimmed());
    put("TXTDESP", text(col("despthru")).trimmed());
    put("TXTDEST", text(col("destination")).trimmed());
    put("taccess", numberText(col("paccesse")));
    put("tdutyut", numberText(col("pdutyut")));
    put("trg32d", text(col("prg23d")).trimmed());
    put("tiden", text(col("pident")).trimmed());
    put("zqmanCessRate", numberText(col("pcessrate")));
    put("zqManCessAmt", purchaseAmountText(toNumber(col("pcessamt"))));
    // Columns without a box of their own come back on the save as they were loaded.
    const auto keptDate = [&col](const char *name) {
        const QDateTime d = toDateTime(col(name));
        return noDate(d) ? QDate() : d.date();
    };
    PurchaseExtras &k = m_keptExtras;
    k.challanNo = text(col("challanno")).trimmed();
    k.challanDate = keptDate("challandate");
    k.orderNo = text(col("orderno")).trimmed();
    k.orderDate = keptDate("orderdate");
    for (const auto &[name, date] : {std::pair{"tchdate", k.challanDate}, std::pair{"todate", k.orderDate}})
        if (auto *box = findChild<DateBox *>(QString::fromLatin1(name)); box && date.isValid())
            box->setValue(date);
    k.dutyPerUnit = toNumber(col("pdutyut"));
    k.assessable = toNumber(col("paccesse"));
    k.rg23d = text(col("prg23d")).trimmed();
    k.identMarks = text(col("pident")).trimmed();
    k.cessRate = toNumber(col("pcessrate"));
    k.cessAmount = toNumber(col("pcessamt"));
    k.supplierName = text(col("supplname")).trimmed();
    k.address1 = text(col("add1")).trimmed();
    k.address2 = text(col("add2")).trimmed();
    k.address3 = text(col("add3")).trimmed();
    k.despatch = text(col("despthru")).trimmed();
    k.destination = text(col("destination")).trimmed();
    m_narration = text(col("billdesc"));
    m_comment = text(col("billcomm"));
    m_mark = text(col("actv")).trimmed();
    m_voucherType = text(col("vchrtype")).trimmed();
    (text(col("billtype")).trimmed().toUpper() == QLatin1String("C") ? m_cash : m_credit)->setChecked(true);

    // Item rows, in their order; rows of an item no longer in the master are kept.
    QHash<QString, QString> keys;
    for (const BillGridColumn &c : m_bill->columns().items())
        keys.insert(c.fieldName.toLower(), c.fieldName);
    const bool monthYear = monthYearExpiry();
    SqlResult r =
        conn.run(QStringLiteral("select billtr.*, item.barcode as itembarcode from billtr left join item on "
                                "item.code = billtr.icode where billtr.billno = ? and billtr.tc = ? order "
                                "by billtr.sno"),
                 {billNo, m_type.tc});
    const bool barcode = m_settings.barcodeEntry && keys.contains(QStringLiteral("barcode"));
    while (r.next()) {
        const int row = m_grid->rows() - 1;
        const QSqlRecord rec = r.record();
        for (int i = 0; i < rec.count(); ++i) {
            const QString key = keys.value(rec.fieldName(i).toLower());
            if (key.isEmpty()) continue;
            const QVariant v = r.value(i);
            const QString upper = key.toUpper();
            if (upper == QLatin1String("EXPDT") || upper == QLatin1String("MANUFACTDT")) {
                const QDateTime d = toDateTime(v);
                m_bill->setText(row, key,
                                noDate(d) ? QString()
                                          : fmtDate(d.date(), monthYear ? QStringLiteral("MMM/yyyy")
                                                                        : QStringLiteral("dd/MMM/yyyy")));
            } else {
                m_bill->setText(row, key, v.isNull() ? QString() : toText(v).trimmed());
            }
        }
        if (barcode)
            m_bill->setText(row, keys.value(QStringLiteral("barcode")), text(field(r, "itembarcode")));
        // The stored quantity holds the free one; the grid shows them apart.
        const double free = toNumber(field(r, "freeitemqty"));
        if (free != 0 && m_bill->hasColumn(QStringLiteral("FreeItemQty"))) {
            m_bill->setText(row, QStringLiteral("FreeItemQty"), plainNumber(free));
            m_bill->setText(row, QStringLiteral("qty"), plainNumber(toNumber(field(r, "qty")) - free));
        }
        if (text(field(r, "isfree")).trimmed().toUpper() == QLatin1String("Y"))
            m_bill->setRowState(row, PurchaseRowState::Free);
        // What the grid has no column for stays as stored; the grid's cells are copied over it.
        m_bill->tidyRates(row);
        m_bill->lineOf(row).item = storedRow(r);
        m_bill->updateLine(row);
        paintRow(row);
        m_grid->insertRowAt(-1);
    }

    // Stored head values.
    SqlResult h =
        conn.run(QStringLiteral("select * from billhd where billno = ? and tc = ?"), {billNo, m_type.tc});
    while (h.next()) {
        const QString code = text(field(h, "hcode")).trimmed().toUpper();
        TotalsHead *head = m_bill->totals().head(code);
        if (!head) continue;
        const QString value = text(field(h, "value"));
        if (head->type != QLatin1String("N") || toNumber(value) != 0)
            head->drCr = text(field(h, "drcr")).trimmed();
        const HeadBoxes boxes = m_headBoxes.value(head->code);
        if (head->type == QLatin1String("N")) {
            head->amount = toNumber(value);
            if (boxes.value) boxes.value->setText(purchaseAmountText(head->amount));
        } else if (boxes.text) {
            boxes.text->setText(value.trimmed());
        }
        if (head->percent) {
            head->percentValue = toNumber(field(h, "amtp"));
            if (boxes.percent) boxes.percent->setValue(head->percentValue);
        }
    }

    m_loadedChallans.clear();
    SqlResult ch =
        conn.run(QStringLiteral("select billno from bill where tc = 'PC' and ourbillno = ? order by billno"),
                 {billNo});
    while (ch.next())
        m_loadedChallans << text(ch.value(0)).trimmed();
    showChallans(m_loadedChallans);

    setEntryControlsEnabled(false);
    m_entryButtons->hide();
    m_browseButtons->show();
    m_finalAmt->setText(purchaseAmountText(toNumber(col("ramt"))));
    m_markLabel->setText(m_mark == QLatin1String("N")   ? QStringLiteral("Marked")
                         : m_mark == QLatin1String("Y") ? QStringLiteral("Unmarked")
                                                        : QString());
    recalcAndShow();
    showCancelledState();
    m_locked = billLocked(m_date->value().date());
    m_ok->setEnabled(!m_locked);
    return true;
}

void PurchaseBillForm::editBill()
{
    if (m_billNo->text().trimmed().isEmpty() || m_addMode) return;
    if (!isEditAllowed()) {
        msgBox(QStringLiteral("No Editing of bill is allowed"));
        return;
    }
    if (!getTransRights(1, m_type.dravTrans)) {
        msgBox(QStringLiteral("You are not allowed this transaction"));
        return;
    }
    if (!m_cancelledLabel->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited"), MsgButtons::Ok,
               MsgIcon::Information);
        return;
    }
    m_entryMode = true;
    setEntryControlsEnabled(true);
    m_billNo->setEnabled(false);
    // A locked bill may be looked at, never saved.
    m_ok->setEnabled(!m_locked);
    m_browseButtons->hide();
    m_entryButtons->show();
    m_typing->restart();
    m_date->setFocus(Qt::OtherFocusReason);
}

void PurchaseBillForm::deleteBill()
{
    const QString no = m_billNo->text().trimmed();
    if (m_entryMode || m_addMode || no.isEmpty()) return;
    if (!isEditAllowed()) {
        msgBox(QStringLiteral("No Deletion of bill is allowed"));
        return;
    }
    // Deleting a bill asks for the cancel right.
    if (!getTransRights(2, m_type.dravTrans)) {
        msgBox(QStringLiteral("You are not allowed this transaction"));
        return;
    }
    if (m_locked) {
        msgBox(QStringLiteral("This bill is locked and cannot be deleted"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return;
    }
    if (msgBox(QStringLiteral("Are you sure You want to delete this bill"), MsgButtons::YesNo) != Answer::Yes)
        return;
    if (!deletePurchaseBillShowing(no, m_type.tc, nullptr, stampFor(no))) return;
    msgBox(QStringLiteral("Record Deleted"));
    startNewBill();
    cancelEntry();
    m_billNo->clear();
    m_add->setFocus(Qt::OtherFocusReason);
}

void PurchaseBillForm::showNextBill()
{
    if (m_entryMode) return;
    SqlResult q = connOrMain(nullptr).run(
        QStringLiteral("select billno from bill where tc = ? and billno > ? order by billno limit 1"),
        {m_type.tc, m_billNo->text().trimmed()});
    const QString next = q.next() ? toText(q.value(0)).trimmed() : QString();
    q.finish();
    if (next.isEmpty()) {
        msgBox(QStringLiteral(" This is LAST Record"));
        return;
    }
    loadBill(next);
}

void PurchaseBillForm::showPreviousBill()
{
    if (m_entryMode || m_fromLedger) return;
    const QString shown = m_billNo->text().trimmed();
    SqlResult q =
        shown.isEmpty()
            ? connOrMain(nullptr).run(
                  QStringLiteral("select billno from bill where tc = ? order by billno desc limit 1"),
                  {m_type.tc})
            : connOrMain(nullptr).run(
                  QStringLiteral(
                      "select billno from bill where tc = ? and billno < ? order by billno desc limit 1"),
                  {m_type.tc, shown});
    const QString previous = q.next() ? toText(q.value(0)).trimmed() : QString();
    q.finish();
    if (!previous.isEmpty()) loadBill(previous);
}

bool PurchaseBillForm::cancelShownBill()
{
    if (m_entryMode) return false;
    const QString no = m_billNo->text();
    if (!getTransRights(4, m_type.dravTrans)) {
        msgBox(QStringLiteral("Sorry you are not allowed this Transaction"));
        return false;
    }
    if (no.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please select the Bill to be cancelled"));
        return false;
    }
    if (isBillCancelled(no, m_type.tc)) {
        msgBox(QStringLiteral("Bill already Cancelled"));
        return false;
    }
    if (m_locked) {
        msgBox(QStringLiteral("This bill is locked and cannot be cancelled"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return false;
    }
    if (const std::optional<QString> shortfall =
            purchaseCancelShortfall(no, m_type.tc, connOrMain(nullptr))) {
        msgBox(*shortfall);
        msgBox(QStringLiteral("This Cancellation will create Negative Balance, So cannot cancel"));
        return false;
    }
    const std::optional<QString> asked = askBillCancelReason();
    if (!asked) return false;
    const QString &reason = *asked;
    const BillCancellation cancelled = cancelPurchaseBill(no, m_type.tc, reason, nullptr, stampFor(no));
    showNotices(cancelled.outcome);
    if (cancelled.result != CancelOutcome::Cancelled) return false;
    msgBox(QStringLiteral("Bill Cancelled"));
    // The form shows the bill as it now stands.
    loadBill(no.trimmed());
    return true;
}

void PurchaseBillForm::billNoLeft()
{
    if (!m_bill || !m_entryMode || !m_addMode) return;
    const QString no = m_billNo->text().trimmed();
    if (no.isEmpty()) return;
    if (!billExists(connOrMain(nullptr), no, m_type.tc)) return;
    if (!m_chkrec && msgBox(QStringLiteral("The code alredy exists Do you wish to see the existing record"),
                            MsgButtons::YesNo) != Answer::Yes)
        return;
    loadBill(no);
}

} // namespace drav
