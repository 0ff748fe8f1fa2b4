/*
 * Loads and saves the receipt page settings, which live in two places: one table row under a fixed
 * code, and a separate style setting. Both directions use the same column names, so a field added
 * to one must be added to the other or it is lost on the next round trip.
 */
#include "reports/documents/ReceiptSettings.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

namespace drav {

namespace {

const QString kCode = QStringLiteral("REC");
const QString kStyle = QStringLiteral("sysrectype");

} // namespace

ReceiptSettings loadReceiptSettings()
{
    ReceiptSettings s;
    const Recordset rs =
        openRecordset(QStringLiteral("select * from Drav_Receiptsettings where code = ?"), {kCode});
    // Without a row the struct keeps its defaults, empty texts and zeros; the style is still read
    // below.
    if (!rs.isEmpty()) {
        s.head = rs.text(QStringLiteral("head"));
        s.foot = rs.text(QStringLiteral("foot"));
        s.headerHeight = rs.number(QStringLiteral("headerHT"));
        s.footerHeight = rs.number(QStringLiteral("footerHT"));
        s.leftMargin = rs.number(QStringLiteral("lmargin"));
        s.rightMargin = rs.number(QStringLiteral("rmargin"));
        s.topMargin = rs.number(QStringLiteral("tmargin"));
        s.bottomMargin = rs.number(QStringLiteral("bottommargin"));
        s.pageLength = rs.number(QStringLiteral("pagelen"));
        s.pageWidth = rs.number(QStringLiteral("pagewid"));
        // The array counts from 0 and the columns from 1, so sideHeads[0] belongs to shead1 and
        // sideHeads[3] to shead4.
        for (size_t i = 0; i < 4; ++i) {
            s.sideHeads[i] = rs.text(QStringLiteral("shead%1").arg(i + 1));
            s.sideFoots[i] = rs.text(QStringLiteral("sfoot%1").arg(i + 1));
        }
    }
    // Any stored style other than W, a blank one included, means the text receipt.
    s.windows = settingText(kStyle).trimmed().toUpper() == QLatin1String("W");
    return s;
}

void saveReceiptSettings(const ReceiptSettings &s)
{
    Connection &conn = mainConn();
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("head"), s.head);
    addUpdCol(cols, QStringLiteral("foot"), s.foot);
    addUpdCol(cols, QStringLiteral("headerHT"), s.headerHeight);
    addUpdCol(cols, QStringLiteral("footerHT"), s.footerHeight);
    addUpdCol(cols, QStringLiteral("lmargin"), s.leftMargin);
    addUpdCol(cols, QStringLiteral("rmargin"), s.rightMargin);
    addUpdCol(cols, QStringLiteral("tmargin"), s.topMargin);
    addUpdCol(cols, QStringLiteral("bottommargin"), s.bottomMargin);
    addUpdCol(cols, QStringLiteral("pagelen"), s.pageLength);
    addUpdCol(cols, QStringLiteral("pagewid"), s.pageWidth);
    for (size_t i = 0; i < 4; ++i) {
        addUpdCol(cols, QStringLiteral("shead%1").arg(i + 1), s.sideHeads[i]);
        addUpdCol(cols, QStringLiteral("sfoot%1").arg(i + 1), s.sideFoots[i]);
    }
    {
        // The lookup, the row and the style all go through this one connection, so they belong to
        // the same transaction.
        Transaction tx(conn);
        const bool exists =
            !openRecordset(QStringLiteral("select code from Drav_Receiptsettings where code = ?"), {kCode},
                           {.conn = &conn})
                 .isEmpty();
        if (exists) {
            writeTableRow(QStringLiteral("Drav_Receiptsettings"), WriteMode::Update, cols,
                          SqlPart{QStringLiteral("code = ?"), {kCode}}, &conn);
        } else {
            // The code is added for an insert only; an update finds its row by the code and leaves
            // it alone.
            addUpdCol(cols, QStringLiteral("code"), kCode);
            writeTableRow(QStringLiteral("Drav_Receiptsettings"), WriteMode::Insert, cols, {}, &conn);
        }
        // Written before the commit, so that row and style change together.
        setSettingValue(kStyle, s.windows ? QStringLiteral("W") : QStringLiteral("S"), &conn);
        tx.commit();
    }
}

} // namespace drav
