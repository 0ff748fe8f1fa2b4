#pragma once

#include "core/settings/SettingsStore.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

// What a bound control of the sale and purchase settings screen holds.
enum class BoundKind { Flag, Text, Number, Code };

// One control of the settings screen bound to a setting: its page, objectName, caption and setting code.
struct BoundControl {
    const char *page;
    const char *name;
    const char *caption;
    const char *code;
    BoundKind kind;
};

// Every bound control, in the form's control order.
const QList<BoundControl> &settingsScreenControls();
// The ten pages in their order.
const QStringList &settingsScreenPages();

// One entry of a print-format box: its caption and the letter stored.
struct PrintFormat {
    QString caption;
    QString letter;
};
// The sale bill formats (setting syisbilltype) and the purchase formats (syipublfmt), in list order.
const QList<PrintFormat> &saleBillFormats();
const QList<PrintFormat> &purchaseBillFormats();
// The entry a stored value selects (trimmed, any case), or -1 when it names none.
int printFormatIndex(const QList<PrintFormat> &formats, const QString &stored);
// What a format box stores: the letter of its entry, or the typed text unchanged with no entry chosen.
QString printFormatValue(const QList<PrintFormat> &formats, int index, const QString &text);

// A code field's pick list: the master it is checked against.
struct CodeFieldLookup {
    const char *name;      // the control
    const char *table;     // the master
    const char *listQuery; // its list
    const char *keyColumn;
    const char *orderColumn;
    QStringList shown;
    const char *caption;
};
// The code fields checked against the shared database's masters; the fields of the hospital and accounting
// products are not among them. Null for any other control.
const CodeFieldLookup *codeFieldLookup(const QString &controlName);

// The screen's values as they stand: each shown bound control's value, then both print formats. Saved in one
// transaction; the cache follows only once it has committed, so a failure leaves table and cache as before.
void saveSettingsScreen(const QList<TunEdit> &edits, Connection *conn = nullptr);

} // namespace drav
