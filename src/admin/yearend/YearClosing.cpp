#include "admin/yearend/YearClosing.h"

#include "accounts/posting/LedgerRebuild.h"
#include "accounts/posting/PostingCommon.h"
#include "admin/yearend/ClosingDrift.h"
#include "admin/yearend/ClosingStock.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/SpillingReads.h"
#include "core/db/TableBuilder.h"
#include "core/format/NumberFormat.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaMark.h"
#include "masters/stock/StockValuation.h"
#include "reports/registers/TextTable.h"
#include "stock/StockLocks.h"
#include "stock/StockRows.h"

#include <QHash>
#include <QSet>

#include <array>
#include <vector>

#include <cmath>

namespace drav {

namespace {

constexpr int kProgressEvery = 20;
constexpr int kRowsPerChunk = 500;

const QDateTime kOpeningDate(QDate(1900, 1, 1), QTime(0, 0));

// The columns of an opening-stock row, in the order they are written.
enum StockColumn {
    BillNo,
    ICode,
    ACode,
    Date,
    Desc,
    Rate,
    Qty,
    Amt,
    Unit,
    Disc,
    Ri,
    Discp,
    AddP,
    Tc,
    SaleAc,
    Mrp,
    Batch,
    User,
    Expiry,
    Packing,
    Group,
    PurchaseBill,
    PurchaseDay
};
// The batch's last purchase, made in an earlier year, goes over in the rate, the purchase bill and a date
// column no other row uses (setCarriedPurchase): what the new year derives from its rows (the batch table,
// the batch list) finds it there. The amount is what the stock was worth (carriedAmounts), which the new
// year's valuation reads.
const char *const kStockColumns[] = {"billno", "icode",   "acode",  "Date",       "desc",     "rate",
                                     "qty",    "amt",     "unit",   "disc",       "RI",       "Discp",
                                     "addp",   "tc",      "saleac", "MRP",        "codefld1", "username",
                                     "EXPDT",  "packing", "igrp",   "purcbillno", "pickdate"};

// The first moment after the closing day: what is dated before it stays behind.
QDateTime afterClosing(const QDate &closingDate)
{
    return QDateTime(closingDate.addDays(1), QTime(0, 0));
}

const TableDef &registryTable(const QString &name)
{
    const TableDef *t = SchemaRegistry::instance().table(name, TableScope::Main);
    if (!t) throw AppError(ErrGeneral, QStringLiteral("Table %1 is not a table of this program.").arg(name));
    return *t;
}

// The old year is read at one moment: no save of it lands between the reads of its ledgers, its tables and
// its stock. The stock's lock before the books', as every save takes them; on SQLite the reads'
// transaction holds the write lock.
void holdForReading(Connection &current)
{
    lockWholeStock(current);
    lockBooks(current);
}

} // namespace

QString structureMessage(const QString &table)
{
    return QStringLiteral(" Sorry,data can't be transfar because ") + table +
           QStringLiteral(" table have not same structure comparison source table ");
}

YearClosing::YearClosing(Connection &current, Connection &next)
    : m_current(current), m_next(next), m_copy(current, next, TableCopy::Direction::Export)
{
}

const QStringList &YearClosing::closingTables()
{
    static const QStringList tables{
        QStringLiteral("CCOUNTER"),   QStringLiteral("DRAVMAKEMASTER"), QStringLiteral("DRAVSETVARS"),
        QStringLiteral("CLIENT"),     QStringLiteral("CLIENTLOCK"),     QStringLiteral("COMPANY"),
        QStringLiteral("CONSMAST"),   QStringLiteral("GENERICMAST"),    QStringLiteral("IGROUP"),
        QStringLiteral("ITEM"),       QStringLiteral("MACROTABLE"),     QStringLiteral("MASTERSETTINGS"),
        QStringLiteral("MENUITEM"),   QStringLiteral("ORDERM"),         QStringLiteral("ORDERTR"),
        QStringLiteral("PAGESET"),    QStringLiteral("PACKPERMTAB"),    QStringLiteral("PANEL"),
        QStringLiteral("PARTYITEM"),  QStringLiteral("PGROUP"),         QStringLiteral("PREMAS"),
        QStringLiteral("SALEMASTER"), QStringLiteral("STAX"),           QStringLiteral("SYSTUN"),
        QStringLiteral("TAGMEMO"),    QStringLiteral("USERROLE"),       QStringLiteral("VCHRTYPE"),
        QStringLiteral("ACCOUNTS"),   QStringLiteral("BILL"),           QStringLiteral("BILLTR"),
        QStringLiteral("BILLHD"),     QStringLiteral("AREA"),           QStringLiteral("BILLHDMA"),
        QStringLiteral("BILLHDUSE"),  QStringLiteral("BILLPOS"),        QStringLiteral("BILLSERIES"),
    };
    return tables;
}

void YearClosing::setProgress(std::function<void(const QString &)> progress)
{
    m_progress = progress;
    m_copy.setProgress(std::move(progress));
}

void YearClosing::say(const QString &text) const
{
    if (m_progress) m_progress(text);
}

void YearClosing::betweenReads(const QString &read) const
{
    if (m_betweenReads) m_betweenReads(read);
}

void YearClosing::checkFresh()
{
    for (const char *name : {"ACCOUNTS", "BILL", "BILLTR", "BILLHD"}) {
        const QString table = QString::fromLatin1(name);
        if (!tableExists(m_next, table)) continue;
        SqlResult n = m_next.run(QStringLiteral("select count(1) from %1").arg(registryTable(table).name));
        const qint64 rows = n.next() ? n.value(0).toLongLong() : 0;
        if (rows > 0)
            throw AppError(ErrGeneral,
                           QStringLiteral("Table ") + table + QStringLiteral(" has ") +
                               QString::number(rows) +
                               QStringLiteral(" records for close year we need a fresh database "));
    }
}

QList<YearClosing::LedgerBalance> YearClosing::ledgerBalances(Connection &current, const QDate &closingDate)
{
    QList<LedgerBalance> out;
    SqlResult r = current.run(QStringLiteral("select acode, sum(amt * (CASE WHEN drcr = 'C' THEN -1 ELSE 1 "
                                             "END)) as bal from accounts where vdate < ? group by acode"),
                              {afterClosing(closingDate)});
    while (r.next())
        out.append({toText(r.value(0)), roundTo(toNumber(r.value(1)), 3)});
    return out;
}

void YearClosing::checkLedgerCodes(const QList<LedgerBalance> &balances, Connection &ledgers)
{
    QSet<QString> known;
    SqlResult r = ledgers.run(QStringLiteral("select code from client"));
    while (r.next())
        known.insert(toText(r.value(0)).trimmed().toUpper());
    r.finish();
    for (const LedgerBalance &b : balances) {
        const QString code = b.code.trimmed();
        if (code.isEmpty())
            throw AppError(
                ErrGeneral,
                QStringLiteral(" Data can't be transfered since balance of ") + plainNumber(b.balance) +
                    QStringLiteral(" is against blank ledger code, Please first remove this ledger "
                                   "code from here before proceeding "));
        if (!known.contains(code.toUpper()))
            throw AppError(ErrGeneral, QStringLiteral(" Data can't be transfered since balance of ") +
                                           plainNumber(b.balance) +
                                           QStringLiteral(" is against ledger code ") + code +
                                           QStringLiteral(" which does't exist in ledger account, Please "
                                                          "first remove this ledger code from here before "
                                                          "proceeding "));
    }
}

void YearClosing::prepareTables(const QStringList &tables)
{
    for (const QString &name : tables) {
        const TableDef &def = registryTable(name);
        if (tableExists(m_next, def.name)) {
            // Compared by name, so another column order is no difference; a column the program does not
            // know would be left empty, so it stops the closing before any row is copied.
            for (const QString &col : existingColumns(m_next, def.name))
                if (!def.column(col)) throw AppError(ErrGeneral, structureMessage(name));
        }
        ensureTable(m_next, def);
    }
    m_next.clearStatementCache();
}

int YearClosing::writeStock(const QDate &closingDate)
{
    say(QStringLiteral(" Exporting Balance "));
    // A year's stock is hundreds of thousands of batches, read whole before the first is written (the
    // progress names their number): each keeps only what its row writes, its texts once each.
    enum Text { CodeText, BatchText, NameText, UnitText, GroupText, BillText, TextCount };
    struct Opening {
        std::array<qint32, TextCount> text;
        double qty, rate, amount, mrp, packing;
        QDateTime expiry, purchased;
    };
    TextTable texts(TextCount);
    // A missing text stays missing (the table would take it for a blank one).
    const auto number = [&texts](Text slot, const QString &text) {
        return text.isNull() ? -1 : texts.number(slot, text);
    };
    // A batch whose opening rows here name no purchase (carried in by an older release) keeps the one its
    // batch row held.
    const QHash<QString, CarriedPurchase> held = heldPurchases(m_current);
    std::vector<Opening> rows;
    {
        // The year's item rows are grouped: the sort may spill to a file.
        const SpillingReads spill(m_current);
        readClosingStock(m_current, closingDate, [&](ClosingStockRow &&s) {
            const CarriedPurchase bought = carriedPurchase(s, held);
            Opening o{.text = {number(CodeText, s.icode), number(BatchText, s.batch),
                               number(NameText, s.name), number(UnitText, s.rowUnit),
                               number(GroupText, s.rowGroup), number(BillText, bought.billNo)},
                      .qty = s.qty,
                      .rate = bought.rate,
                      .amount = 0,
                      .mrp = 0,
                      .packing = roundHalfEven(s.masterPacking, 0),
                      .expiry = {},
                      .purchased = bought.day};
            if (s.receipts > 0) {
                o.expiry = s.latestExpiry;
                o.mrp = s.latestMrp;
                o.packing = roundHalfEven(s.latestPacking, 0);
            }
            rows.push_back(std::move(o));
        });
    }
    texts.finish();
    // Each item's rows carry together what its stock was worth under Last Purchase; they come in item order.
    const QHash<QString, UnitWorth> worth = lastPurchaseWorths(closingDate, m_current);
    const auto itemOf = [&](size_t i) { return texts.at(rows[i].text[CodeText]).trimmed().toUpper(); };
    for (size_t from = 0; from < rows.size();) {
        const QString item = itemOf(from);
        size_t to = from + 1;
        while (to < rows.size() && itemOf(to) == item)
            ++to;
        QList<double> qtys;
        for (size_t i = from; i < to; ++i)
            qtys << rows[i].qty;
        const QList<double> amounts = carriedAmounts(qtys, worth.value(item));
        for (size_t i = from; i < to; ++i)
            rows[i].amount = amounts.at(qsizetype(i - from));
        from = to;
    }
    UpdateCollection shape;
    for (const char *name : kStockColumns)
        addUpdCol(shape, QString::fromLatin1(name), QVariant());
    const auto fix = [&shape](StockColumn c, const QVariant &v) { shape.item(c).value = v; };
    fix(ACode, QString());
    fix(Date, kOpeningDate);
    for (StockColumn c : {Disc, Discp, AddP})
        fix(c, 0);
    fix(Ri, QStringLiteral("R"));
    fix(Tc, QStringLiteral("CO"));
    fix(SaleAc, QString());
    fix(User, app().userName);
    QList<UpdateCollection> chunk;
    int written = 0;
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i) {
        const Opening &s = rows[size_t(i)];
        // Every row has the same columns: only the values change.
        UpdateCollection cols = shape;
        const auto set = [&cols](StockColumn c, const QVariant &v) { cols.item(c).value = v; };
        const QString icode = texts.at(s.text[CodeText]);
        set(BillNo, icode);
        set(ICode, icode);
        set(Desc, texts.at(s.text[NameText]));
        set(Qty, s.qty);
        set(Unit, texts.at(s.text[UnitText]));
        set(Mrp, s.mrp);
        set(Batch, texts.at(s.text[BatchText]));
        set(Expiry, s.expiry.isValid() ? QVariant(s.expiry) : QVariant());
        set(Packing, s.packing);
        set(Group, texts.at(s.text[GroupText]));
        setCarriedPurchase(
            cols, {s.rate, s.text[BillText] >= 0 ? texts.at(s.text[BillText]) : QString(), s.purchased},
            s.amount);
        chunk << cols;
        if (chunk.size() == kRowsPerChunk || i == total - 1) {
            written += insertStockRows(m_next, std::move(chunk), KeptFigures::AtTheEnd);
            chunk.clear();
        }
        if ((i + 1) % kProgressEvery == 0)
            say(QStringLiteral(" Exporting Closing Balance %1   of %2").arg(i + 1).arg(total));
    }
    ensureTable(m_next, registryTable(QStringLiteral("item_Batch_Detail")));
    // The opening rows count as purchases at their rate, bill and day: a batch not bought in the new year
    // keeps the purchase it was carried with. The items' balances are the openings'.
    rebuildKeptStock(m_next);
    return written;
}

