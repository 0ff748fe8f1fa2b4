#pragma once

// The reading helpers the page-layout bill's layout and its sections share.

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/rtf/RtfReader.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "reports/ledger/LedgerBillDetails.h"
#include "reports/printing/PageModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace drav::billpagekit {

// Caption, alignment and the rule's distance from the right edge of each known column.
struct CaptionRule {
    const char *code;
    int align;
    int ruleOffset;
};
inline constexpr CaptionRule kCaptionRules[] = {
    {"SNO", PageLabel::Right, 30},        {"MANUFACT DATE", PageLabel::Left, 15},
    {"EXPIRY DATE", PageLabel::Left, 15}, {"BATCH", PageLabel::Left, 15},
    {"TAX%", PageLabel::Left, 15},        {"COMPANY", PageLabel::Left, 15},
    {"GROUP", PageLabel::Left, 15},       {"ICODE", PageLabel::Left, 30},
    {"DESCRIPTION", PageLabel::Left, 50}, {"QTY", PageLabel::Right, 30},
    {"UNIT", PageLabel::Left, 15},        {"RATE", PageLabel::Right, 15},
    {"DISCOUNT %", PageLabel::Right, 15}, {"AMOUNT", PageLabel::Right, -30},
};

inline const CaptionRule *captionRule(const QString &code)
{
    for (const CaptionRule &r : kCaptionRules)
        if (code == QLatin1String(r.code)) return &r;
    return nullptr;
}

// The narrowest the description column may become, so that it never vanishes or runs backwards.
inline constexpr int kMinDescriptionWidth = 600;

// Whole twips, halves to even.
inline int whole(double x)
{
    return int(std::lrint(x));
}

inline int twips(double inches)
{
    return whole(inches * 1440);
}

inline bool blankRich(const QString &stored)
{
    return rtfPlainText(stored).trimmed().isEmpty();
}

inline QString fieldText(const Recordset &rs, const QString &name)
{
    return rs.hasField(name) ? toText(rs.value(name)) : QString();
}

inline double num(const Recordset &rs, const QString &name)
{
    return rs.hasField(name) ? toNumber(rs.value(name)) : 0;
}

inline QString caption(const Recordset &rs, const QString &name, const QString &def, bool trimmed)
{
    const QVariant v = rs.hasField(name) ? rs.value(name) : QVariant();
    const QString text = v.isNull() ? def : v.toString();
    return trimmed ? text.trimmed() : text;
}

// The length of the shortest item code, which sizes the item code column.
inline int itemCodeLength(Connection *conn)
{
    Recordset len =
        openRecordset(QStringLiteral("select min(code) as code from item"), {}, OpenOptions{.conn = conn});
    return len.eof() ? 0 : int(toText(len.value(QStringLiteral("code"))).trimmed().size());
}

// A month and two-digit year, blank on or before the first day of 2000 and for no date.
inline QString monthYear(const QVariant &value)
{
    const QDateTime dt = toDateTime(value);
    if (!dt.isValid() || dt.date() <= QDate(2000, 1, 1)) return {};
    return QLocale(QLocale::English).toString(dt.date(), QStringLiteral("MMM/yy"));
}

// The layout's logo: a bare file name in the logos folder, read whole when it is small enough.
inline QByteArray readLogo(const QString &name)
{
    constexpr qint64 kLogoLimit = 2 * 1024 * 1024;
    const QString file = name.trimmed();
    if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) ||
        file.startsWith(QLatin1Char('.')))
        return {};
    const QFileInfo info(QDir(appFolder()).filePath(QStringLiteral("logos/") + file));
    if (!info.isFile() || info.size() > kLogoLimit) return {};
    QFile f(info.filePath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(kLogoLimit);
}

} // namespace drav::billpagekit
