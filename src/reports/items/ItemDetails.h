#pragma once

#include "core/db/Recordset.h"
#include "core/picklist/LookupCore.h"
#include "reports/engine/ReportRequest.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

namespace drav {

class Connection;

// Whose bills the report reads. There is always one: a Show never lists every bill.
enum class ItemDetailsParty { PatientRegNo, PatientId, LedgerAccount, Consultant, MrdNo };
enum class ItemDetailsShape { Detailed, ItemWise, BillWise };

struct ItemDetailsOptions {
    ItemDetailsParty party = ItemDetailsParty::PatientRegNo;
    QString code; // compared as typed
    ItemDetailsShape shape = ItemDetailsShape::Detailed;
};

// What a blank code asks for: "Patient Registration No", "Patient Id", "Ledger Account", "Consultant code"
// or "MRD No".
QString itemDetailsPartyName(ItemDetailsParty party);
// The bill column that names the party ("bill.DravPcode" for a patient id when "sysCrBlNew" is yes).
QString itemDetailsPartyColumn(ItemDetailsParty party);

enum class ItemDetailsRowKind { Line, Total };

// One line of a shape. Detailed: a bill's item line (a sale "SA" counts as it is, a return "SR" or "ST"
// negated, any other code shows its rate and tax only), the invoice amount on the first line of each bill.
// Item-wise: one item and rate. Bill-wise: one bill (number and code). The Total line ends each shape.
struct ItemDetailsRow {
    ItemDetailsRowKind kind = ItemDetailsRowKind::Line;
    QString trans; // "Sale", "Sale Return" or empty
    QString billNo, tc;
    QDateTime date;
    QString itemCode, itemName, batch;
    QDate expiry;        // invalid when none (or before 1910)
    bool counts = false; // a sale or a return: quantity and amounts filled
    double qty = 0, rate = 0, amount = 0, taxp = 0, amountAfterTax = 0;
    bool hasInvoice = false;
    double invoiceAmt = 0;
};

struct ItemDetailsRun {
    ItemDetailsOptions options;
    QString partyName; // for the printed title
    std::vector<ItemDetailsRow> rows;
};

// Checks the "Item Details" right and the code ("Please enter " and what is asked for), then reads every
// bill of the party in the shape. Throws AppError on a refusal.
ItemDetailsRun runItemDetails(const ItemDetailsOptions &options, Connection *conn = nullptr);

// The name shown beside the party's code: the bill's party name for the patient and MRD options, the
// ledger's, consultant's or patient's name; empty when the code is blank.
QString itemDetailsPartyLabel(ItemDetailsParty party, const QString &code, Connection *conn = nullptr);

// The pick list of the party's codes: the table and key the typed code is looked up in, the list to choose
// from when it is not there.
LookupRequest itemDetailsLookup(ItemDetailsParty party, const QString &typed, Connection *conn = nullptr);

// Opens the print preview of a listed bill, by its number and code, after checking the right to see such
// bills. Throws AppError on a refusal.
void previewItemDetailsBill(const QString &billNo, const QString &tc);

// Widths of the printed columns: bill no, date, medicine, batch, expiry, qty, rate, amount, tax %, amount
// after tax, invoice amount, item code, item name.
using ItemDetailsWidths = std::array<int, 13>;
inline constexpr ItemDetailsWidths kItemDetailsWidths{10, 10, 20, 10, 10, 10, 8, 12, 8, 8, 8, 0, 0};

struct ItemDetailsPrint {
    Recordset rows;
    ReportRequest request;
};
void buildItemDetailsPrint(const ItemDetailsRun &run, const ItemDetailsWidths &widths, ItemDetailsPrint &out);
[[nodiscard]] Outcome printItemDetails(int outputKind, const ItemDetailsRun &run,
                                       const ItemDetailsWidths &widths);

} // namespace drav
