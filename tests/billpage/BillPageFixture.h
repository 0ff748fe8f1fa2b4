#pragma once

#include "SaveFixture.h"
#include "reports/printing/PageModel.h"

#include <QVariantMap>

namespace drav::test {

// The sale data of the save tests, and rows of layouts, bills, item rows and heads written directly.
class BillPageTest : public SaveTest {
protected:
    void insertRow(const QString &table, const QVariantMap &values);
    // A layout row: the code and the fields given.
    void layout(const QString &code, const QVariantMap &fields = {});
    // The layout's columns in this order; ln in inches (null: none).
    void columns(const QString &code, const QList<std::pair<QString, QVariant>> &codeLengths);
    // A bill of PARTY dated 10/Apr/2024 with these further fields.
    void bill(const QString &billNo, const QString &tc, const QVariantMap &fields = {});
    void itemRow(const QString &billNo, const QString &tc, const QVariantMap &fields);
    void head(const QString &billNo, const QString &tc, const QString &code, const QString &name,
              const QString &drcr, double amtp, double amtval, int pos);
};

// The texts of a page's labels, top to bottom.
QStringList pageTexts(const Page &page);
// The first label whose text equals the text; null when none.
const PageLabel *findLabel(const Page &page, const QString &text);

} // namespace drav::test
