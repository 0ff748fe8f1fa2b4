#include "core/settings/NumberSettings.h"

#include <QHash>

namespace drav {

namespace {

struct Entry {
    const char *code;
    SettingNumber holds;
};

// Each setting the program reads as a number, with what a shop can mean by it.
const Entry kEntries[] = {
    {"syimdecimal", {0, 0, 9}}, // decimal places of a quantity, a rate, a second quantity, a pack
    {"SYimrtdecim", {0, 0, 9}},  {"syimdecqty2", {0, 0, 9}},   {"syimdecqtyp", {0, 0, 9}},
    {"syexpdays", {0, 0, 3650}}, // the days ahead the start page lists expiring batches for
    {"sytop", {0, 0, 99}},       // lines above the first printed line: within the page
    {"syleft", {0, 0, 99}},      // characters before each printed line: within the line
    {"synolpp", {0, 1, 999}},    // lines of a printed page
    {"synolnpd", {0, 1, 999}},   {"syrepwdlndo", {0, 1, 999}}, // characters of a report's line
    {"syreprtchr", {0, 0, 99}},                                // spaces after a right-aligned figure
    {"sydefftszrp", {0, 1, 72}},                               // a font's size in points
    {"sycmfnsz", {0, 1, 72}},    {"sychkouttm", {0, 0, 23}},   // the hour of the day a room's day ends
    {"sydftxpr", {2, 0, 100}},                                 // a tax percentage
    {"sylmprinty", {0, 1, 2}}, // the ledger's print type: 1 normal, 2 without running balance
};

const QHash<QString, SettingNumber> &byCode()
{
    static const QHash<QString, SettingNumber> table = [] {
        QHash<QString, SettingNumber> t;
        for (const Entry &e : kEntries)
            t.insert(QString::fromLatin1(e.code).toLower(), e.holds);
        return t;
    }();
    return table;
}

} // namespace

std::optional<SettingNumber> settingNumber(const QString &code)
{
    const auto it = byCode().constFind(code.trimmed().toLower());
    if (it == byCode().constEnd()) return std::nullopt;
    return *it;
}

const QStringList &numberSettingCodes()
{
    static const QStringList codes = [] {
        QStringList c;
        for (const Entry &e : kEntries)
            c << QString::fromLatin1(e.code);
        return c;
    }();
    return codes;
}

} // namespace drav
