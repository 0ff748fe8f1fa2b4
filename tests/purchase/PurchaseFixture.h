#pragma once

#include "core/picklist/LookupCore.h"
#include "core_startup/StartupFixture.h"
#include "support/Rows.h"

#include <utility>

// A database as the start-up leaves it, with settings, bill heads and items written straight into their
// tables, and a stand-in for the pick list that hands back the codes a test gives it.
class PurchaseTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        conn().execute(QStringLiteral("DELETE FROM billhduse"));
        m_door = drav::setLookupDoor([this](const drav::LookupRequest &req) {
            drav::LookupResult r;
            // A typed code the table has is confirmed without a list, as the pick list does.
            if (!req.value.trimmed().isEmpty() && !req.multiple)
                if (const auto stored = drav::findStoredCode(req, conn())) {
                    r.code = *stored;
                    r.values = drav::storedRow(req, *stored, conn());
                    return r;
                }
            lookups << req;
            if (!picks.isEmpty()) {
                QStringList codes = picks.takeFirst();
                if (!codes.isEmpty()) r.code = codes.takeFirst();
                if (req.chosen) *req.chosen = codes;
            }
            r.escaped = r.code.isEmpty();
            return r;
        });
    }
    void TearDown() override
    {
        drav::setLookupDoor(m_door);
        StartupTest::TearDown();
    }
    // Settings as stored rows, whether registered or not; the cache is read again.
    void tune(std::initializer_list<std::pair<const char *, const char *>> values)
    {
        for (const auto &[code, value] : values) {
            conn().execute(QStringLiteral("DELETE FROM systun WHERE code = ?"), {QString::fromLatin1(code)});
            conn().execute(QStringLiteral("INSERT INTO systun (code, value) VALUES (?, ?)"),
                           {QString::fromLatin1(code), QString::fromLatin1(value)});
        }
        drav::reloadTunVars(&conn());
    }
    struct Head {
        QString code;
        QString type = QStringLiteral("N");
        QString drCr = QStringLiteral("D");
        QString percent = QStringLiteral("N");
        QString roundOff = QStringLiteral("N");
        QString formula;
    };
    void addHead(const QString &tc, int pos, const Head &h)
    {
        conn().execute(QStringLiteral("DELETE FROM billhdma WHERE code = ?"), {h.code});
        conn().execute(
            QStringLiteral("INSERT INTO billhdma (code, name, type, DrCr, amtp, roundf, formula) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {h.code, h.code + QStringLiteral(" head"), h.type, h.drCr, h.percent, h.roundOff, h.formula});
        conn().execute(QStringLiteral("INSERT INTO billhduse (tc, bcode, pos) VALUES (?, ?, ?)"),
                       {tc, h.code, pos});
    }
    void addItem(const QString &code, const QString &name, const QString &group)
    {
        drav::test::rows::item(code).name(name).grp(group).insert(conn());
    }
    // The settings that add columns, all off.
    void plainColumns()
    {
        tune({{"syipdravtax", "N"}, {"syipdiscper", "N"}, {"syipdiscamt", "N"}, {"syipaddpc", "N"},
              {"syipamaftax", "N"}, {"syismfgdate", "N"}, {"syispack", "N"},    {"syismrp", "N"},
              {"syippackwis", "N"}, {"syipshwexcs", "N"}, {"syisrqpack", "N"},  {"syispbillno", "N"},
              {"syisexdtl", "N"},   {"syisrqsno", "N"},   {"syiscodefl1", ""},  {"SYISWARRTY", "N"},
              {"syipchsrate", "N"}, {"syiprnamt", "N"},   {"syprrnamt", "N"},   {"syiprgamt", "N"},
              {"syipfrmamt", "N"},  {"syipeditamt", "N"}});
    }

    QList<QStringList> picks; // each list: the codes one opening of the pick list hands back
    QList<drav::LookupRequest> lookups;

private:
    drav::LookupDoor m_door;
};
