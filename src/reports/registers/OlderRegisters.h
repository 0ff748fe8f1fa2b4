#pragma once

#include "reports/registers/RegisterCore.h"

#include <QDate>
#include <QString>

namespace drav {

class Connection;

// The older sale registers of item lines: the sale line register (by date, party, item or party and item),
// the item-and-party and the item-wise sale registers, and the party-and-item challan register.
enum class OlderRegisterKind { SaleLines, ItemParty, ItemWise, ChallanPartyItem };
enum class SaleLineOrder { Date, Party, Item, PartyItem };

struct OlderRegisterOptions {
    OlderRegisterKind kind = OlderRegisterKind::SaleLines;
    SaleLineOrder order = SaleLineOrder::Date; // the sale line register only
    QDate from;
    QDate to;            // the whole last day is in
    bool byBill = false; // the item-wise register: a bill-number range instead of the dates
    QString fromBill;
    QString toBill;
    // Code ranges as text; an empty end is no bound.
    QString fromParty;
    QString toParty;
    QString fromItem;
    QString toItem;
    QString saleAccount; // empty: every account
    bool showRateAmount = false;
    bool showSaleAmount = false;
    bool showInvoiceAmount = false;
    bool units = false; // quantities with their units
};

// Print widths in characters; 0 leaves the column out.
struct OlderRegisterWidths {
    int serial = 6;
    int billNo = 6;
    int party = 20;
    int itemCode = 8;
    int itemName = 20;
    int group = 8;
    int qty = 12;
    int unit = 4;
    int rate = 10;
    int amount = 15;
    int invoice = 15;
};

// The window title of a kind ("Sale Register", ...), as its heading label reads.
QString olderRegisterTitle(OlderRegisterKind kind);

// Reads the lines with every typed value bound, each with its calendar day ("day").
Recordset readOlderRegister(const OlderRegisterOptions &options, Connection *conn = nullptr);
// The printed register of the lines: columns by the widths and choices, the group and the title. No rows: the
// caller says so.
RegisterReport olderRegisterReport(const Recordset &rows, const OlderRegisterOptions &options,
                                   const OlderRegisterWidths &widths);

} // namespace drav
