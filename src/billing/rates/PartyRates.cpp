#include "billing/rates/PartyRates.h"

#include "billing/rates/ItemTax.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

#include <QSet>
#include <cmath>
#include <optional>

namespace drav {

namespace {

// To a whole number, a half going to the even neighbour; float noise below 1e-7 is ignored first so
// that 21 less 50 % is taken as the 10.5 it is.
double roundHalfEven(double x)
{
    return std::nearbyint(roundTo(x, 7));
}

// One call's working values, looked up step by step in the order of precedence.
class RateSearch {
public:
    RateSearch(Connection &conn, const PartyRateQuery &q, double &discountOut)
        : m_conn(conn), m_q(q), m_discountOut(discountOut),
          m_roundOff(settingOn(QStringLiteral("SYISRORATE")))
    {
    }

    double run()
    {
        readItem();
        const std::optional<double> own = number(
            QStringLiteral("SELECT rate FROM partyitem WHERE icode = ? AND acode = ?"), {item(), party()});
        if (own && *own != 0) return *own;
        if (settingOn(QStringLiteral("sylmareart")) && areaEndsSearch()) return m_result;
        if (settingOn(QStringLiteral("sylmaskcatg"))) {
            if (const std::optional<double> rate = categoryRate()) return *rate;
        }
        if (!m_q.policyCode.trimmed().isEmpty()) applyPolicy();
        return m_result;
    }

private:
    QString item() const { return rtrim(m_q.itemCode); }
    QString party() const { return rtrim(m_q.partyCode); }

    Recordset firstRow(const QString &sql, const QVariantList &params)
    {
        OpenOptions o;
        o.conn = &m_conn;
        return openRecordset(sql + QStringLiteral(" LIMIT 1"), params, o);
    }

    // The first column of the first row; none when there is no row (Null reads as 0).
    std::optional<double> number(const QString &sql, const QVariantList &params)
    {
        const Recordset rs = firstRow(sql, params);
        if (rs.isEmpty()) return std::nullopt;
        return toNumber(rs.value(0));
    }

    QString partyField(const QString &column)
    {
        return lookupValue(QStringLiteral("code"), party(), QStringLiteral("client"), column, {}, {}, &m_conn)
            .trimmed();
    }

    QString codeOrParty(const QString &given, const QString &column)
    {
        return given.trimmed().isEmpty() ? partyField(column) : rtrim(given);
    }

    void readItem()
    {
        const Recordset rs =
            firstRow(QStringLiteral("SELECT grp, rate, prate FROM item WHERE code = ?"), {item()});
        if (!rs.isEmpty()) {
            m_group = toText(rs.value(0)).trimmed();
            m_base = toNumber(rs.value(1));
            m_purchaseRate = toNumber(rs.value(2));
        }
        m_result = m_base;
    }

    void applyGroupDiscount(double disc)
    {
        if (m_q.applyDiscount) {
            m_base = (100 - disc) / 100 * m_base;
            if (m_roundOff) m_base = roundHalfEven(m_base);
            m_result = m_base;
        } else {
            m_result = m_base;
            m_discountOut = disc;
        }
    }

    // An area item rate becomes the new base; an area group discount is final.
    bool areaEndsSearch()
    {
        const QString area = codeOrParty(m_q.areaCode, QStringLiteral("area"));
        if (const std::optional<double> rate =
                number(QStringLiteral("SELECT rate FROM areaitemrate WHERE area = ? AND icode = ?"),
                       {area, item()})) {
            m_base = m_result = *rate;
            return false;
        }
        if (m_group.isEmpty()) return false;
        const std::optional<double> disc = number(
            QStringLiteral("SELECT disc FROM areaigrpdsc WHERE area = ? AND igrp = ?"), {area, m_group});
        if (!disc) return false;
        applyGroupDiscount(*disc);
        return true;
    }

    // A category item rate is final; a category group discount (own group, parent group, then "ALL" for
    // the own group) is taken off the base and the search goes on.
    std::optional<double> categoryRate()
    {
        const QString category = codeOrParty(m_q.categoryCode, QStringLiteral("category"));
        if (const std::optional<double> rate =
                number(QStringLiteral("SELECT rate FROM catitemrate WHERE ccode = ? AND icode = ?"),
                       {category, item()}))
            return rate;
        if (m_group.isEmpty()) return std::nullopt;
        const QString parent = lookupValue(QStringLiteral("code"), m_group, QStringLiteral("igroup"),
                                           QStringLiteral("sgrp"), {}, {}, &m_conn)
                                   .trimmed();
        const QString sql =
            QStringLiteral("SELECT disc, salepurc FROM catgroup WHERE ccode = ? AND gcode = ?");
        const QVariantList tries[] = {
            {category, m_group}, {category, parent}, {QStringLiteral("ALL"), m_group}};
        for (const QVariantList &params : tries) {
            const Recordset rs = firstRow(sql, params);
            if (rs.isEmpty()) continue;
            if (toText(rs.value(1)).trimmed().toUpper() == QLatin1String("P")) m_base = m_purchaseRate;
            applyGroupDiscount(toNumber(rs.value(0)));
            break;
        }
        return std::nullopt;
    }

    double policyDisc(const QString &acode, const QString &group)
    {
        return number(QStringLiteral("SELECT disc FROM policytr WHERE acode = ? AND igrp = ? AND pcode = ?"),
                      {acode, group, rtrim(m_q.policyCode)})
            .value_or(0);
    }

    // The party's row, then the "ALL" row, for the item's group and up the group tree, until a discount is
    // found, a main group's rows were read, or the tree ends (a group without a row, or one met before).
    void applyPolicy()
    {
        const QString all = QStringLiteral("ALL");
        double disc = policyDisc(party(), m_group);
        QString g = m_group;
        QSet<QString> seen{g.toUpper()};
        while (disc == 0) {
            disc = policyDisc(all, g);
            if (disc != 0) break;
            const Recordset grp =
                firstRow(QStringLiteral("SELECT ismain, sgrp FROM igroup WHERE code = ?"), {g});
            if (grp.isEmpty() || toText(grp.value(0)).trimmed().toUpper() == QLatin1String("Y")) break;
            g = toText(grp.value(1)).trimmed();
            if (seen.contains(g.toUpper())) break;
            seen.insert(g.toUpper());
            disc = policyDisc(party(), g);
        }
        m_base = (100 - disc) * m_base / 100;
        if (m_roundOff) m_base = roundHalfEven(m_base);
        m_result = m_base;
    }

    Connection &m_conn;
    const PartyRateQuery &m_q;
    double &m_discountOut;
    const bool m_roundOff;
    double m_base = 0;
    double m_result = 0;
    double m_purchaseRate = 0;
    QString m_group;
};

} // namespace

double getPartyRate(const PartyRateQuery &query, double &discountOut, Connection *conn)
{
    if (query.suppress) {
        discountOut = 0;
        return 0;
    }
    return RateSearch(connOrMain(conn), query, discountOut).run();
}

double getPartyItemRate(const PartyRateQuery &query, double &discountOut, Connection *conn)
{
    if (!query.suppress && !query.panelCode.trimmed().isEmpty())
        return getPanelItemRate(query.itemCode, query.panelCode, conn);
    return getPartyRate(query, discountOut, conn);
}

} // namespace drav
