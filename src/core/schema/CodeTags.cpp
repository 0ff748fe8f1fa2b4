#include "core/schema/CodeTags.h"

#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"

namespace drav {

namespace {

struct Tag {
    const char *table;
    const char *column;
};

// The masters' own code columns.
constexpr Tag kItemMaster{"item", "code"};
constexpr Tag kLedgerMaster{"CLIENT", "code"};

// Columns that refer to an item by its code.
constexpr Tag kItemTags[] = {
    {"billtr", "icode"},
    {"PARTYITEM", "ICODE"},
    {"ordertr", "icode"},
    {"item_Batch_Detail", "icode"},
    {"Drav_Date_ItemTax", "itemcode"},
    {"VendorItemRate", "icode"},
    {"itemhistory", "icode"},
    {"AREAITEMRATE", "icode"},
    {"CATitemrate", "iCODE"},
    {"panelitemrate", "icode"},
    {"PANELTR", "icode"},
};

// Columns that refer to a ledger by its code (a party, a sale or purchase account, a tax ledger).
constexpr Tag kLedgerTags[] = {
    {"chittr", "acode"},         {"accounts", "acode"},     {"accounts", "Cacode"},
    {"bill", "acode"},           {"bill", "saleac"},        {"billhd", "Acode"},
    {"billtr", "acode"},         {"billtr", "saleac"},      {"item", "saleac"},
    {"item", "purcac"},          {"SALEACTAX", "acode"},    {"CLIENTLOCK", "acode"},
    {"orderm", "acode"},         {"ordertr", "acode"},      {"PARTYITEM", "ACODE"},
    {"VendorItemRate", "acode"}, {"PolicyTR", "acode"},     {"billhdma", "vcode"},
    {"STAX", "SLPCODE"},         {"STAX", "SLCODE"},        {"STAX", "CGSTLEDGEROUT"},
    {"STAX", "CGSTLEDGERIN"},    {"STAX", "IGSTLEDGEROUT"}, {"STAX", "IGSTLEDGERIN"},
    {"STAX", "SGSTLEDGEROUT"},   {"STAX", "SGSTLEDGERIN"},
};

// Tables made as copies of a bill table carry its tags.
constexpr Tag kCopies[] = {
    {"bill_Trigger_History", "bill"},
    {"Manulbill_Trigger_History", "bill"},
    {"billtr_Trigger_History", "billtr"},
    {"billtr_History", "billtr"},
    {"tmpbilltr", "billtr"},
};

bool same(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The table whose tags this one carries: itself, or the bill table it copies.
QString tagSource(const QString &table)
{
    for (const Tag &c : kCopies)
        if (same(table, c.table)) return QLatin1String(c.column);
    return table;
}

template <std::size_t N> bool tagged(const Tag (&tags)[N], const QString &table, const QString &column)
{
    for (const Tag &t : tags)
        if (same(table, t.table) && same(column, t.column)) return true;
    return false;
}

} // namespace

QList<QPair<QString, QString>> codeColumnsOf(CodeOf kind)
{
    registerSchema();
    const SchemaRegistry &reg = SchemaRegistry::instance();
    const Tag master = kind == CodeOf::Item ? kItemMaster : kLedgerMaster;
    QList<QPair<QString, QString>> out;
    if (const TableDef *t = reg.table(QLatin1String(master.table)))
        if (const ColumnDef *c = t->column(QLatin1String(master.column))) out.append({t->name, c->name});
    for (const TableDef *t : reg.tables(TableScope::Main)) {
        const QString source = tagSource(t->name);
        for (const ColumnDef &c : t->columns) {
            const bool hit = kind == CodeOf::Item ? tagged(kItemTags, source, c.name)
                                                  : tagged(kLedgerTags, source, c.name);
            if (hit) out.append({t->name, c.name});
        }
    }
    return out;
}

} // namespace drav
