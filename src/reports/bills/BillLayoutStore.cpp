#include "reports/bills/BillLayoutStore.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "reports/bills/TextBillLayouts.h"

namespace drav {

namespace {

const QString kNotAllowed = QStringLiteral("Sorry you are not allowed this Transaction");

} // namespace

const QList<LayoutField> &editableLayoutFields()
{
    static const QList<LayoutField> fields = [] {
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
        };
        f.append({QStringLiteral("invoiceAs"), QStringLiteral("Invoice As"), false});
        f.append({QStringLiteral("reptype"), QStringLiteral("Serial Order (S)"), false});
        for (int i = 1; i <= 8; ++i)
            f.append({QStringLiteral("head%1").arg(i), QStringLiteral("Head %1").arg(i), false});
        for (int i = 1; i <= 8; ++i)
            f.append({QStringLiteral("foot%1").arg(i), QStringLiteral("Foot %1").arg(i), false});
        return f;
    }();
    return fields;
}

const QStringList &billColumnCodes()
{
    static const QStringList codes = {
        QStringLiteral("SNO"),         QStringLiteral("ICODE"),        QStringLiteral("DESCRIPTION"),
        QStringLiteral("QTY"),         QStringLiteral("RATE"),         QStringLiteral("AMOUNT"),
        QStringLiteral("UNIT"),        QStringLiteral("BATCH"),        QStringLiteral("EXPIRY DATE"),
        QStringLiteral("DISCOUNT %"),  QStringLiteral("TAX%"),         QStringLiteral("COMPANY"),
        QStringLiteral("Group"),       QStringLiteral("DISCOUNT AMT"), QStringLiteral("QTY/PACK"),
        QStringLiteral("QTY2"),        QStringLiteral("ADD%"),         QStringLiteral("ADDITIONAL"),
        QStringLiteral("BALANCE QTY"),
    };
    return codes;
}

PageLayout loadPageLayout(const QString &code, Connection *conn)
{
    Connection &c = connOrMain(conn);
    PageLayout layout;
    layout.code = code;
    Recordset rs = Recordset::fromQuery(c, QStringLiteral("select * from pageset where code = ?"), {code});
    layout.exists = !rs.isEmpty();
    for (const LayoutField &f : editableLayoutFields()) {
        const int i = rs.fieldIndex(f.column);
        const QVariant v = layout.exists && i >= 0 ? rs.valueAt(0, i) : QVariant();
        layout.values.insert(f.column,
                             f.number ? (v.isNull() || !v.isValid() ? QString() : plainNumber(getNumVal(v)))
                                      : getStrVal(v));
    }
    Recordset cols = Recordset::fromQuery(
        c, QStringLiteral("select code, ln from billpos where tc = ? order by pos"), {code});
    for (int i = 0; i < cols.recordCount(); ++i)
        layout.columns.append({getStrVal(cols.valueAt(i, 0)).trimmed(), getNumVal(cols.valueAt(i, 1))});
    return layout;
}

void savePageLayout(const PageLayout &layout, Connection *conn)
{
    Connection &c = connOrMain(conn);
    if (!billSetupAllowed(&c)) throw AppError(ErrGeneral, kNotAllowed);
    if (layout.code.trimmed().isEmpty()) throw AppError(ErrGeneral, QStringLiteral("Enter the layout code."));
    QStringList names;
    QVariantList values;
    for (const LayoutField &f : editableLayoutFields()) {
        const QString text = layout.values.value(f.column).toString();
        names << f.column;
        if (!f.number) {
            values << (text.isEmpty() ? QVariant() : QVariant(text));
            continue;
        }
        if (text.trimmed().isEmpty()) {
            values << QVariant();
            continue;
        }
        const Result<double> n = parseAmount(text.trimmed());
        if (!n) throw AppError(ErrGeneral, f.caption + QStringLiteral(": enter a number."));
        values << *n;
    }
    for (const BillColumnRow &col : layout.columns)
        if (!billColumnCodes().contains(col.code))
            throw AppError(ErrGeneral, QStringLiteral("Unknown column: ") + col.code);
    Transaction tx(c);
    c.execute(QStringLiteral("delete from pageset where code = ?"), {layout.code});
    QStringList marks(names.size() + 1, QStringLiteral("?"));
    values.prepend(layout.code);
    c.execute(QStringLiteral("insert into pageset (code, %1) values (%2)")
                  .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              values);
    c.execute(QStringLiteral("delete from billpos where tc = ?"), {layout.code});
    int pos = 0;
    for (const BillColumnRow &col : layout.columns)
        c.execute(QStringLiteral("insert into billpos (tc, code, pos, ln) values (?, ?, ?, ?)"),
                  {layout.code, col.code, ++pos, col.width});
    tx.commit();
}

