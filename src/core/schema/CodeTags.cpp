/*
 * Matches fixed lists of table and column names against the registered schema to tell which
 * columns store the code of another table. Results come from walking the registry, so a listed
 * pair that is not registered yields nothing, and names carry the registry's spelling.
 * codeColumnsOf answers for items and ledgers; codeReferences builds on its result, adds the other
 * masters, and feeds narrowCodeReferences, which compares widths. holdsOwnCode reads a separate
 * list and does not consult the registry. A copy of a bill table is first mapped to the table it
 * copies, so it needs no entries of its own.
 */
#include "core/schema/CodeTags.h"

#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"

namespace drav {

namespace {

// Holds pointers to string literals, so the lists can be constexpr. In kCopies the second member
// is a table name, the one copied, and not a column.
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

// Columns that hold the code of a master other than the item and the ledger.
struct Holder {
    const char *table;
    const char *column;
    // The master's table and code column, looked up in the scope below.
    Tag code;
    // Applies to the master only; the holder is always sought among the Main tables. It separates
    // names that differ only in case: bill.DravPcode refers to Patient.code in Main,
    // bill.patientcode to PATIENT.CODE in External.
    TableScope scope = TableScope::Main;
};
// A table may refer to itself, as igroup.sgrp does. Entries that name item or CLIENT here, such as
// tmpstock.code, appear in codeReferences but not in codeColumnsOf.
constexpr Holder kOtherHolders[] = {
    {"bill", "Panelcode", {"panel", "Code"}},
    {"panelitemrate", "pcode", {"panel", "Code"}},
    {"PANELTR", "pcode", {"panel", "Code"}},
    {"PolicyTR", "pcode", {"Policy", "code"}},
    {"CATGROUP", "Ccode", {"CATEGORY", "code"}},
    {"CATitemrate", "Ccode", {"CATEGORY", "code"}},
    {"CATGROUP", "GCODE", {"igroup", "code"}},
    {"item", "grp", {"igroup", "code"}},
    {"igroup", "sgrp", {"igroup", "code"}},
    {"item", "Gencode", {"GenericMast", "code"}},
    {"item", "clfcode", {"classificationMast", "code"}},
    {"item", "itemMake", {"DravMakeMaster", "code"}},
    {"bill", "pmcode", {"DravMakeMaster", "code"}},
    {"bill", "ccode", {"CONSMAST", "code"}},
    {"billtr", "Godowncode", {"GODOWNMAST", "code"}},
    {"billhd", "hcode", {"billhdma", "code"}},
    {"billhduse", "bcode", {"billhdma", "code"}},
    {"minilabel", "mcode", {"labelmast", "code"}},
    {"Menuitem", "code", {"USERROLE", "username"}},
    {"PackpermTab", "ucode", {"USERROLE", "username"}},
    {"drav_user_action", "ucode", {"USERROLE", "username"}},
    {"bill", "DravPcode", {"Patient", "code"}},
    // The hospital's patient code, typed or read as the patient's ID.
    {"bill", "patientcode", {"PATIENT", "CODE"}, TableScope::External},
    {"accounts", "Patientcode", {"PATIENT", "CODE"}, TableScope::External},
    // The hospital's registration number.
    {"bill", "patno", {"bills", "patno"}, TableScope::External},
    {"orderm", "patno", {"bills", "patno"}, TableScope::External},
    {"paymenttr", "Patno", {"bills", "patno"}, TableScope::External},
    {"paymenttr", "PCode", {"Patient", "code"}},
    {"accounts", "supplcode", {"CLIENT", "code"}},
    {"tmpstock", "code", {"item", "code"}},
    {"tmpgtrial", "code", {"CLIENT", "code"}},
    {"tmpledger", "acode", {"CLIENT", "code"}},
    {"tmpledger", "Cacode", {"CLIENT", "code"}},
};

// Columns named like a code that hold no other table's code: the masters' own codes, voucher, layout,
// series and rights codes, a bar code, and columns whose values no master of ours lists.
constexpr Tag kOwnCodes[] = {
    {"tcmas", "code"},
    {"VCHRTYPE", "CODE"},
    {"systun", "code"},
    {"company", "code"},
    {"CCOUNTER", "code"},
    {"pageset", "code"},
    {"pageset", "picode"},
    {"billpos", "code"},
    {"copynote", "code"},
    {"cstheadfoot", "code"},
    {"billhdma", "code"},
    {"labelmast", "code"},
    {"accounts", "vcode"},
    {"tcmaster", "code"},
    {"tmpaccount", "vcode"},
    {"CLIENT", "code"},
    {"PAYTYPE", "code"},
    {"CreditCardBank", "code"},
    {"Drav_Receiptsettings", "code"},
    {"tempreg", "code"},
    {"tempstax", "code"},
    {"tmpledger", "vcode"},
    {"igroup", "code"},
    {"item", "code"},
    {"item", "barcode"},
    {"classificationMast", "code"},
    {"sectmast", "code"},
    {"GenericMast", "code"},
    {"DravMakeMaster", "code"},
    {"premas", "code"},
    {"STAX", "code"},
    {"SALEMASTER", "code"},
    {"pgroup", "code"},
    {"GODOWNMAST", "code"},
    {"CONSMAST", "code"},
    {"Area", "Code"},
    {"panel", "Code"},
    {"CATEGORY", "code"},
    {"Policy", "code"},
    {"Patient", "code"},
    {"Patient", "PCode"},
    {"AllowCloseData", "code"},
    {"BILLSETT", "code"},
    {"billseries", "code"},
    {"BankSetting", "Bcode"},
    {"PackpermTab", "tcode"},
    {"drav_user_action", "tcode"},
    {"bill", "subcode"},
    {"billtr", "subcode"},
    {"billtr", "gcode"},
};

// The lists mix spellings such as icode, ICODE and iCODE, so an exact comparison would miss
// columns that the registry spells another way.
bool same(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The table whose tags this one carries: itself, or the bill table it copies.
QString tagSource(const QString &table)
{
    // For "tmpbilltr" this gives "billtr", so its icode column is found under the entry {"billtr",
    // "icode"}.
    for (const Tag &c : kCopies)
        if (same(table, c.table)) return QLatin1String(c.column);
    return table;
}

// N is deduced from the array, so lists of different lengths share this scan. Table and column
// must match within one entry: {"item", "saleac"} and {"billtr", "acode"} together do not tag
// item.acode.
template <std::size_t N> bool tagged(const Tag (&tags)[N], const QString &table, const QString &column)
{
    for (const Tag &t : tags)
        if (same(table, t.table) && same(column, t.column)) return true;
    return false;
}

} // namespace

QList<QPair<QString, QString>> codeColumnsOf(CodeOf kind)
{
    // The registry has to be filled before the look-ups below; a repeated call does no harm.
    registerSchema();
    const SchemaRegistry &reg = SchemaRegistry::instance();
    const Tag master = kind == CodeOf::Item ? kItemMaster : kLedgerMaster;
    QList<QPair<QString, QString>> out;
    // codeReferences takes the first entry as the master, so this must stay ahead of the loop.
    // Neither tag list names the master's own column, so it is not added twice.
    if (const TableDef *t = reg.table(QLatin1String(master.table)))
        if (const ColumnDef *c = t->column(QLatin1String(master.column))) out.append({t->name, c->name});
    // Walking the registry and not the tag list gives creation order and lets one tag match the
    // bill table and its copies alike.
    for (const TableDef *t : reg.tables(TableScope::Main)) {
        const QString source = tagSource(t->name);
        for (const ColumnDef &c : t->columns) {
            // The two lists are arrays of different lengths and so of different types, which is
            // why the choice is made between calls and not between arrays.
            const bool hit = kind == CodeOf::Item ? tagged(kItemTags, source, c.name)
                                                  : tagged(kLedgerTags, source, c.name);
            if (hit) out.append({t->name, c.name});
        }
    }
    return out;
}

QList<CodeReference> codeReferences()
{
    registerSchema();
    const SchemaRegistry &reg = SchemaRegistry::instance();
    QList<CodeReference> out;
    // Adds a reference only when both the master table and its code column are registered in the
    // given scope, so no result has an empty master. The holder's names arrive in the registry's
    // spelling already; the master's are taken from the definitions found.
    const auto add = [&](const QString &table, const QString &column, const QString &codeTable,
                         const QString &codeColumn, TableScope scope) {
        const ColumnDef *code = reg.column(codeTable, codeColumn, scope);
        const TableDef *master = reg.table(codeTable, scope);
        if (code && master) out.append({table, column, master->name, code->name, scope});
    };
    for (const CodeOf kind : {CodeOf::Item, CodeOf::Ledger}) {
        const QList<QPair<QString, QString>> columns = codeColumnsOf(kind);
        // Entry 0 is the master itself, which is no reference, so the loop starts at 1. With an
        // empty list the body does not run and first() is not reached.
        for (qsizetype i = 1; i < columns.size(); ++i)
            add(columns[i].first, columns[i].second, columns.first().first, columns.first().second,
                TableScope::Main);
    }
    // The scan does not stop at a match, so a column listed for two masters would give two
    // references. These follow all the item and ledger references in the result.
    for (const TableDef *t : reg.tables(TableScope::Main)) {
        const QString source = tagSource(t->name);
        for (const ColumnDef &c : t->columns)
            for (const Holder &h : kOtherHolders)
                if (same(source, h.table) && same(c.name, h.column))
                    add(t->name, c.name, QLatin1String(h.code.table), QLatin1String(h.code.column), h.scope);
    }
    return out;
}

// Going through tagSource, billtr_History.subcode is answered by the entry for billtr.subcode.
// False means only that the column is not listed; it does not prove that the column refers to
// another table.
bool holdsOwnCode(const QString &table, const QString &column)
{
    return tagged(kOwnCodes, tagSource(table), column);
}

QStringList narrowCodeReferences()
{
    // Only a reference to the registry is taken here. The call to codeReferences in the loop
    // header registers the schema before the first look-up.
    const SchemaRegistry &reg = SchemaRegistry::instance();
    QStringList out;
    for (const CodeReference &r : codeReferences()) {
        const ColumnDef *holder = reg.column(r.table, r.column, TableScope::Main);
        const ColumnDef *code = reg.column(r.codeTable, r.codeColumn, r.codeScope);
        // Only a text column with a stated width can cut a code; size 0 means no width, so such a
        // holder is passed over.
        if (!holder || !code || holder->kind != ColumnKind::Text || holder->size == 0) continue;
        // A code column without a width (or not text) is wider than any width.
        const bool narrower = code->kind != ColumnKind::Text || code->size == 0 || holder->size < code->size;
        // A holder of 8 for a code of 10 is reported, a holder of 10 for a code of 10 is not. For
        // a text code without a width the message ends in 0. The arg calls must keep their order,
        // because each fills the lowest-numbered markers still left.
        if (narrower)
            out << QStringLiteral("%1.%2 holds %3 characters, %4.%5 %6")
                       .arg(r.table, r.column)
                       .arg(holder->size)
                       .arg(r.codeTable, r.codeColumn)
                       .arg(code->size);
    }
    return out;
}

} // namespace drav
