/*
 * Reads, checks and stores the setup behind printed bills: page layouts in pageset and billpos,
 * the bill heads of a transaction code, and the chemist shop's print settings. One field list
 * drives the layouts: it names the columns to load, check and insert, and it grows from a fixed
 * part to the table's further columns once the schema is known. Values travel as text between load
 * and save, and a single routine turns each text into its stored form or throws the reason. The
 * saves ask for the right and check the input before they open a transaction, then delete the old
 * rows and write the new ones.
 */
#include "reports/bills/BillLayoutStore.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SchemaTypes.h"
#include "core/format/NumberFormat.h"
#include "core/rights/Rights.h"
#include "core/settings/BillingDefaults.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "reports/bills/TextBillLayouts.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace drav {

namespace {

const QString kNotAllowed = menuRightRefusal();

// Sizes and places on the bill: never below zero.
bool isMeasure(const QString &column)
{
    // The match ignores case because the same column may be spelled differently here, in the field
    // list and in the schema. decqty and ItemExpiryDays have no entry in the fixed field list, so
    // they meet this check only as columns added from the schema. A number column left out of this
    // list may go below zero, as far as its column type allows.
    static const QStringList measures = {
        QStringLiteral("tmargin"),  QStringLiteral("lmargin"),  QStringLiteral("bottommargin"),
        QStringLiteral("PLENGTH"),  QStringLiteral("items"),    QStringLiteral("xitems"),
        QStringLiteral("tlines"),   QStringLiteral("minlines"), QStringLiteral("maxpagewidth"),
        QStringLiteral("HeadHT"),   QStringLiteral("FootHT"),   QStringLiteral("repFootHT"),
        QStringLiteral("logoleft"), QStringLiteral("LogoTop"),  QStringLiteral("logoHt"),
        QStringLiteral("logoWd"),   QStringLiteral("decqty"),   QStringLiteral("ItemExpiryDays"),
    };
    return measures.contains(column, Qt::CaseInsensitive);
}

// The heights the page-layout bill keeps in 16 bits of twips: at most 32767 twips.
constexpr double kMaxHeightInches = 22.75;

bool isHeight(const QString &column)
{
    // A twip is 1/1440 inch, so 22.75 inches come to 32760 twips and still fit, while 22.76 would
    // come to 32774 and pass the 16-bit limit.
    return column.compare(QLatin1String("HeadHT"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("FootHT"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("repFootHT"), Qt::CaseInsensitive) == 0;
}

// The stored value of one field, or why it cannot be stored: numbers must be numbers that fit their column
// (whole in whole-number columns, short enough in the one-letter switch columns), texts must fit.
QVariant checkedValue(const LayoutField &f, const QString &text)
{
    // The definition is null when the schema does not know the column. The size and whole-number
    // checks are then skipped, while the rules tied to column names still hold.
    const ColumnDef *col = SchemaRegistry::instance().column(QStringLiteral("pageset"), f.column);
    if (!f.number) {
        // An empty text is stored as null. Spaces alone are not empty here: they go on to the
        // checks below and are stored as typed, unlike in a number field.
        if (text.isEmpty()) return {};
        // A size of zero or less sets no limit. The length is taken before trimming, so leading
        // and trailing spaces count towards it.
        if (col && col->size > 0 && text.size() > col->size)
            throw AppError(ErrGeneral, f.caption + QStringLiteral(": at most %1 characters.").arg(col->size));
        // Trimming and upper-casing serve the comparison only, so "s" passes and is returned as
        // "s". A blank text passes too.
        if (f.column.compare(QLatin1String("reptype"), Qt::CaseInsensitive) == 0 &&
            !QStringList{QStringLiteral("S"), QStringLiteral("G")}.contains(text.trimmed().toUpper()) &&
            !text.trimmed().isEmpty())
            throw AppError(ErrGeneral,
                           f.caption + QStringLiteral(": enter S (serial order) or G (group order)."));
        // The name must stand alone: "logo.bmp" passes, while "art/logo.bmp", "art\logo.bmp" and
        // "..\logo.bmp" are refused.
        if (f.column.compare(QLatin1String("picfile"), Qt::CaseInsensitive) == 0 &&
            (text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\')) ||
             text.trimmed().startsWith(QLatin1Char('.'))))
            throw AppError(ErrGeneral,
                           f.caption + QStringLiteral(": enter the file name only; the picture is read from "
                                                      "the logos folder."));
        return text;
    }
    // A blank number becomes null and not 0, which keeps "not set" apart from a zero that was
    // typed in.
    if (text.trimmed().isEmpty()) return {};
    const Result<double> n = parseAmount(text.trimmed());
    if (!n) throw AppError(ErrGeneral, f.caption + QStringLiteral(": enter a number."));
    // Only the columns of isMeasure are held at zero or above; for the others a minus sign is
    // judged by the column checks that follow.
    if (*n < 0 && isMeasure(f.column))
        throw AppError(ErrGeneral, f.caption + QStringLiteral(": enter 0 or more."));
    if (isHeight(f.column) && *n > kMaxHeightInches)
        throw AppError(ErrGeneral, f.caption + QStringLiteral(": at most %1 inches.").arg(kMaxHeightInches));
    // A number field can sit on a character column, such as a one-letter switch. Those take whole
    // numbers just as integer columns do, so 2.5 is refused for both.
    if (col && (col->integer || !isNumType(col->kind)) && *n != std::trunc(*n))
        throw AppError(ErrGeneral, f.caption + QStringLiteral(": enter a whole number."));
    // For a number kept in a character column the limit is the length of its written form. With a
    // size of 1, 7 fits and 12 is refused; with a size of 3, 999 fits and 1000 is refused.
    if (col && !isNumType(col->kind) && col->size > 0 && plainNumber(*n).size() > col->size)
        throw AppError(ErrGeneral, col->size == 1
                                       ? f.caption + QStringLiteral(": enter one digit (0 to 9).")
                                       : f.caption + QStringLiteral(": at most %1 digits.").arg(col->size));
    return *n;
}

} // namespace

namespace {

// The text bills' fields, in the order the setup has always shown them.
QList<LayoutField> textBillFields()
{
    // Entries with two values take the defaults of LayoutField: a number, not rich, in the Page
    // group. savePageLayout puts every field of this list into its insert, so a name added here
    // must be a real column of pageset. The spelling matters as well, since it becomes the key in
    // PageLayout::values, and that map tells upper from lower case.
    QList<LayoutField> f = {
        {QStringLiteral("tmargin"), QStringLiteral("Top Margin")},
        {QStringLiteral("lmargin"), QStringLiteral("Left Margin")},
        {QStringLiteral("PLENGTH"), QStringLiteral("Page Length")},
        {QStringLiteral("bottommargin"), QStringLiteral("Bottom Margin")},
        {QStringLiteral("items"), QStringLiteral("Items per Page")},
        {QStringLiteral("xitems"), QStringLiteral("More Items while Lines Remain")},
        {QStringLiteral("SHOWTOTAL"), QStringLiteral("Fill Last Page")},
        {QStringLiteral("chkPreakpage"), QStringLiteral("No Page Break")},
        {QStringLiteral("disableeject"), QStringLiteral("No Page Eject")},
        {QStringLiteral("printstyle"), QStringLiteral("Print Style")},
        {QStringLiteral("maxpagewidth"), QStringLiteral("Max Page Width")},
        {QStringLiteral("repstretch"), QStringLiteral("Stretch Report")},
        {QStringLiteral("vline"), QStringLiteral("Vertical Lines")},
        {QStringLiteral("MANLEN"), QStringLiteral("Manual Widths")},
        {QStringLiteral("psno"), QStringLiteral("Serial No.")},
        {QStringLiteral("picode"), QStringLiteral("Item Code")},
        {QStringLiteral("punit"), QStringLiteral("Unit")},
        {QStringLiteral("pcompress"), QStringLiteral("Wide Unit")},
        {QStringLiteral("batchno"), QStringLiteral("Batch")},
        {QStringLiteral("expirydt"), QStringLiteral("Expiry Date")},
        {QStringLiteral("showtaxp"), QStringLiteral("Tax %")},
        {QStringLiteral("pdis"), QStringLiteral("Discount %")},
        {QStringLiteral("printCompany"), QStringLiteral("Company")},
        {QStringLiteral("pgroup"), QStringLiteral("Group")},
        {QStringLiteral("showgpno"), QStringLiteral("Group before Description")},
        {QStringLiteral("showratefmt"), QStringLiteral("Rate as Amount / Qty")},
        {QStringLiteral("showamtaftrtax"), QStringLiteral("Amount after Tax")},
        {QStringLiteral("showamtbeforedis"), QStringLiteral("Amount before Discount")},
        {QStringLiteral("reqTAxinclusive"), QStringLiteral("Tax Inclusive Details")},
        {QStringLiteral("AMTWORDS"), QStringLiteral("Amount in Words")},
        {QStringLiteral("repFooter"), QStringLiteral("Footer at End only")},
        {QStringLiteral("ADDR"), QStringLiteral("Party Address")},
        {QStringLiteral("religion"), QStringLiteral("Religion")},
        {QStringLiteral("CapHeadShow"), QStringLiteral("Don't show caption head")},
        {QStringLiteral("PreprintStationary"), QStringLiteral("Pre-printed Stationery")},
        // The page-layout bill's sizes and switches.
        {QStringLiteral("HeadHT"), QStringLiteral("Head Height (inches)")},
        {QStringLiteral("FootHT"), QStringLiteral("Foot Height (inches)")},
        {QStringLiteral("repFootHT"), QStringLiteral("Report Foot Height (inches)")},
        {QStringLiteral("showinvoice"), QStringLiteral("Show Title and Bill No.")},
        {QStringLiteral("paddr"), QStringLiteral("Party Address Lines")},
        {QStringLiteral("narr"), QStringLiteral("Bill Narration")},
        {QStringLiteral("printbillcomm"), QStringLiteral("Bill Comment at End")},
        {QStringLiteral("optreqrcthnk"), QStringLiteral("Received with Thanks")},
        {QStringLiteral("shadeeff"), QStringLiteral("Shaded Captions")},
        {QStringLiteral("showqtytot"), QStringLiteral("Quantity Total")},
        {QStringLiteral("wrap"), QStringLiteral("Growing Quantity")},
        {QStringLiteral("showqty2"), QStringLiteral("Second Quantity")},
        {QStringLiteral("ManufacturingDate"), QStringLiteral("Manufacturing Date")},
        {QStringLiteral("showgroupfmt"), QStringLiteral("Group Name instead of Code")},
        {QStringLiteral("hidepageno"), QStringLiteral("Hide Page No.")},
        {QStringLiteral("showtransdet"), QStringLiteral("Transport Details")},
        {QStringLiteral("transtp"), QStringLiteral("Transport Details Place")},
        {QStringLiteral("ShowCurrNameInAmt"), QStringLiteral("Currency in Amounts")},
        {QStringLiteral("logoleft"), QStringLiteral("Logo Left (inches)")},
        {QStringLiteral("LogoTop"), QStringLiteral("Logo Top (inches)")},
        {QStringLiteral("logoHt"), QStringLiteral("Logo Height (inches)")},
        {QStringLiteral("logoWd"), QStringLiteral("Logo Width (inches)")},
    };
    // The third value turns number off, so these three are kept as text. reptype and picfile have
    // rules of their own in checkedValue, found by column name.
    f.append({QStringLiteral("invoiceAs"), QStringLiteral("Invoice As"), false});
    f.append({QStringLiteral("reptype"), QStringLiteral("Serial Order (S)"), false});
    f.append({QStringLiteral("picfile"), QStringLiteral("Logo File"), false});
    // The captions the bills print over their item columns.
    const std::pair<const char *, const char *> captions[] = {
        {"showcodeas", "Item Code Caption"},
        {"showdescas", "Description Caption"},
        {"showrateas", "Rate Caption"},
        {"SHOWQTYAS", "Qty Caption"},
        {"groupas", "Group Caption"},
        {"showunitas", "Unit Caption"},
        {"batchas", "Batch Caption"},
        {"taxpas", "Tax% Caption"},
        {"expiryas", "Expiry Date Caption"},
        {"manufDateAs", "Manufacturing Date Caption"},
        {"printcompanyas", "Company Caption"},
        {"disamtas", "Discount Amt Caption"},
        {"qty2as", "Qty2 Caption"},
        {"qtypackas", "Qty/Pack Caption"},
        {"addpas", "Add% Caption"},
        {"SHOWMRPAS", "MRP Caption"},
        {"SHOWFreeitemqtyAS", "Free Item Caption"},
        {"SHOWEffectiverateAS", "Effective Rate Caption"},
        {"showtotalas", "Total Caption"},
        {"roadpas", "Permit No Caption"},
    };
    // columnCaptionField returns some of these column names as keys into the layout's values, so a
    // spelling changed here has to change there too.
    for (const auto &c : captions)
        f.append({QLatin1String(c.first), QLatin1String(c.second), false, false, LayoutGroup::Captions});
    // The numbered columns run from 1, giving head1 to head12, then foot1 to foot12 and note1 to
    // note5 in the loops below.
    for (int i = 1; i <= 12; ++i)
        f.append({QStringLiteral("head%1").arg(i), QStringLiteral("Head %1").arg(i), false, false,
                  LayoutGroup::Lines});
    for (int i = 1; i <= 12; ++i)
        f.append({QStringLiteral("foot%1").arg(i), QStringLiteral("Foot %1").arg(i), false, false,
                  LayoutGroup::Lines});
    for (int i = 1; i <= 5; ++i)
        f.append({QStringLiteral("note%1").arg(i), QStringLiteral("Copy Note %1").arg(i), false, false,
                  LayoutGroup::Lines});
    // The fourth value marks rich text. These are still text to checkedValue, so a size in the
    // schema limits the stored markup and not just the visible words.
    f.append({QStringLiteral("CRYHEAD"), QStringLiteral("Head"), false, true, LayoutGroup::Rich});
    f.append({QStringLiteral("CRYFOOT"), QStringLiteral("Foot"), false, true, LayoutGroup::Rich});
    f.append({QStringLiteral("CRYREPFOOT"), QStringLiteral("Report Foot"), false, true, LayoutGroup::Rich});
    return f;
}

// One-letter columns that hold a letter, not a switch.
bool isLetterColumn(const QString &column)
{
    // buildLayoutFields asks this to keep such a column a text although it is one character wide.
    // Taken for a number, a stored letter would go through toNumber on loading, and a typed one
    // would be refused.
    return column.compare(QLatin1String("currptype"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("reptype"), Qt::CaseInsensitive) == 0;
}

// Puts the fixed fields first and appends the table's remaining columns in table order. Without a
// table the fixed fields are the whole result.
QList<LayoutField> buildLayoutFields(const TableDef *table)
{
    QList<LayoutField> fields = textBillFields();
    if (!table) return fields;
    // Names are compared in lower case, so a schema column "headht" counts as the fixed "HeadHT"
    // and is not listed twice. A second listing would name the column twice in the insert.
    QSet<QString> known;
    for (const LayoutField &f : fields)
        known.insert(f.column.toLower());
    // Every other column of the table, under its own name, so that no stored value is out of reach.
    for (const ColumnDef &c : table->columns) {
        const QString lower = c.name.toLower();
        // The code is the key of the row: savePageLayout writes it itself, ahead of the fields, so
        // it must not appear among them.
        if (lower == QLatin1String("code") || known.contains(lower)) continue;
        known.insert(lower);
        // A further column starts as a number. Memo columns become rich text, and text columns
        // become plain text unless they are one character wide and not a letter column. So a text
        // column of size 20 is edited as text, one of size 1 as a number, and currptype of size 1
        // as text.
        LayoutField f{c.name, c.name, true, false, LayoutGroup::Other};
        if (c.kind == ColumnKind::Memo)
            f = {c.name, c.name, false, true, LayoutGroup::Rich};
        else if (isTextType(c.kind) && !(c.size == 1 && !isLetterColumn(c.name)))
            f.number = false;
        fields.append(f);
    }
    return fields;
}

} // namespace

// Returns a reference to one shared list. Until the schema knows pageset each call builds the list
// again and replaces the earlier contents, so iterators and element references from such a call
// must not be kept across the next one.
const QList<LayoutField> &editableLayoutFields()
{
    // Built once the schema is known; before that, the text bills' own fields.
    static QList<LayoutField> fields;
    static bool complete = false;
    if (!complete) {
        const TableDef *table = SchemaRegistry::instance().table(QStringLiteral("pageset"));
        fields = buildLayoutFields(table);
        // Set only when the table was found, so an early call does not fix the short list for the
        // rest of the run.
        complete = table != nullptr;
    }
    return fields;
}

// pageLayoutRefusal compares a layout's columns with these codes exactly, case included. "Group"
// is therefore accepted and "GROUP" is not, and a code must be listed here before a layout that
// uses it can be saved.
const QStringList &billColumnCodes()
{
    static const QStringList codes = {
        QStringLiteral("SNO"),         QStringLiteral("ICODE"),         QStringLiteral("DESCRIPTION"),
        QStringLiteral("QTY"),         QStringLiteral("RATE"),          QStringLiteral("AMOUNT"),
        QStringLiteral("UNIT"),        QStringLiteral("BATCH"),         QStringLiteral("EXPIRY DATE"),
        QStringLiteral("DISCOUNT %"),  QStringLiteral("TAX%"),          QStringLiteral("COMPANY"),
        QStringLiteral("Group"),       QStringLiteral("DISCOUNT AMT"),  QStringLiteral("QTY/PACK"),
        QStringLiteral("QTY2"),        QStringLiteral("ADD%"),          QStringLiteral("ADDITIONAL"),
        QStringLiteral("BALANCE QTY"), QStringLiteral("MANUFACT DATE"),
    };
    return codes;
}

QString columnCaptionField(const QString &columnCode)
{
    // The keys are upper case because the code is trimmed and upper-cased before the lookup, so
    // "Group" finds "groupas". SNO, AMOUNT, DISCOUNT %, ADDITIONAL and BALANCE QTY have no entry
    // and give an empty name.
    static const QHash<QString, QString> fields = {
        {QStringLiteral("ICODE"), QStringLiteral("showcodeas")},
        {QStringLiteral("DESCRIPTION"), QStringLiteral("showdescas")},
        {QStringLiteral("RATE"), QStringLiteral("showrateas")},
        {QStringLiteral("QTY"), QStringLiteral("SHOWQTYAS")},
        {QStringLiteral("UNIT"), QStringLiteral("showunitas")},
        {QStringLiteral("BATCH"), QStringLiteral("batchas")},
        {QStringLiteral("TAX%"), QStringLiteral("taxpas")},
        {QStringLiteral("EXPIRY DATE"), QStringLiteral("expiryas")},
        {QStringLiteral("GROUP"), QStringLiteral("groupas")},
        {QStringLiteral("COMPANY"), QStringLiteral("printcompanyas")},
        {QStringLiteral("MANUFACT DATE"), QStringLiteral("manufDateAs")},
        {QStringLiteral("DISCOUNT AMT"), QStringLiteral("disamtas")},
        {QStringLiteral("QTY2"), QStringLiteral("qty2as")},
        {QStringLiteral("QTY/PACK"), QStringLiteral("qtypackas")},
        {QStringLiteral("ADD%"), QStringLiteral("addpas")},
    };
    return fields.value(columnCode.trimmed().toUpper());
}

// Fills a layout for any code. When no row is stored, exists stays false and every editable field
// is still present with an empty value, so a caller can start a new layout from the result.
PageLayout loadPageLayout(const QString &code, Connection *conn)
{
    Connection &c = connOrMain(conn);
    PageLayout layout;
    layout.code = code;
    Recordset rs = Recordset::fromQuery(c, QStringLiteral("select * from pageset where code = ?"), {code});
    layout.exists = !rs.isEmpty();
    for (const LayoutField &f : editableLayoutFields()) {
        // The index is below zero when the result has no such column; the field is then loaded as
        // empty instead of failing.
        const int i = rs.fieldIndex(f.column);
        const QVariant v = layout.exists && i >= 0 ? rs.valueAt(0, i) : QVariant();
        // Numbers become the plain text that checkedValue can parse again. Null becomes an empty
        // text and goes back as null on saving, while a stored 0 is loaded as a written number.
        layout.values.insert(f.column,
                             f.number ? (v.isNull() || !v.isValid() ? QString() : plainNumber(toNumber(v)))
                                      : toText(v));
    }
    // The position serves only to order the rows. It is not kept in the layout, because the place
    // in the list carries it and saving numbers the columns afresh.
    Recordset cols = Recordset::fromQuery(
        c, QStringLiteral("select code, ln from billpos where tc = ? order by pos"), {code});
    // Codes are trimmed because the save compares them exactly, and padding from the database
    // would make a known code unknown.
    for (int i = 0; i < cols.recordCount(); ++i)
        layout.columns.append({toText(cols.valueAt(i, 0)).trimmed(), toNumber(cols.valueAt(i, 1))});
    return layout;
}

// Reports the first problem only, looking at the code, then the fields in list order, then the
// columns. It writes nothing, so it can be called while the user is still editing.
std::optional<LayoutRefusal> pageLayoutRefusal(const PageLayout &layout)
{
    if (layout.code.trimmed().isEmpty())
        return LayoutRefusal{QStringLiteral("code"), QStringLiteral("Enter the layout code.")};
    for (const LayoutField &f : editableLayoutFields()) {
        // checkedValue reports by throwing, and its result is dropped here. Using the same routine
        // as the save keeps both to the same rules. A field missing from the values reads as empty
        // text and passes.
        try {
            checkedValue(f, layout.values.value(f.column).toString());
        } catch (const AppError &e) {
            return LayoutRefusal{f.column, e.message()};
        }
    }
    // An empty column list passes, and so does a code that occurs twice; just the spelling and the
    // width are checked. A width of 0 is allowed.
    for (const BillColumnRow &col : layout.columns) {
        if (!billColumnCodes().contains(col.code))
            return LayoutRefusal{QStringLiteral("billpos"), QStringLiteral("Unknown column: ") + col.code};
        if (col.width < 0)
            return LayoutRefusal{QStringLiteral("billpos"),
                                 col.code + QStringLiteral(": the width must be 0 or more.")};
    }
    return std::nullopt;
}

void savePageLayout(const PageLayout &layout, Connection *conn)
{
    Connection &c = connOrMain(conn);
    if (!billSetupAllowed(&c)) throw AppError(ErrGeneral, kNotAllowed);
    // The right and all values are checked before the transaction opens, so a refusal leaves the
    // stored layout untouched.
    if (const auto refused = pageLayoutRefusal(layout)) throw AppError(ErrGeneral, refused->message);
    QStringList names;
    QVariantList values;
    // Names and values are filled in the same order, because the insert pairs them by position.
    for (const LayoutField &f : editableLayoutFields()) {
        names << f.column;
        values << checkedValue(f, layout.values.value(f.column).toString());
    }
    Transaction tx(c);
    // Deleting first lets the same insert serve a new and an existing layout; for a new code the
    // delete finds no row.
    c.execute(QStringLiteral("delete from pageset where code = ?"), {layout.code});
    // One mark more than there are names, for the code put in front of the values. With two fields
    // a and b the statement reads "insert into pageset (code, a, b) values (?, ?, ?)". Only column
    // names from the field list enter the SQL text; the values are bound.
    QStringList marks(names.size() + 1, QStringLiteral("?"));
    values.prepend(layout.code);
    c.execute(QStringLiteral("insert into pageset (code, %1) values (%2)")
                  .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              values);
    c.execute(QStringLiteral("delete from billpos where tc = ?"), {layout.code});
    // Positions are given anew from 1 in list order, so moving a column in the list is all it
    // takes to move it on the bill.
    int pos = 0;
    for (const BillColumnRow &col : layout.columns)
        c.execute(QStringLiteral("insert into billpos (tc, code, pos, ln) values (?, ?, ?, ?)"),
                  {layout.code, col.code, ++pos, col.width});
    tx.commit();
}

// Lists every head of billhdma, used or not, so the caller can offer them all. The heads in use
// come first, in print order.
QList<BillHeadUse> loadBillHeadUse(TxCode code, Connection *conn)
{
    const QString tc = txCodeText(code);
    Connection &c = connOrMain(conn);
    // The subqueries give one row per head even if billhduse holds several for the same code. The
    // count tells whether the head is in use, since a missing position alone could also come from
    // a row stored without one. The code is bound twice, once for each subquery.
    Recordset rs = Recordset::fromQuery(
        c,
        QStringLiteral(
            "select m.code, m.name, (select max(u.pos) from billhduse u where u.bcode = m.code and "
            "u.tc = ?), (select count(*) from billhduse u where u.bcode = m.code and u.tc = ?) "
            "from billhdma m order by m.code"),
        {tc, tc});
    QList<BillHeadUse> heads;
    for (int i = 0; i < rs.recordCount(); ++i)
        heads.append({toText(rs.valueAt(i, 0)).trimmed(), toText(rs.valueAt(i, 1)).trimmed(),
                      toNumber(rs.valueAt(i, 3)) > 0, int(toNumber(rs.valueAt(i, 2)))});
    // Heads not in use compare as equal, so the stable sort leaves them in the query's code order.
    // With A unused, B at position 2 and C at position 1 the result is C, B, A.
    std::stable_sort(heads.begin(), heads.end(), [](const BillHeadUse &a, const BillHeadUse &b) {
        if (a.inUse != b.inUse) return a.inUse;
        return a.inUse && a.pos < b.pos;
    });
    return heads;
}

void saveBillHeadUse(TxCode code, const QList<BillHeadUse> &heads, Connection *conn)
{
    const QString tc = txCodeText(code);
    Connection &c = connOrMain(conn);
    if (!chkManager()) throw AppError(ErrGeneral, managerOnlyText());
    Transaction tx(c);
    c.execute(QStringLiteral("delete from billhduse where tc = ?"), {tc});
    // The list order sets the positions and BillHeadUse::pos is not read. Unused heads get no row
    // and take no number: C used, A unused, B used stores C at 1 and B at 2.
    int pos = 0;
    for (const BillHeadUse &h : heads)
        if (h.inUse)
            c.execute(QStringLiteral("insert into billhduse (bcode, pos, tc) values (?, ?, ?)"),
                      {h.code, ++pos, tc});
    tx.commit();
}

namespace {

// The letters a setting takes, upper-cased; none for a free text.
QStringList shopSettingLetters(const QString &code)
{
    // These are the letters planBillPrint knows how to print, so a letter added here needs a case
    // there as well.
    if (code == QLatin1String("syisbilltype") || code == QLatin1String("syipublfmt"))
        return {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("C"),
                QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("W")};
    if (code == QLatin1String("syrcpt"))
        return {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("1"),
                QStringLiteral("2")};
    if (code == QLatin1String("sysrectype")) return {QStringLiteral("W"), QStringLiteral("S")};
    if (code == QLatin1String("syispaymd") || code == QLatin1String("syshdtime") ||
        code == QLatin1String("sylmaskchp"))
        return {QStringLiteral("Y"), QStringLiteral("N")};
    // An empty list means that any text is accepted, as for SYPAYABLEAT and syisRoomCap.
    return {};
}

} // namespace

QList<ShopSetting> loadShopSettings()
{
    QList<ShopSetting> list = {
        {QStringLiteral("syisbilltype"), QStringLiteral("Sale Bill Layout (S, M, C, D, A, W)"), {}},
        {QStringLiteral("syipublfmt"), QStringLiteral("Purchase Bill Layout (S, M, C, D, A, W)"), {}},
        {QStringLiteral("syispaymd"), QStringLiteral("Ask Payment Mode In Bill"), {}},
        {QStringLiteral("syshdtime"), QStringLiteral("Show Time in Bill Print"), {}},
        {QStringLiteral("SYPAYABLEAT"), QStringLiteral("Discount PAYABLE AT "), {}},
        {QStringLiteral("syrcpt"), QStringLiteral("Receipt Type (S, M, C, 1, 2)"), {}},
        {QStringLiteral("sysrectype"), QStringLiteral("Receipt Printing Style (W, S)"), {}},
        {QStringLiteral("syisRoomCap"), QStringLiteral("Room No"), {}},
        {QStringLiteral("sylmaskchp"), QStringLiteral("Ask for cheque printing after Bank Payment"), {}},
    };
    // The values are read on each call, so the list shows the settings as they stand now.
    for (ShopSetting &s : list)
        s.value = settingText(s.code);
    return list;
}

// Case and surrounding spaces are forgiven: " w " passes for sysrectype. An empty value is refused
// where letters are set, while a free text passes whatever it holds.
QString shopSettingRefusal(const ShopSetting &s)
{
    const QStringList letters = shopSettingLetters(s.code);
    if (letters.isEmpty() || letters.contains(s.value.trimmed().toUpper())) return {};
    return s.caption + QStringLiteral(": enter one of ") + letters.join(QStringLiteral(", ")) +
           QLatin1Char('.');
}

void saveShopSettings(const QList<ShopSetting> &settings)
{
    if (!chkManager()) throw AppError(ErrGeneral, managerOnlyText());
    // Every value is checked before the first is stored, so a refusal leaves all of them as they were.
    QList<std::pair<QString, QString>> values;
    for (const ShopSetting &s : settings) {
        if (const QString refused = shopSettingRefusal(s); !refused.isEmpty())
            throw AppError(ErrGeneral, refused);
        // Letters are stored trimmed and in upper case, the form they were checked in; free texts
        // keep their case and spaces.
        values.append({s.code, shopSettingLetters(s.code).isEmpty() ? s.value : s.value.trimmed().toUpper()});
    }
    Connection &c = mainConn();
    Transaction tx(c);
    // The connection is handed on so that the writes belong to the transaction opened on it.
    for (const auto &[code, value] : values)
        setSettingValue(code, value, &c);
    tx.commit();
}

void saveChemistShop(const QList<ShopSetting> &settings, const QMap<QString, QString> &billingDefaults)
{
    Connection &c = mainConn();
    Transaction tx(c);
    // This opens a second Transaction on the same main connection, inside the outer one, so
    // storing both parts together relies on the inner commit leaving the final word to the outer.
    // It also runs first, so its manager check and value checks throw before any billing default
    // is written.
    saveShopSettings(settings);
    saveBillingDefaults(billingDefaults, &c);
    tx.commit();
}

} // namespace drav
