/*
 * Builds the schema registry that the upgrade and the ownership test compare a database with. The
 * column lists of each area are gathered, the history and work tables are derived from the bill
 * lists, and all are put in creation order and checked for gaps. registerSchema then turns them
 * into table definitions, adds keys, the hospital's tables and the shared indexes, in that order,
 * once per process. Code that reads the registry has to call it first.
 */
#include "core/AppError.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaSpecs.h"

#include <QHash>
#include <QSet>

#include <mutex>

namespace drav {

namespace schema {

namespace {

// The part before the first comma: "HistDate,HistDate datetime null" gives "HistDate". Commas
// further on, as in decimal(20,3), do no harm.
QString checkName(const QString &colSpec)
{
    return colSpec.section(QLatin1Char(','), 0, 0).trimmed();
}

// Gives -1 for a column that is not in the list. The callers below take the columns up to index +
// 1, so a marker column that was renamed or removed would leave them an empty list and no error.
int specIndex(const QStringList &specs, const QString &column)
{
    for (int i = 0; i < specs.size(); ++i)
        if (checkName(specs[i]).compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The bill header history tables hold the bill's columns less those added for later features, with the
// copy's time after CancelDate and the user and session at the end.
QStringList billHistorySpecs(const QStringList &bill)
{
    // Names here must be in lower case, because each column name is lowered before it is looked
    // up. A column newly added to the bill goes into the history tables as well unless it is
    // listed here.
    static const QSet<QString> left = {
        QStringLiteral("add4"),         QStringLiteral("dravpcode"),      QStringLiteral("tinno"),
        QStringLiteral("pinno"),        QStringLiteral("podate"),         QStringLiteral("timeoutdispatch"),
        QStringLiteral("wtunit"),       QStringLiteral("driverlicence"),  QStringLiteral("drivername"),
        QStringLiteral("billusername"), QStringLiteral("transname"),      QStringLiteral("transmod"),
        QStringLiteral("ewaybillno"),   QStringLiteral("driveraddr"),     QStringLiteral("drivermob"),
        QStringLiteral("taxcat"),       QStringLiteral("approxtaxp"),     QStringLiteral("printseting"),
        QStringLiteral("mobile"),       QStringLiteral("isrunningbill"),  QStringLiteral("mrdno"),
        QStringLiteral("creditcardno"), QStringLiteral("creditcardbank"), QStringLiteral("creditcarddate"),
        QStringLiteral("taxinclusive"),
    };
    QStringList out;
    // The bill's own order is kept, so a list of billno, mobile, CancelDate, x becomes billno,
    // CancelDate, HistDate, x: mobile is left out and HistDate comes in straight after CancelDate.
    for (const QString &s : bill) {
        if (left.contains(checkName(s).toLower())) continue;
        out << s;
        if (checkName(s).compare(QLatin1String("CancelDate"), Qt::CaseInsensitive) == 0)
            out << QStringLiteral("HistDate,HistDate datetime null");
    }
    out << QStringLiteral("machinename,machinename varchar(255) null")
        << QStringLiteral("modifyuser,modifyuser varchar(255) null");
    return out;
}

// Added at the end of Manulbill_Trigger_History and billtr_History only; the other two history
// tables go without it.
const QString kVersion = QStringLiteral("ver,ver decimal(20,3) null");

// Creation order of a blank database: the bill tables first, then the order of the login upgrade.
const QStringList &creationOrder()
{
    // Each main table has to stand here once, the derived ones included. Case does not matter,
    // since the names are looked up without regard to it. A new table needs both a column list and
    // a line here, or allSpecs throws.
    static const QStringList order = {
        QStringLiteral("tcmas"),
        QStringLiteral("bill"),
        QStringLiteral("bill_Trigger_History"),
        QStringLiteral("Manulbill_Trigger_History"),
        QStringLiteral("gatepass"),
        QStringLiteral("VCHRTYPE"),
        QStringLiteral("billhd"),
        QStringLiteral("billtr"),
        QStringLiteral("tmpbilltr"),
        QStringLiteral("billtr_Trigger_History"),
        QStringLiteral("billtr_History"),
        QStringLiteral("accounts"),
        QStringLiteral("tcmaster"),
        QStringLiteral("pageset"),
        QStringLiteral("billpos"),
        QStringLiteral("copynote"),
        QStringLiteral("cstheadfoot"),
        QStringLiteral("testfrm"),
        QStringLiteral("billhdma"),
        QStringLiteral("tmpaccount"),
        QStringLiteral("SALEACTAX"),
        QStringLiteral("SSS"),
        QStringLiteral("CLIENT"),
        QStringLiteral("CLIENTLOCK"),
        QStringLiteral("orderm"),
        QStringLiteral("ordertr"),
        QStringLiteral("premas"),
        QStringLiteral("STAX"),
        QStringLiteral("SALEMASTER"),
        QStringLiteral("pgroup"),
        QStringLiteral("igroup"),
        QStringLiteral("item_Batch_Detail"),
        QStringLiteral("item"),
        QStringLiteral("Drav_Date_ItemTax"),
        QStringLiteral("billhduse"),
        QStringLiteral("SregGrid"),
        QStringLiteral("SalergGrid"),
        QStringLiteral("systun"),
        QStringLiteral("AllowCloseData"),
        QStringLiteral("tempreg"),
        QStringLiteral("tempstax"),
        QStringLiteral("billseries"),
        QStringLiteral("GenericMast"),
        QStringLiteral("tmpgtrial"),
        QStringLiteral("tmpgraph"),
        QStringLiteral("macrotable"),
        QStringLiteral("company"),
        QStringLiteral("tagmemo"),
        QStringLiteral("PARTYITEM"),
        QStringLiteral("tmpstock"),
        QStringLiteral("TMPBILLTRL"),
        QStringLiteral("tmpledger"),
        QStringLiteral("masttab"),
        QStringLiteral("BILLSETT"),
        QStringLiteral("CONSMAST"),
        QStringLiteral("GODOWNMAST"),
        QStringLiteral("Area"),
        QStringLiteral("dravsetvars"),
        QStringLiteral("panel"),
        QStringLiteral("CATEGORY"),
        QStringLiteral("Policy"),
        QStringLiteral("PolicyTR"),
        QStringLiteral("CATGROUP"),
        QStringLiteral("CATitemrate"),
        QStringLiteral("USERROLE"),
        QStringLiteral("Menuitem"),
        QStringLiteral("PackpermTab"),
        QStringLiteral("drav_user_action"),
        QStringLiteral("CCOUNTER"),
        QStringLiteral("MasterSettings"),
        QStringLiteral("DravMakeMaster"),
        QStringLiteral("VendorItemRate"),
        QStringLiteral("panelitemrate"),
        QStringLiteral("PANELTR"),
        QStringLiteral("mandatoryflds"),
        QStringLiteral("Dravolin_Data_Backup_Info"),
        QStringLiteral("paymenttr"),
        QStringLiteral("drav_Payment"),
        QStringLiteral("PAYTYPE"),
        QStringLiteral("CreditCardBank"),
        QStringLiteral("Drav_Receiptsettings"),
        QStringLiteral("BankSetting"),
        QStringLiteral("labelmast"),
        QStringLiteral("minilabel"),
        QStringLiteral("Patient"),
        QStringLiteral("Split_Date_Setting"),
        QStringLiteral("itemhistory"),
        QStringLiteral("AREAITEMRATE"),
        QStringLiteral("AREAIGRPDSC"),
        QStringLiteral("itemrates"),
        QStringLiteral("classificationMast"),
        QStringLiteral("sectmast"),
        QStringLiteral("drav_schema_mark"),
        QStringLiteral("yearclosing"),
    };
    return order;
}

// Returns the column lists of the main tables in creation order. The hospital's lists are not
// among them; registerSchema adds those itself.
SpecList allSpecs()
{
    SpecList specs;
    billTableSpecs(specs);
    accountTableSpecs(specs);
    layoutTableSpecs(specs);
    itemTableSpecs(specs);
    partyTableSpecs(specs);
    settingsTableSpecs(specs);
    userTableSpecs(specs);
    orderTableSpecs(specs);
    workTableSpecs(specs);

    // The reference returned points into specs and is good only until the next push_back, which
    // may move the elements. That is why the bill and billtr columns are copied out before the
    // derived tables are added.
    auto find = [&](const QString &name) -> const TableSpec & {
        for (const TableSpec &t : specs)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0) return t;
        throw AppError(ErrGeneral, QStringLiteral("No column list for table ") + name);
    };
    const QStringList bill = find(QStringLiteral("bill")).columns;
    const QStringList billtr = find(QStringLiteral("billtr")).columns;
    const QStringList billHist = billHistorySpecs(bill);
    // The item history tables copy billtr up to notIncludeinStockHand; the work copy goes up to ItemMRP.
    const QStringList billtrCopied =
        billtr.mid(0, specIndex(billtr, QStringLiteral("notIncludeinStockHand")) + 1);
    const QStringList billtrHist = billtrCopied + billtrHistoryTail();
    specs.push_back({QStringLiteral("bill_Trigger_History"), TableScope::Main, billHist});
    specs.push_back(
        {QStringLiteral("Manulbill_Trigger_History"), TableScope::Main, billHist + QStringList{kVersion}});
    specs.push_back({QStringLiteral("billtr_Trigger_History"), TableScope::Main, billtrHist});
    specs.push_back({QStringLiteral("billtr_History"), TableScope::Main, billtrHist + QStringList{kVersion}});
    // The + 1 keeps ItemMRP itself: if it stood at index 40, mid(0, 41) would take columns 0 to
    // 40. Columns placed after it in billtr do not reach the work copy.
    specs.push_back({QStringLiteral("tmpbilltr"), TableScope::Main,
                     billtr.mid(0, specIndex(billtr, QStringLiteral("ItemMRP")) + 1)});

    // The two checks work in opposite directions: find throws for a name in the order that has no
    // column list, and the size test catches a list that the order does not name.
    SpecList ordered;
    for (const QString &name : creationOrder())
        ordered.push_back(find(name));
    if (ordered.size() != specs.size())
        throw AppError(ErrGeneral, QStringLiteral("The table order does not name every column list."));
    return ordered;
}

// Sets what a column list cannot express. The bill's key also reaches existing databases: the
// upgrade adds it under the name pk_bill_billno where it is missing, and the ownership test looks
// for its columns.
void applyKeys(TableDef &t)
{
    const QString n = t.name.toLower();
    // A bill is its number and transaction code together.
    if (n == QLatin1String("bill")) t.primaryKey = {QStringLiteral("billno"), QStringLiteral("TC")};
    // The flag is set on the column's definition, so it has to be done after tableFromSpecs has
    // made the columns.
    if (n == QLatin1String("userrole")) {
        for (ColumnDef &c : t.columns)
            if (c.name.compare(QLatin1String("lpass"), Qt::CaseInsensitive) == 0) c.secret = true;
    }
}

} // namespace

} // namespace schema

// May be called from several places and threads: the first call does the work and the others wait
// for it. If that call throws, call_once does not count it as done, and the next call tries again.
void registerSchema()
{
    static std::once_flag once;
    std::call_once(once, [] {
        SchemaRegistry &reg = SchemaRegistry::instance();
        for (const schema::TableSpec &colSpec : schema::allSpecs()) {
            TableDef t = tableFromSpecs(colSpec.name, colSpec.columns, colSpec.scope);
            schema::applyKeys(t);
            reg.addTable(t);
        }
        // The hospital product's tables, in their own section: names it shares with ours replace nothing.
        schema::SpecList hospital;
        // Registered as External whatever scope the list gives, and without applyKeys, so a
        // hospital table called bill does not get our key. The upgrade goes through the Main
        // tables only and so does not create or alter these.
        schema::hospitalTableSpecs(hospital);
        for (const schema::TableSpec &colSpec : hospital)
            reg.addTable(tableFromSpecs(colSpec.name, colSpec.columns, TableScope::External));
        // The indexes common to both kinds, for readers of the registry.
        for (const SchemaIndex &ix : schemaIndexes(DbKind::Sqlite)) {
            // Names are compared without regard to case. billtr_ICODE_CODEFLD1_TC matches the
            // server's billtr_ICODE_CODEFLD1_tc and is kept, while billtr_ICODE_CODEFLD1_MRP
            // exists for SQLite alone and is skipped.
            bool common = false;
            for (const SchemaIndex &other : schemaIndexes(DbKind::Postgres))
                common = common || other.index.name.compare(ix.index.name, Qt::CaseInsensitive) == 0;
            if (!common) continue;
            // The tables must be registered by now, since each index is added to a copy of its
            // table's definition and the copy is registered again. Only ix.index is carried over:
            // carried columns and an expression key, like that of billtr_icode_batchkey, stay in
            // schemaIndexes.
            const TableDef *t = reg.table(ix.table);
            TableDef copy = *t;
            copy.indexes << ix.index;
            reg.addTable(copy);
        }
    });
}

} // namespace drav
