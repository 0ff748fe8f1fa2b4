#include "ItemFixture.h"

#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "support/Rows.h"

using namespace drav;

QVariant FakeMaster::fieldValue(const QString &column) const
{
    // The map's own look-up is case-sensitive, hence the walk through its entries. An unknown
    // column gives an invalid QVariant, which reads as empty text or zero.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

void FakeMaster::setFieldValue(const QString &column, const QVariant &value)
{
    // The value is stored under the spelling listed in columns; using the caller's would leave two
    // entries for one field. A column that is not listed is ignored, so a test must declare a
    // field before a hook can fill it.
    for (const QString &c : columns)
        if (c.compare(column, Qt::CaseInsensitive) == 0) values[c] = value;
}

void FakeMaster::fill(std::initializer_list<std::pair<QString, QVariant>> fields)
{
    // Both go together, since a value left behind without its column could still be read but no
    // longer set.
    columns.clear();
    values.clear();
    for (const auto &[column, value] : fields) {
        columns << column;
        values.insert(column, value);
    }
}

void ItemTest::SetUp()
{
    MastersTest::SetUp();
    setTun("syimhist", "Y");
}

// The form starts in adding mode; a test of an edit has to clear adding and set key itself.
FakeMaster ItemTest::itemForm(const QString &code, double rate, double opbal, double opbal2,
                              const QString &barcode)
{
    FakeMaster f(conn(), QStringLiteral("ITEM"), QStringLiteral("item"));
    f.fill({{"CODE", code},
            {"NAME", "Item " + code},
            {"RATE", rate},
            {"OPBAL", opbal},
            {"OPBAL2", opbal2},
            {"BARCODE", barcode}});
    return f;
}

HookAnswer ItemTest::save(FakeMaster &form)
{
    // OK is the hook action used for saving, so checks and writes run in the order the hook gives
    // them.
    return runMasterHook(form, QStringLiteral("OK"));
}

void ItemTest::setTun(const char *code, const char *value)
{
    setSettingValue(QString::fromLatin1(code), QString::fromLatin1(value), &conn());
}

void ItemTest::addCounter(const QString &value)
{
    conn().execute(QStringLiteral("insert into ccounter (code, name, cvalue) values ('BAR', 'Barcode', ?)"),
                   {value});
}

void ItemTest::addItem(const QString &code, const QString &barcode, const QString &grp)
{
    test::rows::item(code).name(code).set("barcode", barcode).grp(grp).insert(conn());
}

QString ItemTest::counter()
{
    // Trimmed so that padding in the stored column does not upset a comparison of the digits.
    return lookupValue(QStringLiteral("code"), QStringLiteral("BAR"), QStringLiteral("ccounter"),
                       QStringLiteral("cvalue"), {}, {}, &conn())
        .trimmed();
}

Recordset ItemTest::openingRows(const QString &code)
{
    OpenOptions o;
    o.conn = &conn();
    // Only rows with tc IO count as opening rows; desc and date are quoted because they are SQL
    // keywords.
    return openRecordset(
        QStringLiteral("select qty, qty2, ri, billno, \"desc\", \"date\", rate, amt, acode from billtr "
                       "where icode = ? and tc = 'IO'"),
        {code}, o);
}

Recordset ItemTest::history(const QString &code)
{
    OpenOptions o;
    o.conn = &conn();
    return openRecordset(
        QStringLiteral("select rate, oldrate, type, igrp, hdate from itemhistory where icode = ? "
                       "order by oldrate"),
        {code}, o);
}

double ItemTest::balance(const QString &code, const char *column)
{
    return toNumber(lookupValue(QStringLiteral("code"), code, QStringLiteral("item"),
                                QString::fromLatin1(column), {}, {}, &conn()));
}