Outcome YearClosing::writeLedgers(const QList<LedgerBalance> &balances)
{
    // The books' lock before the first ledger row changes, as every posting takes it.
    lockBooks(m_next);
    int done = 0;
    for (const LedgerBalance &b : balances) {
        m_next.execute(
            QStringLiteral("update client set opbal = ?, opbaldc = ? where code = ?"),
            {std::abs(b.balance), b.balance >= 0 ? QStringLiteral("D") : QStringLiteral("C"), rtrim(b.code)});
        if (++done % kProgressEvery == 0)
            say(QStringLiteral(" Exporting Client Balance %1   of %2").arg(done).arg(balances.size()));
    }
    // The opening balances become "OP" vouchers, so every ledger's balance equals its rows; the copied
    // ledgers and bills keep their groups and names.
    return postOpeningBalances(QStringLiteral("CLIENT"), &m_next);
}

Outcome YearClosing::run(const QDate &closingDate)
{
    m_copy.clearLog();
    checkFresh();
    const QStringList prepared = prepareTargetDatabase(m_next);
    // The year's item rows are grouped: the sort may spill to a file. Set before the reads' transaction,
    // where it can no longer change.
    const SpillingReads spill(m_current);
    Transaction reads(m_current);
    holdForReading(m_current);
    // Every ledger code is checked before anything is written; the ledgers go over whole.
    const QList<LedgerBalance> balances = ledgerBalances(m_current, closingDate);
    betweenReads(QStringLiteral("LEDGERS"));
    checkLedgerCodes(balances, m_current);
    QStringList tables;
    for (const QString &t : closingTables())
        if (SchemaRegistry::instance().table(t, TableScope::Main) && tableExists(m_current, t)) tables << t;

    const QDateTime after = afterClosing(closingDate);
    Outcome told = outcomeOrRefusal([&] {
        // The new year's journals grow with every carried bill: kept in a file, not in memory.
        const SpillingReads journals(m_next, SpillingReads::Work::BulkWrite);
        Transaction tx(m_next);
        // No PC works in the new year's database before its closing has filled it.
        leaveStockUnlocked(m_next);
        checkFresh();
        // A program-made database holds its default rows; the copied rows take their place.
        for (const QString &t : copyableTables(m_next))
            m_next.execute(QStringLiteral("delete from %1").arg(registryTable(t).name));
        prepareTables(tables);
        // The new year's database is the program's, as a login would mark it.
        writeSchemaMark(m_next);
        for (const QString &t : tables) {
            SqlPart where;
            QStringList skip;
            if (t == QLatin1String("ACCOUNTS"))
                where = {QStringLiteral("vdate >= ?"), {after}};
            else if (t == QLatin1String("BILL") || t == QLatin1String("BILLTR"))
                where = {QStringLiteral("\"date\" >= ?"), {after}};
            else if (t == QLatin1String("BILLHD"))
                where = {QStringLiteral(
                             "exists (select 1 from bill where bill.billno = billhd.billno and bill.tc = "
                             "billhd.tc and bill.\"date\" >= ?)"),
                         {after}};
            else if (t == QLatin1String("CLIENT") || t == QLatin1String("ITEM"))
                skip << QStringLiteral("opbal");
            m_copy.appendRows(t, where, skip);
            betweenReads(t);
        }
        writeStock(closingDate);
        betweenReads(QStringLiteral("STOCK"));
        const Outcome posted = writeLedgers(balances);
        recordClosing(m_next, m_current, closingDate);
        tx.commit();
        return posted;
    });
    // Only read: ended once the new year stands, so no save of the old year lands before it does.
    reads.rollback();
    QList<Notice> notices;
    for (const QString &text : prepared)
        notices << Notice{text};
    told.notices = notices + told.notices;
    return told;
}

