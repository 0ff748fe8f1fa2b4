// Keying one sale line on a large database, on each kind: the item check (the item row, the line's rate,
// the batch list handed to the picker, which takes its first batch) and the quantity check against the
// batch's stock, beside the plain statements of the same reads.
// Sizes: DRAV_BENCH_BILL_ROWS (1,300,000 rows), DRAV_BENCH_KEY_ITEMS (50,000).
#include "BenchData.h"
#include "BenchSupport.h"

#include "billing/grid/BatchPick.h"
#include "billing/salebill/ItemChecks.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/settings/DefaultData.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

int billRows()
{
    return size("BILL_ROWS", 1300000, 3000);
}
// The fill and both loops share this count, so a code made from a number below it has an item row.
int items()
{
    return size("KEY_ITEMS", 50000, 200);
}

// One bill line held as plain values.
class OneLine : public BillLines {
public:
    TxCode tc() const override { return TxCode::Sale; }
    QString billNo() const override { return {}; }
    // The bill date falls after 2023-04-01, the date of the opening stock that shop() writes.
    QDate billDate() const override { return QDate(2026, 12, 17); }
    QString partyCode() const override { return {}; }
    // Column names match in any case, and text() and setText() lower the key, so "Unit" and "unit"
    // are one cell. A cell not yet written reads as an empty string.
    bool hasColumn(const QString &key) const override { return kKeys.contains(key, Qt::CaseInsensitive); }
    int rowCount() const override { return 1; }
    int currentRow() const override { return 1; }
    QString text(int, const QString &key) const override { return m_cells.value(key.toLower()); }
    void setText(int, const QString &key, const QString &value) override { m_cells[key.toLower()] = value; }
    // The bill has a single row: asking for another adds nothing and hands back the row given, and
    // removing or recalculating does nothing.
    int insertRowAfter(int row) override { return row; }
    void removeRow(int) override {}
    void recalcRow(int) override {}

private:
    inline static const QStringList kKeys = {
        "icode", "desc", "codefld1", "EXPDT", "rpack",  "packing",          "qty",
        "Unit",  "rate", "amt",      "taxp",  "saleac", "ItemTaxperInclude"};
    QHash<QString, QString> m_cells;
};

// A keyed line asks nothing: any message fails the run.
class NoQuestions : public PromptBackend {
public:
    // The text is recorded and the answer is No, so the check under test can run to its end;
    // keyLine looks at the record afterwards.
    Answer message(const QString &text, MsgButtons, MsgIcon, const QString &, Answer) override
    {
        return fail(text), Answer::No;
    }
    std::optional<QString> input(const QString &text, const QString &, const QString &) override
    {
        return fail(text), std::nullopt;
    }
    std::optional<QString> fileName(const FileRequest &) override { return std::nullopt; }
    void errorDetail(const QString &text, const QString &, const QStringList &) override { fail(text); }
    int showModal(QObject *) override { return fail(QStringLiteral("a window")), 0; }
    // Empty means that nothing was asked. Only the first text is kept, so the error reported names
    // the message that came first and not a later one.
    QString first;

private:
    void fail(const QString &text)
    {
        if (first.isEmpty()) first = text;
    }
};

std::map<DbKind, std::unique_ptr<BenchDb>> &dbs()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

// The items are made before the UPDATE and the stock insert, since both work on the rows of item.
// The fill happens once for each kind.
Connection &shop(DbKind kind)
{
    auto &db = dbs()[kind];
    if (!db) {
        db = std::make_unique<BenchDb>(kind);
        Connection &c = db->conn();
        createDefaultData(&c);
        makeItems(c, items());
        makeBillRows(c, billRows(), items());
        c.execute(QStringLiteral("UPDATE item SET batchopt = 'Y', rate = 10"));
        // Every item holds stock in batch B0, so each keyed line finds a batch to sell from.
        c.execute(
            QStringLiteral("INSERT INTO billtr (billno, tc, icode, codefld1, qty, ri, \"date\", cancel) "
                           "SELECT 'OPEN', 'CO', code, 'B0', 1000, 'R', '2023-04-01', 'N' FROM item"));
        // Statistics are taken after the last insert so the planner sees the full tables.
        // PostgreSQL refuses VACUUM inside a transaction, so none may be open here.
        c.execute(c.isPostgresDb() ? QStringLiteral("VACUUM ANALYZE billtr") : QStringLiteral("ANALYZE"));
    }
    app().conn = &db->conn();
    // The setting lives in the application object and not in the database, so it is put again on
    // each call, like the connection.
    app().tun.put({QStringLiteral("sysbatvalid"), QStringLiteral("sysbatvalid"), QStringLiteral("Y")});
    return db->conn();
}

