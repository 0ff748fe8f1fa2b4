/*
 * Builds the starter rows of seven tables in memory and adds to the database those whose key is
 * missing. The builders at the top produce DefaultTable values, which defaultData gathers once and
 * createDefaultData hands one by one to completeDefaultTable. That function compares the keys in
 * the table with those in the list, first without a transaction and again inside one, and inserts
 * what is absent. The write path takes a row's first pair as its key, so a builder must put the
 * key column first. isDefaultRow answers from the same lists without touching the database.
 */
#include "core/settings/DefaultData.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/util/SettingsCache.h"

#include <QSet>

namespace drav {

namespace {

// Reads the literal as Latin-1, one character per byte: a character outside that set, saved as
// UTF-8 in this source, would come out as several wrong ones.
QString s(const char *text)
{
    return QString::fromLatin1(text);
}

// Pairs names with values by position: {"code", "name"} with {"SA", "SALE"} gives code=SA,
// name=SALE. The loop runs over the names and does not check the other list, so values must be at
// least as long; a shorter list would be read past its end, and surplus values would be dropped.
// When adding a column, change both lists at the same place.
DefaultRow row(std::initializer_list<const char *> names, std::initializer_list<const char *> values)
{
    DefaultRow r;
    auto v = values.begin();
    for (const char *n : names)
        r << qMakePair(s(n), QVariant(s(*v++)));
    return r;
}

DefaultTable billHeads()
{
    // Takes the nine values that differ between heads and fills vcode and whenfunc with empty
    // text. The arguments are all plain strings, so the compiler cannot notice two that are
    // swapped; keep to the order of the parameters.
    const auto head = [](const char *code, const char *name, const char *type, const char *drcr,
                         const char *amtp, const char *amtdet, const char *roundf, const char *formula,
                         const char *valid) {
        return row({"code", "name", "type", "DrCr", "amtp", "amtdet", "roundf", "formula", "vcode", "valid",
                    "whenfunc"},
                   {code, name, type, drcr, amtp, amtdet, roundf, formula, "", valid, ""});
    };
    // Ten blanks, used as the formula of some text heads. Nothing here trims a value, so the
    // blanks go to the row writer as they stand, distinct from the empty formula of other heads.
    const char *ten = "          ";
    return {QStringLiteral("billhdma"),
            QStringLiteral("code"),
            {
                head("BAGS", "BAGS", "C", "C", "N", "N", "", "", ""),
                head("CARTON", "Cartons", "C", "C", "N", "N", "", "", " "),
                head("CASES", "Cases", "C", "C", "N", "N", "", "", " "),
                head("CHALLANDAT", "CHALLAN DATE", "C", "", "", "", "", "", ""),
                head("CHALLANO", "CHALLAN NO", "C", "", "", "", "", "", ""),
                head("CSTDATE", "DATED", "C", "D", "N", "N", "", ten, ""),
                head("CSTNO", "C.S.T. No.", "C", "D", "N", "N", "", ten, ""),
                head("DISC", "Discount", "N", "D", "Y", "Y", "N", "{XAMT}", ""),
                head("DOCTHR", "Documents Through", "C", "C", "N", "N", "", ten, ""),
                head("GRRRNO", "GR/RR NO", "C", "C", "N", "N", "", ten, ""),
                head("ORDERDATE", "ORDER DATE", "C", "", "", "", "", "", ""),
                head("ORDERNO", "ORDER NO", "C", "", "", "", "", "ab1", ""),
                head("POST", "Postage Charges", "N", "C", "N", "Y", "", "", ""),
                head("STAX", "Sales Tax", "N", "C", "Y", "Y", "N", "{XAMT}-{DISC}+{PACK}", ""),
                head("TOTAL", "TOTAL", "C", "D", "", "", "", "", ""),
                head("TRANS", "TRANSPORT", "C", "D", "N", "N", "", ten, ""),
            }};
}

DefaultTable accountGroups()
{
    // Writes the code twice, so that each group starts as its own subgroup: CASH gets code=CASH
    // and subgrp=CASH, with fixed=Y.
    const auto group = [](const char *code, const char *name) {
        return row({"code", "name", "subgrp", "fixed"}, {code, name, code, "Y"});
    };
    return {QStringLiteral("pgroup"),
            QStringLiteral("code"),
            {
                group("CASH", "CASH ACCOUNT"),
                group("LOAN", "LOAN ACCOUNT"),
                group("CREDITOR", "CREDITOR(s)"),
                group("DEBTOR", "DEBTOR(s)"),
                group("ASSET", "ASSETS"),
                group("BANK", "BANK"),
                group("LIAB", "LIABILITIES"),
                group("EXPND", "Expenses Direct"),
                group("EXPNI", "Expenses In Direct"),
                group("SALE", "SALE"),
                group("SALERETU", "Sale Return "),
                group("CAPITAL", "CAPITAL Account "),
                group("PURC", "Purchase "),
                group("PURCRETU", "Purchase Return "),
                group("CLSTK", "Closing Stock "),
                group("CHALRECV", "Challan Received "),
                group("CHALSALE", "CHallan Issueed "),
            }};
}

// The grp and sgrp of each ledger are codes from accountGroups, so a new ledger needs its group
// listed there too. DIFFOPBA has to stay in this list under that code, because
// openingBalanceLedger falls back to it when its setting is not set.
DefaultTable ledgers()
{
    const auto ledger = [](const char *code, const char *name, const char *grp, const char *sgrp) {
        return row({"code", "name", "grp", "sgrp", "opbal"}, {code, name, grp, sgrp, "0"});
    };
    return {QStringLiteral("client"),
            QStringLiteral("code"),
            {
                ledger("CASH", "CASH A/C", "CASH", "CASH"),
                ledger("BANK", "Bank A/C", "BANK", "BANK"),
                ledger("SALE", "SALE A/C", "SALE", "SALE"),
                ledger("CRSALE", "CREDIT SALE A/C", "SALE", "SALE"),
                ledger("CREDILED", "CREDIT LEDGER A/C", "DEBTOR", "DEBTOR"),
                ledger("PURC", "Purchase A/C", "PURC", "PURC"),
                ledger("SALERETU", "SALE Return A/C", "SALERETU", "SALERETU"),
                ledger("PURCRETU", "Purchase Return A/C", "PURCRETU", "PURCRETU"),
                ledger("CHALSALE", "Challan Issue A/C", "CHALSALE", "CHALSALE"),
                ledger("CHALRECV", "Challan Receive A/C", "CHALSALE", "CHALRECV"),
                ledger("DIFFOPBA", "Difference in opning balance A/C", "DEBTOR", "DEBTOR"),
                ledger("OPBAL", "Opening Balance ", "DEBTOR", "DEBTOR"),
                ledger("DIFIOBAL", "Opening Balance in Items", "DEBTOR", "DEBTOR"),
                ledger("LST", "Local Sale Tax Payable A/C", "LIAB", "LIAB"),
                ledger("CST", "Central Sale Tax Payable A/C", "LIAB", "LIAB"),
                ledger("CCARD", "Credit Card A/C", "BANK", "BANK"),
                ledger("DISCode", "Discount A/C", "SALE", "SALE"),
                ledger("RO", "Round Off A/C", "SALE", "SALE"),
            }};
}

// Rows of a single column, where the key is the whole content. The punctuation belongs to the key:
// isDefaultRow finds "mr." but not "mr".
DefaultTable namePrefixes()
{
    DefaultTable t{QStringLiteral("PREMAS"), QStringLiteral("code"), {}};
    for (const char *p : {"Mr.", "Mrs.", "M/s", "Sh.", "Dr.", "Ms.", "Master", "Miss"})
        t.rows << row({"code"}, {p});
    return t;
}

DefaultTable transactionCodes()
{
    // The pairs hold pointers to literals only while the table is built; row copies them into
    // QString values, so the returned table does not depend on this list.
    DefaultTable t{QStringLiteral("tcmaster"), QStringLiteral("code"), {}};
    const std::initializer_list<std::pair<const char *, const char *>> codes = {
        {"SA", "SALE"},
        {"PU", "PURCHASE"},
        {"SR", "SALE RETURN"},
        {"ST", "SALE REFUND"},
        {"PR", "PURCHASE RETURN"},
        {"CS", "CHALLAN SALE"},
        {"PO", "PURCHASE OPENING"},
        {"CG", "CHALLAN GOT"},
        {"CR", "CASH RECIPT"},
        {"CP", "CASH PAYMENT"},
        {"BR", "BANK RECIPT"},
        {"BP", "BANK PAYMENT"},
        {"FI", "FACTORY ISSUE"},
        {"FR", "FACTORY RECIPT"},
        {"IA", "ISSUE ASSEMBLY"},
        {"JV", "JOURNAL VOUCHER"},
        {"IO", "ITEM OPENING"},
        {"JO", "JOB"},
        {"CH", "CHALLAN"},
        {"P1", "PROCESS1 ISSUE"},
        {"P2", "PROCESS2 ISSUE"},
        {"R1", "PROCESS1 RECIEVE"},
        {"R2", "PROCESS2 RECIEVE"},
    };
    for (const auto &[code, name] : codes)
        t.rows << row({"code", "name"}, {code, name});
    return t;
}

// Three rows with different sets of columns: "01" and "CR" for sale bills and "RP" for receipts.
// Each row carries its own column names, so a column added to one layout does not reach the
// others.
DefaultTable printLayouts()
{
    DefaultRow bill = row({"code",  "tlines",  "plength", "picode",   "pdesc",     "pgroup",    "pdis",
                           "psno",  "punit",   "batchno", "expirydt", "pcompress", "vline",     "reptype",
                           "items", "lmargin", "tmargin", "paddr",    "invoiceAs", "showtotal", "decqty"},
                          {"01", "70", "70", "0",  "1", "0", "0", "1",           "0", "1", "1",
                           "0",  "1",  "S",  "35", "0", "0", "1", "Invoice No.", "1", "1"});
    // Adds head1 to head8 and then foot1 to foot8, all empty, bringing the row from 21 columns to
    // 37. The receipt further down has only six of each.
    for (int i = 1; i <= 8; ++i)
        bill << qMakePair(QStringLiteral("head%1").arg(i), QVariant(QString()));
    for (int i = 1; i <= 8; ++i)
        bill << qMakePair(QStringLiteral("foot%1").arg(i), QVariant(QString()));
    const DefaultRow crystal =
        row({"code",    "tlines", "plength",   "picode",    "pdesc",   "pgroup",  "pdis",
             "psno",    "punit",  "pcompress", "vline",     "reptype", "items",   "lmargin",
             "tmargin", "paddr",  "invoiceAs", "showtotal", "CRYHEAD", "CRYFOOT", "CRYREPFOOT",
             "HeadHT",  "FootHT", "repFootHT", "decqty",    "batchno", "expirydt"},
            {"CR", "70", "70",           "0", "1", "0", "1", "1", "0", "0", "1", "S", "35", "0",
             "0",  "1",  "Invoice No :", "1", "",  "",  "",  "0", "0", "0", "1", "1", "1"});
    DefaultRow receipt =
        row({"code", "currptype", "CRYHEAD", "CRYFOOT", "HeadHT", "FootHT", "plength", "tmargin"},
            {"RP", "W", "", "", "0", "0", "70", "0"});
    for (int i = 1; i <= 6; ++i)
        receipt << qMakePair(QStringLiteral("head%1").arg(i), QVariant(QString()));
    for (int i = 1; i <= 6; ++i)
        receipt << qMakePair(QStringLiteral("foot%1").arg(i), QVariant(QString()));
    receipt << qMakePair(QStringLiteral("border"), QVariant(QStringLiteral("1")))
            << qMakePair(QStringLiteral("circleamt"), QVariant(QStringLiteral("1")));
    return {QStringLiteral("pageset"), QStringLiteral("code"), {bill, crystal, receipt}};
}

// The item columns of the two sale bill layouts written above, left to right. A layout with no columns
// prints its bills without item lines; a layout that has any columns is the shop's own and is left alone.
DefaultTable billColumns()
{
    DefaultTable t{QStringLiteral("billpos"), QStringLiteral("tc"), {}};
    const std::initializer_list<std::pair<const char *, int>> columns = {
        {"SNO", 3}, {"DESCRIPTION", 0}, {"BATCH", 10},  {"EXPIRY DATE", 8},
        {"QTY", 4}, {"RATE", 9},        {"AMOUNT", 11},
    };
    // Writes seven columns for each layout, 14 rows in all. The layout names must match the codes
    // in printLayouts. The position restarts at 1 for each layout, so AMOUNT is at position 7 in
    // both, with ln 11 under "01" and 0 under "CR".
    for (const char *layout : {"01", "CR"}) {
        int pos = 0;
        for (const auto &[code, width] : columns) {
            ++pos;
            // The page-layout bill ("CR") measures in twips: it takes its own widths.
            const int ln = qstrcmp(layout, "01") == 0 ? width : 0;
            t.rows << DefaultRow{qMakePair(QStringLiteral("tc"), QVariant(s(layout))),
                                 qMakePair(QStringLiteral("code"), QVariant(s(code))),
                                 qMakePair(QStringLiteral("pos"), QVariant(pos)),
                                 qMakePair(QStringLiteral("ln"), QVariant(ln))};
        }
    }
    return t;
}

} // namespace

// Built at the first call and kept until the program ends, so the returned reference stays valid.
// Groups stand before the ledgers that name them, and layouts before their item columns; keep that
// order, since each table is committed on its own.
const QList<DefaultTable> &defaultData()
{
    static const QList<DefaultTable> tables = {billHeads(),    accountGroups(),    ledgers(),
                                               namePrefixes(), transactionCodes(), printLayouts(),
                                               billColumns()};
    return tables;
}

namespace {

// Table and column names cannot be bound as query parameters, so they are joined into the text and
// the caller must pass names already checked. Keys are normalised by SettingsCache::key here and
// again at each lookup, so both sides compare alike. Repeated keys collapse: seven billpos rows
// for "01" give one entry.
QSet<QString> presentKeys(Connection &c, const QString &table, const QString &key)
{
    QSet<QString> present;
    SqlResult q = c.run(QStringLiteral("select ") + key + QStringLiteral(" from ") + table);
    while (q.next())
        present.insert(SettingsCache::key(toText(q.value(0))));
    return present;
}

// Looks at the first pair of each row, without comparing its name with keyColumn. A table without
// default rows counts as complete.
bool allPresent(const DefaultTable &defaults, const QSet<QString> &present)
{
    for (const DefaultRow &r : defaults.rows)
        if (!present.contains(SettingsCache::key(r.first().second.toString()))) return false;
    return true;
}

} // namespace

// Presence is judged by key alone, so a default row that a shop deletes or gives another code is
// added again at the next call.
int completeDefaultTable(const DefaultTable &defaults, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString table = checkedTable(defaults.table);
    const QString key = checkedColumn(table, defaults.keyColumn, c);
    // At almost every log-on every row is there: a read decides, and only a missing row takes the write lock.
    if (allPresent(defaults, presentKeys(c, table, key))) return 0;
    // The first read took no lock, so another PC may have added rows since; inserting from that
    // older set could write them twice.
    Transaction tx(c);
    const QSet<QString> present = presentKeys(c, table, key); // again, now that no other PC can add them
    int written = 0;
    // The set of present keys is deliberately not extended as rows go in. The seven billpos rows
    // of a layout share one key, so adding it after the first insert would skip the other six. If
    // the table holds one row for "01" and none for "CR", "01" is skipped whole and the seven "CR"
    // rows are written.
    for (const DefaultRow &r : defaults.rows) {
        if (present.contains(SettingsCache::key(r.first().second.toString()))) continue;
        UpdateCollection cols;
        for (const auto &[name, value] : r)
            addUpdCol(cols, name, value);
        written += writeTableRow(table, WriteMode::Insert, cols, {}, &c);
    }
    // An insert that throws leaves before this point, so the rows already added for this table are
    // rolled back with it.
    tx.commit();
    return written;
}

// The total is returned only when all groups succeed; an exception from one group ends the loop,
// and the later groups are not tried.
int createDefaultData(Connection *conn)
{
    int written = 0;
    for (const DefaultTable &t : defaultData())
        written += completeDefaultTable(t, conn);
    return written;
}

// The table matters as well as the key, since CASH is both a group and a ledger. Finds the key
// column by name rather than by position. Case is ignored, so "discode" in "client" matches
// DISCode; an empty key matches nothing, as no default key is blank.
bool isDefaultRow(const QString &table, const QString &key)
{
    const QString wanted = key.trimmed();
    for (const DefaultTable &t : defaultData()) {
        if (t.table.compare(table, Qt::CaseInsensitive) != 0) continue;
        for (const DefaultRow &r : t.rows)
            for (const auto &[column, value] : r)
                if (column.compare(t.keyColumn, Qt::CaseInsensitive) == 0 &&
                    value.toString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
                    return true;
    }
    return false;
}

} // namespace drav
