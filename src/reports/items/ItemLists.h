#pragma once

#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace drav {

class Connection;

// ---- Profit margin of many items

// One line of the margin window's list: item, group and the margin it has now.
struct MarginItem {
    QString code, name, group, groupName;
    double fixPer = 0;
};
std::vector<MarginItem> marginItems(Connection *conn = nullptr);

// Sets `fixper` of every item (no groups given) or of the items of the given groups, in one transaction,
// under the item master's right; answers the number of items changed. Throws AppError "Please Select at
// Least one Group" for an empty group list and "You are not allowed to use this option" without the
// right.
int setProfitMargin(double percent, const std::optional<QStringList> &groups, Connection *conn = nullptr);

// ---- Vendor telephone list

struct Vendor {
    QString code, name, phone;
};
// The telephone text of three numbers: the given ones joined by "," (no blank), each trimmed except a
// second or third number that starts the text.
QString vendorPhoneText(const QString &phone1, const QString &phone2, const QString &phone3);
// The suppliers (ledgers of group "CREDITOR") in name order.
std::vector<Vendor> loadVendors(Connection *conn = nullptr);

// Two suppliers to a line, in name order; the right half of the last line is empty for an odd count.
struct VendorPair {
    std::optional<Vendor> left, right;
};
std::vector<VendorPair> vendorPairs(const std::vector<Vendor> &vendors);
enum class VendorSearch { Name, Phone };
// Whether the searched field of the vendor begins with the text (trimmed, ignoring case).
bool vendorMatches(const Vendor &vendor, const QString &text, VendorSearch on);

struct VendorPrint {
    Recordset rows;
    ReportRequest request;
};
// Refused with "Data not found" when there is no supplier.
[[nodiscard]] Outcome buildVendorPrint(const std::vector<VendorPair> &pairs, int nameWidth, int phoneWidth,
                                       VendorPrint &out);
[[nodiscard]] Outcome printVendorList(int outputKind, const std::vector<VendorPair> &pairs, int nameWidth,
                                      int phoneWidth);

// ---- Item master report

// The seven orders of the list, in its order.
enum class ItemMasterOrder { Code, Name, Group, Salt, GroupCode, GroupName, GroupSalt };
QStringList itemMasterOrderNames();

struct ItemMasterOptions {
    std::optional<QString> group; // a group code, or all groups
    std::optional<QString> salt;  // a salt code, or all salts
    ItemMasterOrder order = ItemMasterOrder::Code;
};

// One item as the list shows it: the group cells by the order, codes shown with their names.
struct ItemMasterRow {
    QString group1, group2; // shown values of the group fields
    QString code, name, group, unit, maker, salt, batchOpt, shelf;
    QString groupCode, saltCode; // as stored, for the print's groups
    double ratePerPack = 0, packing = 0, rate = 0, taxp = 0, opbal = 0, prate = 0, reorder = 0,
           mrpIncludeTax = 0;
};

// The order's group fields and captions, the columns it hides and its heading text.
struct ItemMasterOrderInfo {
    QString field1, field2;
    QString caption1, caption2;
    QString orderText;
};
ItemMasterOrderInfo itemMasterOrderInfo(ItemMasterOrder order);

struct ItemMasterRun {
    ItemMasterOptions options;
    QString groupText, saltText, orderText;
    std::vector<ItemMasterRow> rows;
};
// Throws AppError "Please Select Group Name" / "Please Select Salt Name" for a chosen filter left blank.
ItemMasterRun runItemMasterReport(const ItemMasterOptions &options, Connection *conn = nullptr);

// Widths of the printed columns: code, name, group, salt, rate per pack, packing, rate, unit, taxp,
// manufacture, opening balance, purchase rate, batchwise, reorder, MRP include tax, shelf.
using ItemMasterWidths = std::array<int, 16>;
struct ItemMasterPrint {
    Recordset rows;
    ReportRequest request;
};
// False (nothing said) when the run has no item.
bool buildItemMasterPrint(const ItemMasterRun &run, const ItemMasterWidths &widths, ItemMasterPrint &out);
[[nodiscard]] Outcome printItemMasterReport(int outputKind, const ItemMasterRun &run,
                                            const ItemMasterWidths &widths);

// ---- Group-wise item list

enum class GroupListOrder { NameWise, CodeWise, AdditionalDescription, Classification };

struct GroupListOptions {
    std::optional<QStringList> groups; // chosen groups, or all
    QString fromItem, toItem;          // a range when fromItem is not blank
    QString category;                  // a party category: its effective rates are printed beside the rate
    GroupListOrder order = GroupListOrder::CodeWise;
    // Widths and the printed choices.
    int snoWidth = 0, codeWidth = 20, descWidth = 40, rateWidth = 15, clfNameWidth = 15, clfCodeWidth = 10,
        packWidth = 5;
    QString rateCaption = QStringLiteral("Rate");
    bool printPurchaseRate = false;
    bool printPacking = false;
    QString packingCaption;
};

struct GroupListPrint {
    Recordset rows;
    ReportRequest request;
};
// The items with their rates grouped by item group. Recalculated (a category, or the additional description
// order: effective rates from the party rates) or read directly. Throws AppError " No Item group select"
// when chosen groups are empty; refused with "No Data found" when the recalculated reading finds nothing.
[[nodiscard]] Outcome buildGroupItemList(const GroupListOptions &options, GroupListPrint &out,
                                         Connection *conn = nullptr);
[[nodiscard]] Outcome printGroupItemList(int outputKind, const GroupListOptions &options);

} // namespace drav