int YearClosing::carryStock(const QDate &closingDate)
{
    prepareTargetDatabase(m_next);
    const SpillingReads spill(m_current);
    Transaction reads(m_current);
    holdForReading(m_current);
    Transaction tx(m_next);
    // The carried stock is the first stock of the new year's database: its rows lock no item.
    leaveStockUnlocked(m_next);
    prepareTables({QStringLiteral("BILLTR")});
    SqlResult n = m_next.run(QStringLiteral("select count(1) from billtr where tc = 'CO'"));
    if (n.next() && n.value(0).toLongLong() > 0)
        throw AppError(ErrGeneral,
                       QStringLiteral("The opening stock has already been carried into this database."));
    n.finish();
    const int written = writeStock(closingDate);
    tx.commit();
    reads.rollback();
    return written;
}

YearClosing::CarriedLedgers YearClosing::carryLedgers(const QDate &closingDate)
{
    prepareTargetDatabase(m_next);
    const QList<LedgerBalance> balances = ledgerBalances(m_current, closingDate);
    CarriedLedgers carried;
    carried.outcome = outcomeOrRefusal([&] {
        Transaction tx(m_next);
        checkLedgerCodes(balances, m_next);
        const Outcome told = writeLedgers(balances);
        tx.commit();
        return told;
    });
    if (carried.outcome.done) carried.ledgers = int(balances.size());
    return carried;
}

} // namespace drav
