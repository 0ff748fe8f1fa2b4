#include "reports/items/ItemLists.h"

#include "billing/rates/PartyRates.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/AddProcs.h"
#include "core/rights/Rights.h"

#include <QHash>
#include <algorithm>

namespace drav {

namespace {

const QString kNotAllowed = menuRightRefusal();

// Code -> name of a small master, keyed by the code trimmed and in capitals.
QHash<QString, QString> namesOf(Connection &conn, const QString &table)
{
    QHash<QString, QString> out;
    SqlResult r = conn.run(QStringLiteral("select code, name from ") + checkedTable(table, conn));
    while (r.next()) {
        const QString key = toText(r.value(0)).trimmed().toUpper();
        if (!out.contains(key)) out.insert(key, toText(r.value(1)).trimmed());
    }
    return out;
}

// A group or salt is shown code first, a maker name first; an unknown code as it is.
QString codeThenName(const QHash<QString, QString> &names, const QString &code)
{
    const auto it = names.constFind(code.trimmed().toUpper());
    return it == names.constEnd() ? code : code.trimmed() + QLatin1Char('(') + it.value() + QLatin1Char(')');
}

QString nameThenCode(const QHash<QString, QString> &names, const QString &code)
{
    const auto it = names.constFind(code.trimmed().toUpper());
    return it == names.constEnd() ? code : it.value() + QLatin1Char('(') + code.trimmed() + QLatin1Char(')');
}

} // namespace

// ---- Profit margin

std::vector<MarginItem> marginItems(Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    std::vector<MarginItem> out;
    SqlResult r =
        conn.run(QStringLiteral("select item.code, item.name, item.grp, igroup.name, item.fixper from "
                                "item left outer join igroup on item.grp = igroup.code order by "
                                "item.code"));
    while (r.next())
        out.push_back({toText(r.value(0)).trimmed(), toText(r.value(1)).trimmed(),
                       toText(r.value(2)).trimmed(), toText(r.value(3)).trimmed(), toNumber(r.value(4))});
    return out;
}

int setProfitMargin(double percent, const std::optional<QStringList> &groups, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    QStringList codes;
    if (groups) {
        for (const QString &g : *groups)
            if (!g.trimmed().isEmpty()) codes << g.trimmed();
        if (codes.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("Please Select at Least one Group"));
    }
    if (!hasMasterRight(QStringLiteral("mnuitemmaster"), &conn)) throw AppError(ErrGeneral, kNotAllowed);
    Transaction tx(conn);
    int changed = 0;
    if (groups) {
        const SqlPart in = conn.dialect().inList(QStringLiteral("grp"), codes);
        changed = conn.execute(QStringLiteral("update item set fixper = ? where ") + in.sql,
                               QVariantList{percent} + in.params);
    } else {
        changed = conn.execute(QStringLiteral("update item set fixper = ?"), {percent});
    }
    tx.commit();
    return changed;
}

// ---- Vendor telephone list

QString vendorPhoneText(const QString &phone1, const QString &phone2, const QString &phone3)
{
    QString text;
    if (!phone1.trimmed().isEmpty()) text = phone1.trimmed();
    for (const QString &p : {phone2, phone3}) {
        if (p.trimmed().isEmpty()) continue;
        if (!text.trimmed().isEmpty())
            text += QLatin1Char(',') + p.trimmed();
        else
            text = p;
    }
    return text;
}

std::vector<Vendor> loadVendors(Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    std::vector<Vendor> out;
    SqlResult r =
        conn.run(QStringLiteral("select code, name, phone1, phone2, phone3 from client where grp = ? "
                                "order by name, code"),
                 {QStringLiteral("CREDITOR")});
    while (r.next())
        out.push_back({toText(r.value(0)), toText(r.value(1)),
                       vendorPhoneText(toText(r.value(2)), toText(r.value(3)), toText(r.value(4)))});
    return out;
}

std::vector<VendorPair> vendorPairs(const std::vector<Vendor> &vendors)
{
    std::vector<VendorPair> out;
    for (size_t i = 0; i < vendors.size(); i += 2) {
        VendorPair p;
        p.left = vendors[i];
        if (i + 1 < vendors.size()) p.right = vendors[i + 1];
        out.push_back(p);
    }
    return out;
}

bool vendorMatches(const Vendor &vendor, const QString &text, VendorSearch on)
{
    const QString wanted = text.trimmed().toUpper();
    const QString &field = on == VendorSearch::Name ? vendor.name : vendor.phone;
    return field.left(int(wanted.size())).trimmed().toUpper() == wanted;
}

Outcome buildVendorPrint(const std::vector<VendorPair> &pairs, int nameWidth, int phoneWidth,
                         VendorPrint &out)
{
    Recordset &rs = out.rows;
    rs = Recordset();
    for (const char *f : {"name", "phone", "name1", "phone1"})
        rs.appendField(QString::fromLatin1(f), ColumnKind::Text);
    for (const VendorPair &p : pairs) {
        if (!p.left && !p.right) continue;
        rs.addNew();
        if (p.left) {
            rs.setValue(QStringLiteral("name"), p.left->name);
            rs.setValue(QStringLiteral("phone"), p.left->phone);
        }
        if (p.right) {
            rs.setValue(QStringLiteral("name1"), p.right->name);
            rs.setValue(QStringLiteral("phone1"), p.right->phone);
        }
    }
    if (rs.isEmpty()) {
        return Outcome::refused(QStringLiteral("Data not found"));
    }
    ReportRequest &req = out.request;
    req = ReportRequest();
    addPrnCol(req.columns, QStringLiteral("Name"), QStringLiteral("name"), nameWidth);
    addPrnCol(req.columns, QStringLiteral("Phone No"), QStringLiteral("phone"), phoneWidth);
    addPrnCol(req.columns, QStringLiteral("Name"), QStringLiteral("name1"), nameWidth);
    addPrnCol(req.columns, QStringLiteral("Phone No"), QStringLiteral("phone1"), phoneWidth);
    req.headings[0] = QStringLiteral("Vendor Telephone Directory");
    rs.moveFirst();
    req.rs = &rs;
    req.closeRs = false;
    return Outcome{.done = true};
}

Outcome printVendorList(int outputKind, const std::vector<VendorPair> &pairs, int nameWidth, int phoneWidth)
{
    VendorPrint print;
    Outcome built = buildVendorPrint(pairs, nameWidth, phoneWidth, print);
    if (!built.done) return built;
    return sendReport(outputKind, print.request);
}

// ---- Item master report

QStringList itemMasterOrderNames()
{
    return {QStringLiteral("Code"),        QStringLiteral("Name"),         QStringLiteral("Group"),
            QStringLiteral("Salt"),        QStringLiteral("Group + Code"), QStringLiteral("Group + Name"),
            QStringLiteral("Group + Salt")};
}

ItemMasterOrderInfo itemMasterOrderInfo(ItemMasterOrder order)
{
    switch (order) {
    case ItemMasterOrder::Code:
        return {QStringLiteral("code"),
                {},
                QStringLiteral("{[.Code]|r_trim} ({[.name]|r_trim})"),
                {},
                QStringLiteral("For order on Code")};
    case ItemMasterOrder::Name:
        return {QStringLiteral("Name"),
                {},
                QStringLiteral("{[.Name]|r_trim} ({[.Code]|r_trim})"),
                {},
                QStringLiteral("For order on Name")};
    case ItemMasterOrder::Group:
        return {QStringLiteral("Grp"),
                {},
                QStringLiteral("{[.Grp]|r_trim} "),
                {},
                QStringLiteral("For order on Group")};
    case ItemMasterOrder::Salt:
        return {QStringLiteral("gencode"),
                {},
                QStringLiteral("{[.Gencode]|r_trim}"),
                {},
                QStringLiteral("For order on Salt")};
    case ItemMasterOrder::GroupCode:
        return {QStringLiteral("Grp"), QStringLiteral("code"), QStringLiteral("{[.Grp]|r_trim}"),
                QStringLiteral("{[.Code]|r_trim}"), QStringLiteral("For order on Group with Code")};
    case ItemMasterOrder::GroupName:
        return {QStringLiteral("Grp"), QStringLiteral("Name"), QStringLiteral("{[.Grp]|r_trim}"),
                QStringLiteral("{[.Name]|r_trim}"), QStringLiteral("For order on Group with Name")};
    case ItemMasterOrder::GroupSalt:
        break;
    }
    return {QStringLiteral("Grp"), QStringLiteral("gencode"), QStringLiteral("{[.Grp]|r_trim}"),
            QStringLiteral("{[.genCode]|r_trim}"), QStringLiteral("For order on Group With Salt")};
}

ItemMasterRun runItemMasterReport(const ItemMasterOptions &options, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    if (options.group && options.group->trimmed().isEmpty())
        throw AppError(ErrGeneral, QStringLiteral("Please Select Group Name"));
    if (options.salt && options.salt->trimmed().isEmpty())
        throw AppError(ErrGeneral, QStringLiteral("Please Select Salt Name"));
    const QHash<QString, QString> makers = namesOf(conn, QStringLiteral("DravMakeMaster"));
    const QHash<QString, QString> salts = namesOf(conn, QStringLiteral("GenericMast"));
    const QHash<QString, QString> groups = namesOf(conn, QStringLiteral("igroup"));
    const ItemMasterOrderInfo info = itemMasterOrderInfo(options.order);
    ItemMasterRun run{
        options, QStringLiteral("For All Groups"), QStringLiteral("For All Salt"), info.orderText, {}};
    QString where;
    QVariantList params;
    const auto filter = [&](const std::optional<QString> &code, const char *column) {
        if (!code) return;
        where += (where.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) +
                 QLatin1String(column) + QStringLiteral(" = ?");
        params << code->trimmed();
    };
    filter(options.group, "item.grp");
    filter(options.salt, "item.gencode");
    if (options.group)
        run.groupText =
            QStringLiteral("For Selected Group ") +
            getCodeField(options.group->trimmed(), QStringLiteral("igroup"), QStringLiteral("Name"), &conn);
    if (options.salt)
        run.saltText = QStringLiteral("For Selected Salt ") + getCodeField(options.salt->trimmed(),
                                                                           QStringLiteral("GenericMast"),
                                                                           QStringLiteral("Name"), &conn);
    const Dialect &d = conn.dialect();
    QStringList sort;
    const auto by = [&](const char *column) { sort << d.orderBy(QString::fromLatin1(column)); };
    switch (options.order) {
    case ItemMasterOrder::Code:
        by("item.code");
        break;
    case ItemMasterOrder::Name:
        by("item.name");
        break;
    case ItemMasterOrder::Group:
        by("item.grp");
        break;
    case ItemMasterOrder::Salt:
        by("item.gencode");
        break;
    case ItemMasterOrder::GroupCode:
        by("item.grp");
        by("item.code");
        break;
    case ItemMasterOrder::GroupName:
        by("item.grp");
        by("item.name");
        break;
    case ItemMasterOrder::GroupSalt:
        by("item.grp");
        by("item.gencode");
        break;
    }
    sort << QStringLiteral("item.code");
    SqlResult r =
        conn.run(QStringLiteral("select code, name, grp, rpack, packing, rate, unit, taxp, itemmake, "
                                "gencode, opbal, prate, batchopt, reorder, mrpincludetax, shelf from "
                                "item") +
                     where + QStringLiteral(" order by ") + sort.join(QStringLiteral(", ")),
                 params);
    const auto shown = [&](const QString &field, const ItemMasterRow &row) -> QString {
        const QString f = field.toLower();
        if (f == QLatin1String("grp")) return codeThenName(groups, row.groupCode);
        if (f == QLatin1String("gencode")) return codeThenName(salts, row.saltCode);
        if (f == QLatin1String("code")) return row.code;
        if (f == QLatin1String("name")) return row.name;
        return {};
    };
    while (r.next()) {
        ItemMasterRow row;
        row.code = toText(r.value(0)).trimmed();
        row.name = toText(r.value(1)).trimmed();
        row.groupCode = toText(r.value(2)).trimmed();
        row.group = codeThenName(groups, row.groupCode);
        row.ratePerPack = toNumber(r.value(3));
        row.packing = toNumber(r.value(4));
        row.rate = toNumber(r.value(5));
        row.unit = toText(r.value(6)).trimmed();
        row.taxp = toNumber(r.value(7));
        row.maker = nameThenCode(makers, toText(r.value(8)).trimmed());
        row.saltCode = toText(r.value(9)).trimmed();
        row.salt = codeThenName(salts, row.saltCode);
        row.opbal = toNumber(r.value(10));
        row.prate = toNumber(r.value(11));
        row.batchOpt = toText(r.value(12)).trimmed();
        row.reorder = toNumber(r.value(13));
        row.mrpIncludeTax = toNumber(r.value(14));
        row.shelf = toText(r.value(15)).trimmed();
        row.group1 = shown(info.field1, row);
        if (!info.field2.isEmpty()) row.group2 = shown(info.field2, row);
        run.rows.push_back(row);
    }
    return run;
}

bool buildItemMasterPrint(const ItemMasterRun &run, const ItemMasterWidths &w, ItemMasterPrint &out)
{
    if (run.rows.empty()) return false;
    Recordset &rs = out.rows;
    rs = Recordset();
    for (const char *f : {"code", "Name", "Grp", "Unit", "itemmake", "Gencode", "batchopt", "shelf"})
        rs.appendField(QString::fromLatin1(f), ColumnKind::Text);
    for (const char *f : {"rpack", "rate", "taxp", "openningbal", "purchaserate"})
        rs.appendField(QString::fromLatin1(f), ColumnKind::Amount);
    for (const char *f : {"packing", "reorder", "mrpincludetax"})
        rs.appendField(QString::fromLatin1(f), ColumnKind::Number);
    for (const ItemMasterRow &r : run.rows) {
        rs.addNew();
        rs.setValue(QStringLiteral("code"), r.code);
        rs.setValue(QStringLiteral("Name"), r.name);
        rs.setValue(QStringLiteral("Grp"), r.group);
        rs.setValue(QStringLiteral("Unit"), r.unit);
        rs.setValue(QStringLiteral("itemmake"), r.maker);
        rs.setValue(QStringLiteral("Gencode"), r.salt);
        rs.setValue(QStringLiteral("batchopt"), r.batchOpt);
        rs.setValue(QStringLiteral("shelf"), r.shelf);
        rs.setValue(QStringLiteral("rpack"), r.ratePerPack);
        rs.setValue(QStringLiteral("packing"), r.packing);
        rs.setValue(QStringLiteral("rate"), r.rate);
        rs.setValue(QStringLiteral("taxp"), r.taxp);
        rs.setValue(QStringLiteral("openningbal"), r.opbal);
        rs.setValue(QStringLiteral("purchaserate"), r.prate);
        rs.setValue(QStringLiteral("reorder"), r.reorder);
        rs.setValue(QStringLiteral("mrpincludetax"), r.mrpIncludeTax);
    }
    const ItemMasterOrderInfo info = itemMasterOrderInfo(run.options.order);
    const auto grouped = [&](const char *field) {
        const QString f = QString::fromLatin1(field);
        return info.field1.compare(f, Qt::CaseInsensitive) == 0 ||
               info.field2.compare(f, Qt::CaseInsensitive) == 0;
    };
    ReportRequest &req = out.request;
    req = ReportRequest();
    PrnColOptions o;
    o.grpfl = info.field1;
    struct Col {
        const char *caption, *field, *groupField;
    };
    static const Col cols[16] = {{"Code", "code", "code"},
                                 {"Name", "name", "Name"},
                                 {"Group", "grp", "Grp"},
                                 {"Salt", "gencode", "gencode"},
                                 {"Rate Per Pack", "rpack", nullptr},
                                 {"Packing", "packing", nullptr},
                                 {"Rate", "rate", nullptr},
                                 {"Unit", "unit", nullptr},
                                 {"Taxp", "taxp", nullptr},
                                 {"Manufacture", "itemmake", nullptr},
                                 {"Openning Balance", "openningbal", nullptr},
                                 {"Purchase Rate", "purchaserate", nullptr},
                                 {"Batchwise", "batchopt", nullptr},
                                 {"Reorder Lvl", "reorder", nullptr},
                                 {"MRP Include Tax", "mrpincludetax", nullptr},
                                 {"Shelf", "Shelf", nullptr}};
    for (int i = 0; i < 16; ++i) {
        if (cols[i].groupField && grouped(cols[i].groupField)) continue;
        addPrnCol(req.columns, QString::fromLatin1(cols[i].caption), QString::fromLatin1(cols[i].field), w[i],
                  o);
    }
    req.headings[0] = QStringLiteral("Item Master Report");
    req.headings[1] = run.groupText;
    req.headings[2] = run.saltText;
    req.headings[3] = run.orderText;
    req.group = info.field2;
    req.grpCap = info.caption1;
    req.subGrpCap = info.caption2;
    rs.moveFirst();
    req.rs = &rs;
    req.closeRs = false;
    return true;
}

Outcome printItemMasterReport(int outputKind, const ItemMasterRun &run, const ItemMasterWidths &widths)
{
    ItemMasterPrint print;
    if (!buildItemMasterPrint(run, widths, print)) return Outcome{};
    return sendReport(outputKind, print.request);
}

// ---- Group-wise item list

Outcome buildGroupItemList(const GroupListOptions &o, GroupListPrint &out, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    const Dialect &d = conn.dialect();
    SqlPart cond{QStringLiteral("1 = 1"), {}};
    if (o.groups) {
        QStringList codes;
        for (const QString &g : *o.groups)
            if (!g.trimmed().isEmpty()) codes << g.trimmed();
        if (codes.isEmpty()) throw AppError(ErrGeneral, QStringLiteral(" No Item group select"));
        appendCond(cond, d.inList(QStringLiteral("item.grp"), codes));
    }
    if (!o.fromItem.trimmed().isEmpty()) {
        // A blank To leaves the range open at its end.
        appendCond(cond, {QStringLiteral("item.code >= ?"), {o.fromItem.trimmed()}});
        if (!o.toItem.trimmed().isEmpty())
            appendCond(cond, {QStringLiteral("item.code <= ?"), {o.toItem.trimmed()}});
    }
    const bool withCategory = !o.category.trimmed().isEmpty();
    const bool addDesc = o.order == GroupListOrder::AdditionalDescription;
    const QString from =
        QStringLiteral(" from (item left outer join igroup on item.grp = igroup.code) left outer "
                       "join classificationMast on item.clfcode = classificationMast.code where ");
    Recordset &rs = out.rows;
    if (withCategory || addDesc) {
        rs = Recordset();
        for (const char *f :
             {"icode", "iname", "grpname", "addfl", "addflname", "igrp", "clfname", "clfcode"})
            rs.appendField(QString::fromLatin1(f), ColumnKind::Text);
        for (const char *f : {"rate", "effrate", "prate"})
            rs.appendField(QString::fromLatin1(f), ColumnKind::Amount);
        rs.appendField(QStringLiteral("packing"), ColumnKind::Number);
        const QHash<QString, QString> sections = namesOf(conn, QStringLiteral("sectmast"));
        // All rows first: the party rates read the database for each item.
        QList<QVariantList> read;
        {
            SqlResult r =
                conn.run(QStringLiteral("select item.grp, item.code, item.name, item.rate, igroup.name, "
                                        "item.fld1, item.prate, item.clfcode, item.packing, "
                                        "classificationMast.name") +
                             from + cond.sql,
                         cond.params);
            while (r.next()) {
                QVariantList v;
                for (int c = 0; c < 10; ++c)
                    v << r.value(c);
                read << v;
            }
        }
        for (const QVariantList &v : read) {
            const QString grp = toText(v[0]).trimmed();
            const QString code = toText(v[1]).trimmed();
            const QString fld1 = toText(v[5]).trimmed();
            const double rate = toNumber(v[3]);
            double discount = 0;
            const double effective = withCategory ? getPartyRate({.itemCode = code,
                                                                  .partyCode = QStringLiteral("xxgshh"),
                                                                  .categoryCode = o.category.trimmed()},
                                                                 discount, &conn)
                                                  : rate;
            rs.addNew();
            rs.setValue(QStringLiteral("iname"), toText(v[2]));
            rs.setValue(QStringLiteral("rate"), rate);
            rs.setValue(QStringLiteral("grpname"), grp + QLatin1Char(' ') + toText(v[4]).trimmed());
            rs.setValue(QStringLiteral("addfl"), fld1);
            rs.setValue(QStringLiteral("igrp"), grp);
            rs.setValue(QStringLiteral("clfname"), toText(v[9]));
            rs.setValue(QStringLiteral("clfcode"), toText(v[7]));
            rs.setValue(QStringLiteral("effrate"), effective);
            rs.setValue(QStringLiteral("prate"), toNumber(v[6]));
            rs.setValue(QStringLiteral("packing"), toNumber(v[8]));
            if (addDesc) {
                rs.setValue(QStringLiteral("icode"),
                            (fld1.isEmpty() ? QString() : fld1 + QLatin1Char('-')) + code);
                const auto it = sections.constFind(fld1.toUpper());
                const QString sectName = it == sections.constEnd() ? fld1 : it.value();
                rs.setValue(QStringLiteral("addflname"),
                            fld1.toUpper() + QStringLiteral(" (") + sectName.toUpper() + QLatin1Char(')'));
            } else {
                rs.setValue(QStringLiteral("icode"), code);
            }
        }
        if (rs.isEmpty()) {
            return Outcome::refused(QStringLiteral("No Data found"));
        }
        switch (o.order) {
        case GroupListOrder::NameWise:
            rs.setSort(QStringLiteral("grpname, iname"));
            break;
        case GroupListOrder::CodeWise:
            rs.setSort(QStringLiteral("grpname, icode"));
            break;
        case GroupListOrder::AdditionalDescription:
            rs.setSort(QStringLiteral("grpname, addflname, icode"));
            break;
        case GroupListOrder::Classification:
            rs.setSort(QStringLiteral("grpname, clfname, icode"));
            break;
        }
    } else {
        QStringList sort{d.orderBy(QStringLiteral("igroup.name")), d.orderBy(QStringLiteral("igroup.code"))};
        switch (o.order) {
        case GroupListOrder::NameWise:
            sort << d.orderBy(QStringLiteral("item.name"));
            break;
        case GroupListOrder::AdditionalDescription: // read recalculated
        case GroupListOrder::CodeWise:
            break;
        case GroupListOrder::Classification:
            sort.insert(1, d.orderBy(QStringLiteral("classificationMast.code")));
            break;
        }
        sort << QStringLiteral("item.code");
        rs = Recordset::fromQuery(
            conn,
            QStringLiteral("select item.clfcode as clfcode, item.code as icode, item.grp as igrp, "
                           "item.name as iname, item.rate as rate, igroup.name as grpname, "
                           "item.fld1 as fld1, item.fld1 as addflname, item.prate as prate, "
                           "item.packing as packing, classificationMast.name as clfname") +
                from + cond.sql + QStringLiteral(" order by ") + sort.join(QStringLiteral(", ")),
            cond.params);
    }
    ReportRequest &req = out.request;
    req = ReportRequest();
    PrnColOptions opt;
    opt.grpfl = addDesc ? QStringLiteral("addflname") : QStringLiteral("igrp");
    const auto add = [&](const QString &caption, const char *field, int width) {
        addPrnCol(req.columns, caption, QString::fromLatin1(field), width, opt);
    };
    add(QStringLiteral("Sno"), "(SNO)", o.snoWidth);
    add(QStringLiteral("Item Code"), "icode", o.codeWidth);
    add(QStringLiteral("Description"), "iname", o.descWidth);
    add(QStringLiteral("Classification Name"), "clfname", o.clfNameWidth);
    add(QStringLiteral("Classification code"), "clfcode", o.clfCodeWidth);
    if (o.printPurchaseRate) add(QStringLiteral("P.Rate"), "prate", o.rateWidth);
    if (withCategory) {
        add(o.rateCaption, "effrate", o.rateWidth);
        add(QStringLiteral("MRP"), "rate", o.rateWidth);
    } else {
        add(o.rateCaption, "rate", o.rateWidth);
    }
    if (o.printPacking) add(o.packingCaption, "packing", o.packWidth);
    req.headings[0] =
        o.groups ? QStringLiteral("Selected Item Group ") : QStringLiteral("Shoe All Item Group");
    if (o.order == GroupListOrder::Classification) {
        req.group = QStringLiteral("clfcode");
        req.subGrpCap = QStringLiteral("{[.clfname]|r_trim} ({[.clfcode]|r_trim})");
    }
    if (!addDesc) req.grpCap = QStringLiteral("{[.grpname]|r_trim} ( {[.igrp]|r_trim} ) ");
    if (!rs.isEmpty()) rs.moveFirst();
    req.rs = &rs;
    req.closeRs = false;
    return Outcome{.done = true};
}

Outcome printGroupItemList(int outputKind, const GroupListOptions &options)
{
    GroupListPrint print;
    Outcome built = buildGroupItemList(options, print);
    if (!built.done) return built;
    return sendReport(outputKind, print.request);
}

} // namespace drav