void keyLine(benchmark::State &state, DbKind kind)
{
    shop(kind);
    // This stands in for the picker window: it takes the first batch offered, or gives no choice
    // when the list is empty.
    setBatchPickDoor([](const BatchPickRequest &req) -> std::optional<QList<PickedBatch>> {
        if (req.batches.isEmpty()) return std::nullopt;
        return QList<PickedBatch>{PickedBatch{req.batches.first(), {}}};
    });
    // The prompt lives on this function's stack, so the previous backend must be put back before
    // the function returns, or the application would keep a dangling pointer. The loop is left
    // with break and not return for the same reason.
    NoQuestions prompt;
    PromptBackend *previous = setPromptBackend(&prompt);
    int n = 0;
    for (auto _ : state) {
        // A fresh line for each round keeps the cells of the last item out of the next one. Both
        // checks share it, so the quantity check sees what the item check wrote.
        OneLine line;
        // The count starts at item 1 and wraps to 0: with 50,000 items, round 50,000 keys item 0.
        // rawLine counts the same way and so reads the same items in the same order.
        const QString code = itemCode(++n % items());
        CellCall item{line, 1, QStringLiteral("icode"), code};
        if (chkItemValid(item) != CellAnswer::Accept) state.SkipWithError("the item was refused");
        CellCall qty{line, 1, QStringLiteral("qty"), QStringLiteral("1")};
        if (chkQtyValid(qty) != CellAnswer::Accept) state.SkipWithError("the quantity was refused");
        if (!prompt.first.isEmpty()) {
            state.SkipWithError(("asked: " + prompt.first).toStdString().c_str());
            break;
        }
    }
    setPromptBackend(previous);
    setBatchPickDoor({});
}

// The same reads as plain statements: the item row, the item's batches with stock, the batch's stock.
void rawLine(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    int n = 0;
    for (auto _ : state) {
        const QString code = itemCode(++n % items());
        SqlResult item = c.run(QStringLiteral("SELECT * FROM item WHERE code = ?"), {code});
        item.next();
        SqlResult batches = c.run(QStringLiteral("SELECT codefld1, SUM(CASE WHEN RI IN ('R', 'S') THEN qty "
                                                 "WHEN RI = 'I' THEN -qty ELSE 0 END) "
                                                 "FROM billtr WHERE icode = ? GROUP BY codefld1"),
                                  {code});
        QString batch;
        // The loop reads on after the first named batch, so the cost of fetching the whole list is
        // measured.
        while (batches.next())
            if (batch.isEmpty()) batch = batches.value(0).toString();
        SqlResult stock =
            c.run(QStringLiteral(
                      "SELECT SUM(CASE WHEN RI IN ('R', 'S') THEN qty WHEN RI = 'I' THEN -qty ELSE 0 END) "
                      "FROM billtr WHERE icode = ? AND codefld1 = ?"),
                  {code, batch});
        stock.next();
        benchmark::DoNotOptimize(stock.value(0));
    }
}

// The inner brackets make the join start from a std::string; name + "/" alone would try to add two
// char pointers. The result must equal the names main hands to addRatio.
benchmark::internal::Benchmark *add(const char *name, void (*body)(benchmark::State &, DbKind), DbKind kind)
{
    return benchmark::RegisterBenchmark((name + ("/" + kindName(kind))).c_str(), body, kind);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        add("KeyOneLine", keyLine, kind)->Unit(benchmark::kMillisecond);
        add("RawLineReads", rawLine, kind)->Unit(benchmark::kMillisecond);
        addRatio("KeyOneLine" + k, "RawLineReads" + k);
    }
    const int rc = bench::run(argc, argv);
    // The global connection is cleared first, then the databases go while qapp still exists.
    drav::app().conn = nullptr;
    dbs().clear();
    return rc;
}
