// A new item from a group and three sizes, with its square-foot rate for the party's area.
#include "purchase/checks/SizedItem.h"

#include "billing/rates/PartyRates.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/AddProcs.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"

namespace drav {

namespace {

// A size as typed: the plain number.
QString sizeText(double v)
{
    // The same text goes into the item code, is stored in fld1 to fld3 and is matched against fld3
    // by sizedItemRate, so these uses must keep one form.
    return plainNumber(v);
}

// A length of 4800 is 48 inches: 4800 * 25.4 / 100 = 1219.2, which gives 1219.
long millimetres(double hundredthsOfInch)
{
    return long(roundHalfEven(hundredthsOfInch * 25.4 / 100, 0));
}

// The first square-foot rate of the group and thickness whose length bracket holds the length.
std::optional<double> squareFootRate(const SizedItemInput &in, const QString &area)
{
    // With brackets up to 4800 and up to 7200, a length of 5000 skips the first and takes the rate
    // of the second; the sort by upto puts the tightest bracket first.
    QString sql = QStringLiteral("SELECT rate FROM itemrates WHERE grp = ? AND thick = ? AND upto >= ?");
    QVariantList params{in.group.trimmed(), in.thickness, in.length};
    // With no area the condition is dropped, so the tightest bracket of any area answers.
    if (!area.isEmpty()) {
        sql += QStringLiteral(" AND area = ?");
        params << area;
    }
    SqlResult q = mainConn().run(sql + QStringLiteral(" ORDER BY upto"), params);
    if (!q.next()) return std::nullopt;
    return toNumber(q.value(0));
}

} // namespace

SizedItemName sizedItemName(const SizedItemInput &in)
{
    const QString group = in.group.trimmed();
    SqlResult q =
        mainConn().run(QStringLiteral("SELECT prefix, postfix FROM igroup WHERE code = ?"), {group});
    if (!q.next()) return {};
    SizedItemName out;
    // The sizes stand between the group's first three characters and its next three: group GLS001
    // with 4800, 3600 and 500 gives GLS48003600500001. Characters after the sixth do not enter the
    // code.
    out.code =
        group.left(3) + sizeText(in.length) + sizeText(in.breadth) + sizeText(in.thickness) + group.mid(3, 3);
    const QString prefix = toText(q.value(0)).trimmed();
    const QString postfix = toText(q.value(1)).trimmed();
    // The name gives the sizes in millimetres, while the code keeps them in hundredths of an inch.
    out.name = prefix + (prefix.isEmpty() ? QString() : QStringLiteral(" ")) + postfix + QLatin1Char('(') +
               QString::number(millimetres(in.length)) + QLatin1Char('x') +
               QString::number(millimetres(in.breadth)) + QLatin1Char('x') +
               QString::number(millimetres(in.thickness)) + QStringLiteral("mm)");
    return out;
}

SizedItemRate sizedItemRate(const SizedItemInput &in)
{
    SizedItemRate out;
    // A foot is 1200 hundredths of an inch, so 4800 by 3600 is 4 * 3 = 12 square feet.
    out.squareFeet = (in.length / 1200) * (in.breadth / 1200);
    double area = 0;
    if (const auto r = squareFootRate(in, in.area.trimmed())) {
        out.squareFootRate = *r;
        if (*r > 0) area = *r * out.squareFeet;
    }
    // Still 0 when the party's area has no bracket for the length or only a rate not above 0; the
    // rates filed under ALL are then tried.
    if (area == 0)
        if (const auto r = squareFootRate(in, QStringLiteral("ALL"))) {
            out.squareFootRate = *r;
            if (*r > 0) area = *r * out.squareFeet;
        }
    out.areaRate = roundHalfEven(area, 0);

    // The next larger stocked items: the shortest, and the narrowest, of those at least as large.
    struct Candidate {
        QString code;
        // The starting sizes act as ceilings: an item longer than 30000 cannot become byLength,
        // nor one broader than that byBreadth.
        double length = 30000, breadth = 30000;
        bool found = false;
    } byLength, byBreadth;
    SqlResult q =
        mainConn().run(QStringLiteral("SELECT code, fld1, fld2, rate FROM item WHERE grp = ? AND fld3 = ?"),
                       {in.group.trimmed(), sizeText(in.thickness)});
    while (q.next()) {
        const double l = toNumber(q.value(1)), b = toNumber(q.value(2));
        // A candidate must cover the piece both ways, an exact fit included, and have a rate above
        // 0 in the item master. Items saved by saveSizedItem start at rate 0, so they are passed
        // over while that stands.
        if (l < in.length || b < in.breadth || toNumber(q.value(3)) <= 0) continue;
        const QString code = toText(q.value(0)).trimmed();
        // For a piece of 4000 by 3000 and stock of 4200 by 3600 and 4800 by 3200, byLength takes
        // the first and byBreadth the second. On equal lengths the narrower item wins, and below,
        // on equal breadths, the shorter.
        if (l < byLength.length || (l == byLength.length && b < byLength.breadth))
            byLength = {code, roundHalfEven(l, 0), roundHalfEven(b, 0), true};
        if (b < byBreadth.breadth || (b == byBreadth.breadth && l < byBreadth.length))
            byBreadth = {code, roundHalfEven(l, 0), roundHalfEven(b, 0), true};
    }
    const auto priceOf = [&in](const Candidate &c) {
        if (!c.found) return 0.0;
        double unused = 0;
        return getPartyRate({.itemCode = c.code, .areaCode = in.area.trimmed()}, unused);
    };
    const double p1 = priceOf(byLength), p2 = priceOf(byBreadth);
    // At equal prices the item found by length is kept.
    const bool second = byBreadth.found && (!byLength.found || p2 < p1);
    out.comparedCode = second ? byBreadth.code : byLength.code;
    out.comparedPrice = second ? p2 : p1;
    // Without a larger stocked item (or a price for it) the square-foot rate stands.
    out.fromLargerItem =
        !out.comparedCode.isEmpty() && out.comparedPrice > 0 && out.areaRate > out.comparedPrice;
    // An area rate of 540 gives way to a price of 500 but stands against one of 600. An area rate
    // of 0 is never above the price, so it stays 0.
    out.rate = out.fromLargerItem ? out.comparedPrice : out.areaRate;
    return out;
}

QString partyArea(const QString &partyCode)
{
    return lookupValue(QStringLiteral("code"), partyCode.trimmed(), QStringLiteral("client"),
                       QStringLiteral("area"))
        .trimmed();
}

Outcome saveSizedItem(const SizedItemInput &in, const QString &code, const QString &name, double rate)
{
    const QString c = code.trimmed();
    if (c.isEmpty() || in.group.trimmed().isEmpty() || in.length <= 0 || in.breadth <= 0 || in.thickness <= 0)
        return Outcome::refused(QStringLiteral(
            "Please enter the group and the three sizes, then Process, before saving the item."));
    const int width = getColumnSize(QStringLiteral("item"), QStringLiteral("code"), 0);
    // A width of 0 or less sets no limit.
    if (width > 0 && c.size() > width)
        return Outcome::refused(
            QStringLiteral("The item code %1 is longer than the %2 characters an item code can hold.")
                .arg(c)
                .arg(width));
    if (!hasMasterRight(QString::fromLatin1(itemMasterMenu()))) return Outcome::refused(menuRightRefusal());
    Connection &conn = mainConn();
    Transaction tx(conn);
    SqlResult exists = conn.run(QStringLiteral("SELECT code FROM item WHERE code = ?"), {c});
    // An item that exists keeps its name, sizes and own rate; only its rate for the area is
    // renewed below.
    if (!exists.next()) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("code"), c);
        addUpdCol(cols, QStringLiteral("name"), name);
        addUpdCol(cols, QStringLiteral("fld1"), sizeText(in.length));
        addUpdCol(cols, QStringLiteral("fld2"), sizeText(in.breadth));
        addUpdCol(cols, QStringLiteral("fld3"), sizeText(in.thickness));
        addUpdCol(cols, QStringLiteral("grp"), in.group.trimmed());
        // The price belongs to the area, so it goes into areaitemrate and the item's own rate
        // starts at 0.
        addUpdCol(cols, QStringLiteral("rate"), 0);
        writeTableRow(QStringLiteral("item"), WriteMode::Insert, cols, {}, &conn);
    }
    // Deleting before the insert lets a second save for the same area replace the rate instead of
    // adding another row. Both run inside the transaction, so the commit must stay after them.
    conn.execute(QStringLiteral("DELETE FROM areaitemrate WHERE area = ? AND icode = ?"),
                 {in.area.trimmed(), c});
    UpdateCollection rateCols;
    addUpdCol(rateCols, QStringLiteral("icode"), c);
    addUpdCol(rateCols, QStringLiteral("area"), in.area.trimmed());
    addUpdCol(rateCols, QStringLiteral("rate"), rate);
    writeTableRow(QStringLiteral("areaitemrate"), WriteMode::Insert, rateCols, {}, &conn);
    tx.commit();
    return Outcome{true};
}

} // namespace drav
