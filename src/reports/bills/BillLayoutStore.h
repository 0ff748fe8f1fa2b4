#pragma once

#include "core/numbering/TxCode.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace drav {

class Connection;

// One column of a bill layout's item table, left to right.
struct BillColumnRow {
    QString code; // "SNO", "ICODE", "DESCRIPTION", "QTY", ... as the layouts read them
    double width = 0;
};

// A page layout of the text bills: its `pageset` values by column and its columns.
struct PageLayout {
    QString code;
    bool exists = false;
    QVariantMap values; // column name as `editableLayoutFields` spells it -> value; empty text for none
    QList<BillColumnRow> columns;
};

// What the bill page setup edits: every column of `pageset` but its code. The text bills' numbers and texts
// come first under their captions, then the page-layout bill's, then the rest of the table's columns.
enum class LayoutGroup { Page, Captions, Lines, Rich, Other };
struct LayoutField {
    QString column;
    QString caption;
    bool number = true;
    bool rich = false; // stored rich text, edited in the rich-text editor
    LayoutGroup group = LayoutGroup::Page;
};
const QList<LayoutField> &editableLayoutFields();
// The column codes the page setup offers, in the order it offers them.
const QStringList &billColumnCodes();
// The `pageset` field that holds the caption the bills print over an item column ("ICODE" -> "showcodeas");
// empty for a column without a caption of its own.
QString columnCaptionField(const QString &columnCode);

PageLayout loadPageLayout(const QString &code, Connection *conn = nullptr);
// Replaces the layout's row and its columns in one transaction. Refused ("Sorry you are not allowed this
// Transaction") without the bill setup right; an unknown column code or a number that is not one is refused
// before anything is written.
void savePageLayout(const PageLayout &layout, Connection *conn = nullptr);
// Why the layout would be refused by its save, and the field to mend: "code" for the layout code, a `pageset`
// column as `editableLayoutFields` spells it, or "billpos" for the column list; nothing when it would save.
struct LayoutRefusal {
    QString field;
    QString message;
};
std::optional<LayoutRefusal> pageLayoutRefusal(const PageLayout &layout);

// The bill heads a transaction code uses, and where each prints.
struct BillHeadUse {
    QString code;
    QString name;
    bool inUse = false;
    int pos = 0;
};
QList<BillHeadUse> loadBillHeadUse(TxCode code, Connection *conn = nullptr);
// Replaces the heads in use of the code in one transaction; managers only.
void saveBillHeadUse(TxCode code, const QList<BillHeadUse> &heads, Connection *conn = nullptr);

// The settings of the chemist shop's bill printing, with their captions.
struct ShopSetting {
    QString code;
    QString caption;
    QString value;
};
QList<ShopSetting> loadShopSettings();
// Why the setting's value cannot be stored, in words; empty when it can.
QString shopSettingRefusal(const ShopSetting &setting);
// Stores the values; managers only.
void saveShopSettings(const QList<ShopSetting> &settings);
// The settings and the billing defaults (column -> value) of the chemist shop's settings window, stored
// together in one transaction or not at all.
void saveChemistShop(const QList<ShopSetting> &settings, const QMap<QString, QString> &billingDefaults);

} // namespace drav