QList<BillHeadUse> loadBillHeadUse(const QString &tc, Connection *conn)
{
    Connection &c = connOrMain(conn);
    Recordset rs = Recordset::fromQuery(
        c,
        QStringLiteral(
            "select m.code, m.name, (select max(u.pos) from billhduse u where u.bcode = m.code and "
            "u.tc = ?), (select count(*) from billhduse u where u.bcode = m.code and u.tc = ?) "
            "from billhdma m order by m.code"),
        {tc, tc});
    QList<BillHeadUse> heads;
    for (int i = 0; i < rs.recordCount(); ++i)
        heads.append({getStrVal(rs.valueAt(i, 0)).trimmed(), getStrVal(rs.valueAt(i, 1)).trimmed(),
                      getNumVal(rs.valueAt(i, 3)) > 0, int(getNumVal(rs.valueAt(i, 2)))});
    std::stable_sort(heads.begin(), heads.end(), [](const BillHeadUse &a, const BillHeadUse &b) {
        if (a.inUse != b.inUse) return a.inUse;
        return a.inUse && a.pos < b.pos;
    });
    return heads;
}

void saveBillHeadUse(const QString &tc, const QList<BillHeadUse> &heads, Connection *conn)
{
    Connection &c = connOrMain(conn);
    if (!chkManager())
        throw AppError(ErrGeneral, QStringLiteral("You need Manager password to access this option"));
    Transaction tx(c);
    c.execute(QStringLiteral("delete from billhduse where tc = ?"), {tc});
    int pos = 0;
    for (const BillHeadUse &h : heads)
        if (h.inUse)
            c.execute(QStringLiteral("insert into billhduse (bcode, pos, tc) values (?, ?, ?)"),
                      {h.code, ++pos, tc});
    tx.commit();
}

QList<ShopSetting> loadShopSettings()
{
    QList<ShopSetting> list = {
        {QStringLiteral("syisbilltype"), QStringLiteral("Sale Bill Layout (S, M, C, D, A, W)"),
         QStringLiteral("S")},
        {QStringLiteral("syipublfmt"), QStringLiteral("Purchase Bill Layout (S, M, C, D, A, W)"),
         QStringLiteral("D")},
        {QStringLiteral("syispaymd"), QStringLiteral("Ask Payment Mode In Bill"), QStringLiteral("N")},
        {QStringLiteral("syshdtime"), QStringLiteral("Show Time in Bill Print"), QStringLiteral("Y")},
        {QStringLiteral("SYPAYABLEAT"), QStringLiteral("Discount PAYABLE AT "), QString()},
    };
    for (ShopSetting &s : list)
        s.value = getTunVal(s.code, s.value);
    return list;
}

void saveShopSettings(const QList<ShopSetting> &settings)
{
    if (!chkManager())
        throw AppError(ErrGeneral, QStringLiteral("You need Manager password to access this option"));
    for (const ShopSetting &s : settings) {
        const bool letter = s.code == QLatin1String("syisbilltype") || s.code == QLatin1String("syipublfmt");
        const QString v = letter ? s.value.trimmed().toUpper() : s.value;
        if (letter && !QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("C"),
                                   QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("W")}
                           .contains(v))
            throw AppError(ErrGeneral, s.caption + QStringLiteral(": enter one of S, M, C, D, A, W."));
        setTunVal(s.code, v);
    }
}

} // namespace drav
