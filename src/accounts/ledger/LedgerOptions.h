#pragma once

#include "core/settings/SettingsStore.h"

#include <QList>
#include <QString>

namespace drav {

class Connection;

// The print and view options of the ledger account, read from the settings.
struct LedgerOptions {
    int printType = 1;          // 1 with a running balance column, 2 without
    bool allDetails = false;    // the full bill under a bill entry
    bool saleDetails = false;   // the items of the bill under a bill entry
    bool narration = false;     // the narration line
    bool counterAccount = true; // the counter account line
    bool chequeDetails = true;  // the cheque line
    bool itemGroups = false;    // the item groups of the bill
    bool transport = false;     // the transport of the bill
    bool amountPerItem = true;  // amounts in the full bill
    bool secondQty = false;     // items carry a second balance quantity
    QString secondQtyCaption;   // its caption, used as stored
};

// Reads the options; a stored print type other than 1 or 2 keeps `previousPrintType`.
LedgerOptions loadLedgerOptions(int previousPrintType = 1);

// One control of the ledger's settings frame and the setting it edits.
struct LedgerSettingField {
    QString code;
    QString caption;
    bool check = false; // a check box ("Y"/"N"); else a text box
    int tab = 0;        // 0 "Header", 1 "Footer", 2 "General"
};
const QList<LedgerSettingField> &ledgerSettingFields();

// "1" or "2" exactly as typed.
bool isValidPrintType(const QString &text);

// The user may change the ledger's settings: the ledger tuning menu item is theirs (managers pass).
bool mayChangeLedgerSettings(Connection *conn = nullptr);
// Saves the edits in one transaction and reloads the settings; refused without the right (nothing is
// written) and for a print type other than "1" or "2".
void saveLedgerSettings(const QList<TunEdit> &edits, Connection *conn = nullptr);

} // namespace drav
