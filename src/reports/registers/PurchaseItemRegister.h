#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QString>

namespace drav {

class Recordset;

// How the purchase item rows are arranged: by date, by party, by item, by party then item, by item then
// party.
enum class PurchaseRegisterArrangement { Date, Party, Item, PartyItem, ItemParty };

// The registers of purchase item rows.
struct PurchaseItemRegisterOptions {
    QDate from;
    QDate to;
    PurchaseRegisterArrangement arrangement = PurchaseRegisterArrangement::Date;
    // Code ranges compared as text, both ends included; an empty end sets no upper bound, an empty start no
    // lower one. Used where the arrangement has a party or an item.
    QString partyFrom;
    QString partyTo;
    QString itemFrom;
    QString itemTo;
    QString account; // the purchase account; blank: every account
    bool dailyTotals = false;
    bool showRateAmount = false;
    bool showPurchaseAmount = false;
    bool showInvoiceAmount = false;
    bool units = false; // quantities with their units
    double serialWidth = 10;
    double billWidth = 10;
    double partyWidth = 20;
    double itemCodeWidth = 8;
    double itemNameWidth = 25;
    double groupWidth = 8;
    double qtyWidth = 10;
    double unitWidth = 5;
    double rateWidth = 10;
    double amountWidth = 12;
    double invoiceWidth = 12;
};

// The purchase item rows of the period in the arrangement's order (by date: bill date, bill and line). Each
// bill's purchase and invoice amounts (`samt`, `ramt`) stand on its first listed row and 0 on the others, so
// a total counts every bill once on both kinds of database.
Recordset purchaseItemRegisterRows(const PurchaseItemRegisterOptions &options);

// Sends the register to the output kind; with no rows refused with " Sorry!!!!  No Data Found ".
[[nodiscard]] Outcome runPurchaseItemRegister(const PurchaseItemRegisterOptions &options, int outputKind);

} // namespace drav
