#include "RandomShop.h"

#include "billing/hospital/HospitalLink.h"
#include "billing/hospital/IssuedMedicines.h"
#include "billing/ipd/IpdBill.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/links/HospConn.h"
#include "hospital/indents/Indent.h"
#include "support/DbTest.h"
#include "support/HospitalDb.h"
#include "support/HospitalStandIn.h"

#include <cmath>

namespace drav::test {

using model::Bill;
using model::Kind;
using model::Line;

namespace {

// The admitted patients the run's indents and indoor bills are for.
const QStringList kAdmitted{QStringLiteral("IP1"), QStringLiteral("IP2"), QStringLiteral("IP3")};
const double kIndoorRates[] = {6.3, 10.15, 17.35, 46.35};

// The link with the hospital on for one indoor save only, so that every other action of the run goes on as
// a shop without it; a return gives back no more than the patient holds, batch by batch.
struct IndoorLinkOn {
    IndoorLinkOn() { set(true); }
    ~IndoorLinkOn() { set(false); }
    IndoorLinkOn(const IndoorLinkOn &) = delete;
    IndoorLinkOn &operator=(const IndoorLinkOn &) = delete;
    static void set(bool on)
    {
        for (const char *code : {"sylinkzu", "syISIPD", "sysronsamed"})
            app().tun.put(
                {QString::fromLatin1(code), QString(), on ? QStringLiteral("Y") : QStringLiteral("N")});
    }
};

} // namespace

void RandomShop::addIndoorDrivers()
{
    m_drivers.insert(QStringLiteral("SA indoor issue"), {2, [this] { return indoorIssue(false); }});
    m_drivers.insert(QStringLiteral("SA take-over SO"), {2, [this] { return indoorIssue(true); }});
    m_drivers.insert(QStringLiteral("SR indoor return"), {2, [this] { return indoorReturn(); }});
}

// The hospital's database beside the shop's, named in the application folder and reached, its patients
// admitted and none discharged.
void RandomShop::openHospital()
{
    installHospitalLink();
    const HospitalDb zu =
        makeHospitalDb(m_spec.kind, m_home + QStringLiteral("/zu.db"), QStringLiteral("drav_zurun"),
                       [](Connection &h) { makeHospitalStandIn(h); });
    m_hospitalDb = zu.serverDb;
    ASSERT_TRUE(connectHospital().open);
    for (const QString &patno : kAdmitted) {
        const QString pcode = QStringLiteral("PC-") + patno;
        hospConn().execute(QStringLiteral("INSERT INTO bills (patno, typ, discharge, locked, pcode) VALUES "
                                          "(?, 'I', 'N', '', ?)"),
                           {patno, pcode});
        hospConn().execute(QStringLiteral("INSERT INTO patient (code, name) VALUES (?, ?)"),
                           {pcode, QStringLiteral("Patient ") + patno});
    }
}

void RandomShop::closeHospital()
{
    closeHospConn();
    if (!m_hospitalDb.isEmpty())
        openAdminConnection()->execute(
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_hospitalDb));
}

// An issue on credit to an admitted patient of what the shop holds; taking over an indent, some of what is
// still pending of each of its items, the lines naming it.
std::optional<QStringList> RandomShop::indoorIssue(bool takingOver)
{
    Bill b = fresh(Kind::Sale);
    b.party = kCustomers[int(m_rnd.bounded(kCustomers.size()))];
    if (!takingOver) {
        b.patno = kAdmitted[int(m_rnd.bounded(kAdmitted.size()))];
        b.lines = saleLines(nullptr);
    } else {
        QStringList keys;
        for (auto it = m_shop.orders.cbegin(); it != m_shop.orders.cend(); ++it)
            if (it->tc == QLatin1String(kIndentTc) && !it->cancelled)
                for (auto item = it->items.cbegin(); item != it->items.cend(); ++item)
                    if (m_shop.pending(*it, item.key()) >= 1 && !keys.contains(it.key())) keys << it.key();
        if (keys.isEmpty()) return std::nullopt;
        const model::Order o = m_shop.orders.value(keys[int(m_rnd.bounded(keys.size()))]);
        b.patno = o.patno;
        for (auto item = o.items.cbegin(); item != o.items.cend(); ++item) {
            const double left = std::floor(m_shop.pending(o, item.key()));
            QStringList batches;
            for (const QString &batch : kBatches)
                if (m_shop.batchStock(item.key(), batch) >= 1) batches << batch;
            if (left < 1 || batches.isEmpty()) continue;
            Line l{item.key(), batches[int(m_rnd.bounded(batches.size()))], 0,
                   kIndoorRates[m_rnd.bounded(4)]};
            l.qty = double(1 + m_rnd.bounded(quint32(std::min(left, m_shop.batchStock(l.icode, l.batch)))));
            l.indent = o.no;
            b.lines << l;
        }
    }
    if (b.lines.isEmpty()) return std::nullopt;
    return saveIndoor(b);
}

