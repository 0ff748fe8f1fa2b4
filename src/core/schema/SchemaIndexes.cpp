#include "core/schema/Schema.h"

#include "core/db/TableBuilder.h"

namespace drav {

namespace {

SchemaIndex index(const QString &table, const QStringList &columns, bool unique = false,
                  const QStringList &include = {})
{
    // Named after the table and its columns, as the Indexing command and the start-up check know them.
    SchemaIndex ix;
    ix.table = table;
    ix.index.name = table + QLatin1Char('_') + columns.join(QLatin1Char('_'));
    ix.index.columns = columns;
    ix.index.unique = unique;
    ix.include = include;
    return ix;
}

QStringList cols(const char *list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

// The stock of one item batch without one bill (the sum of qty by the stock rule's marks): the item and the
// batch key lead, and every column the sum and the bill's exclusion read follows, so the sum reads that
// batch's entries of the index and nothing else. The batch column itself is there too: a planner reads an
// index alone only when it holds every column the query names, even one named only inside the expression.
SchemaIndex batchStockIndex()
{
    const QStringList read = cols("codefld1,ri,tc,cancel,notIncludeinStockHand,qty,billno");
    SchemaIndex ix = index(QStringLiteral("billtr"), QStringList{QStringLiteral("icode")} + read);
    ix.index.name = QStringLiteral("billtr_icode_batchkey");
    QStringList key{QStringLiteral("icode"), batchKeySql()};
    for (const QString &c : read)
        key << (c == QLatin1String("cancel") ? QStringLiteral("\"cancel\"") : c);
    ix.keySql = key.join(QStringLiteral(", "));
    return ix;
}

} // namespace

QList<SchemaIndex> schemaIndexes(DbKind kind)
{
    QList<SchemaIndex> out = {
        index(QStringLiteral("client"), cols("name")),
        index(QStringLiteral("item"), cols("name")),
        index(QStringLiteral("item"), cols("grp")),
        index(QStringLiteral("accounts"), cols("vcode")),
        index(QStringLiteral("accounts"), cols("billno,TC")),
        index(QStringLiteral("accounts"), cols("acode,REFNO")),
        // Balances read every line up to a date per ledger: the sign and amount are carried in the key, so
        // the sum never visits the table.
        index(QStringLiteral("accounts"), cols("acode,vdate,drcr,amt")),
        index(QStringLiteral("accounts"), cols("vdate")),
        // A kind's lines of a period (the sale register's recovered payments).
        index(QStringLiteral("accounts"), cols("tc,vdate")),
        index(QStringLiteral("accounts"), cols("sgrp")),
        index(QStringLiteral("accounts"), cols("rectno")),
        index(QStringLiteral("bill"), cols("billno,tc")),
        index(QStringLiteral("bill"), cols("acode")),
        index(QStringLiteral("bill"), cols("date")),
        index(QStringLiteral("bill"), cols("creationdate")),
        index(QStringLiteral("bill"), cols("patno")),
        index(QStringLiteral("bill"), cols("billtype,patientcode")),
        // The challans a purchase bill took over, given back when the bill is edited or deleted.
        index(QStringLiteral("bill"), cols("tc,OURBILLNO")),
        // The returns made against a sale bill, which the bill's every change looks for first.
        index(QStringLiteral("bill"), cols("prvbillno,tc")),
    };
    // The item-and-batch indexes of the stock queries: the file kind keys them, the server kind carries the
    // stock columns in them.
    if (kind == DbKind::Sqlite) {
        out << index(QStringLiteral("billtr"), cols("ICODE,CODEFLD1,MRP"))
            << index(QStringLiteral("billtr"), cols("ICODE,CODEFLD1,TC"));
    } else {
        const QStringList carried = cols("Qty,RI,MRP,packing,rpack,expdt,MANUFACTDT,billno,rate");
        out << index(QStringLiteral("billtr"), cols("ICODE,CODEFLD1,cancel"), false, carried)
            << index(QStringLiteral("billtr"), cols("ICODE,CODEFLD1,tc"), false, carried);
    }
    out << batchStockIndex();
    // Stock in hand sums every row up to a date per item: the file kind carries the marks of the stock rule,
    // the cancelled line's test (OrgQty) and the summed columns in one index, so the sums read the index
    // alone, already in item order.
    if (kind == DbKind::Sqlite)
        out << index(QStringLiteral("billtr"),
                     cols("icode,date,ri,tc,cancel,notIncludeinStockHand,qty,qty2,qty3,amt,OrgQty"));
    out << index(QStringLiteral("billtr"), cols("billno,TC"))
        << index(QStringLiteral("billtr"), cols("icode,date"))
        << index(QStringLiteral("billtr"), cols("date,icode"))
        << index(QStringLiteral("billtr"), cols("acode,date"))
        << index(QStringLiteral("billtr"), cols("efpubillno,tc"))
        << index(QStringLiteral("billtr"), cols("igrp"))
        << index(QStringLiteral("billtr"), cols("icode,BillNo,tc,DATE"))
        // The documents a bill's lines took over (a refund's sale bill, a purchase's order, an issue's
        // indent), looked for by every change of the document taken.
        << index(QStringLiteral("billtr"), cols("agnsbill,tc"))
        << index(QStringLiteral("billtr"), cols("orderno,tc"))
        << index(QStringLiteral("billtr"), cols("indentno,tc"))
        << index(QStringLiteral("billHD"), cols("BILLNO,TC"))
        // The batch table is read and moved per item and batch on every save.
        << index(QStringLiteral("item_Batch_Detail"), cols("icode,Batchno"));
    // Unique keys: one user per name, one saved value per tag, one row per transaction code.
    out << index(QStringLiteral("USERROLE"), cols("username"), true)
        << index(QStringLiteral("tagmemo"), cols("tagname"), true)
        << index(QStringLiteral("tcmaster"), cols("code"), true)
        // Masters entered by code through the master form: one row per code.
        << index(QStringLiteral("panel"), cols("code"), true)
        << index(QStringLiteral("CONSMAST"), cols("code"), true)
        << index(QStringLiteral("GODOWNMAST"), cols("code"), true)
        << index(QStringLiteral("STAX"), cols("code"), true)
        << index(QStringLiteral("SALEMASTER"), cols("code"), true)
        << index(QStringLiteral("BILLHDMA"), cols("code"), true)
        << index(QStringLiteral("BILLSERIES"), cols("code,tc"), true);
    return out;
}

QStringList retiredIndexes(DbKind kind)
{
    // The stock in hand's index before it carried OrgQty.
    if (kind == DbKind::Sqlite)
        return {QStringLiteral("billtr_icode_date_ri_tc_cancel_notIncludeinStockHand_qty_qty2_qty3_amt")};
    return {};
}

QString batchKeySql()
{
    return QStringLiteral("upper(trim(coalesce(codefld1, '')))");
}

QString schemaIndexSql(const Connection &conn, const SchemaIndex &ix)
{
    if (ix.keySql.isEmpty()) return createIndexSql(conn, ix.table, ix.index, ix.include);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(ix.index.name, ix.table, ix.keySql);
}

} // namespace drav