// A return of what an admitted patient holds, against no issue; one in four asks for one more than the
// patient holds of a batch, which the save refuses.
std::optional<QStringList> RandomShop::indoorReturn()
{
    Bill b = fresh(Kind::SaleReturn);
    b.patno = kAdmitted[int(m_rnd.bounded(kAdmitted.size()))];
    b.party = kCustomers[int(m_rnd.bounded(kCustomers.size()))];
    for (const QString &icode : kItems) {
        QStringList batches;
        for (const QString &batch : kBatches)
            if (m_shop.held(b.patno, icode, batch) >= 1) batches << batch;
        if (batches.isEmpty() || m_rnd.bounded(2) == 0) continue;
        const QString batch = batches[int(m_rnd.bounded(batches.size()))];
        const double held = std::floor(m_shop.held(b.patno, icode, batch));
        b.lines << Line{icode, batch, double(1 + m_rnd.bounded(quint32(held))),
                        kIndoorRates[m_rnd.bounded(4)]};
    }
    if (b.lines.isEmpty()) return std::nullopt;
    if (m_rnd.bounded(4) == 0)
        b.lines.last().qty = m_shop.held(b.patno, b.lines.last().icode, b.lines.last().batch) + 1;
    return saveIndoor(b);
}

// Saves the issue or return through the indoor-patient window's save, as its OK does.
QStringList RandomShop::saveIndoor(Bill b)
{
    const bool issuing = b.kind == Kind::Sale;
    SaleBillDraft d = saleDraft(b, true);
    d.regNo = b.patno;
    d.patientName = QStringLiteral("Patient ") + b.patno;
    bool expected = m_shop.stockHolds(nullptr, &b);
    for (const Line &l : b.lines)
        if (!issuing && l.qty > m_shop.held(b.patno, l.icode, l.batch) + 0.0005) expected = false;
    BillSaveResult r;
    {
        const IndoorLinkOn link;
        r = saveIpdBill(d, issuing ? IpdKind::Issue : IpdKind::Return, {}, &conn());
    }
    QStringList notices;
    for (const Notice &n : r.outcome.notices)
        notices << n.text;
    if (r.outcome.question) notices << r.outcome.question->text;
    const QString what = QStringLiteral("new indoor %1 %2 to %3 of %4")
                             .arg(issuing ? "issue" : "return", d.billNo, b.patno)
                             .arg(b.net(), 0, 'f', 2);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.saved, notices);
    if (r.saved != expected)
        return {QStringLiteral("%1: %2, the shop's rules say %3")
                    .arg(what, outcomeText(r.saved, notices), expected ? "saved" : "refused")};
    if (!r.saved) return {};
    b.no = r.billNo;
    issue(model::tcOf(b.kind), b.no);
    m_shop.add(b);
    m_touched = b.key();
    return {};
}

// What each admitted patient holds of every item's batch, as the list of issued medicines gives it to a new
// return.
QStringList RandomShop::compareHeld()
{
    QStringList out;
    for (const QString &patno : kAdmitted) {
        QMap<QString, double> listed;
        for (const IssuedMedicine &m :
             issuedMedicines({.admitted = true, .patNo = patno, .tc = TxCode::SaleReturn}, &conn()))
            listed[model::Shop::batchKey(m.icode.trimmed(), m.batch.trimmed())] += m.balance;
        for (const QString &icode : kItems)
            for (const QString &batch : kBatches) {
                const QString key = model::Shop::batchKey(icode, batch);
                if (std::abs(listed.value(key) - m_shop.held(patno, icode, batch)) > 0.0005)
                    out << QStringLiteral("%1 holds %2: program %3, model %4")
                               .arg(patno, key)
                               .arg(listed.value(key))
                               .arg(m_shop.held(patno, icode, batch));
            }
    }
    return out;
}

} // namespace drav::test
