#pragma once

#include "reports/bills/BillPrintDispatch.h"
#include "reports/bills/TextBillLayouts.h"
#include "reports/forms/BillLayoutCommands.h"
#include "support/DbTest.h"

#include <QDateTime>
#include <QMap>
#include <QVariantMap>

namespace drav::test {

// The bill printed as its form prints it: what the print returns shown, its questions asked through the
// prompt service and the print called again with each answer, the bill setup it hands back opened.
inline LayoutPrint printTextBillShown(TextBillLayout layout, const TextBillJob &job)
{
    return runLayoutPrint([&](const Answers &answers) { return printTextBill(layout, job, answers); });
}

// `printBill` installed as the program installs it from its bill layout commands.
inline void installBillPrintingShown()
{
    installBillPrinting([](const LayoutPrintStep &step) { runLayoutPrint(step); });
}

// A database with the full schema and settings, a manager logged on, and helpers that write page layouts,
// bills and their item rows.
class BillTextTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }
    void TearDown() override;

    void setTun(const QString &code, const QString &value);
    // A page layout row with the values given (other columns null) and its columns left to right; a column
    // "CODE:width" takes a width.
    void addLayout(const QString &code, const QVariantMap &values, const QStringList &columns);
    void addBill(const QString &billNo, const QString &tc, const QVariantMap &values);
    void addItem(const QString &billNo, const QString &tc, const QVariantMap &values);
    void addHead(const QString &billNo, const QString &tc, const QString &hcode, const QString &name,
                 double amount, const QString &drcr = QStringLiteral("C"), int pos = 0);

    TextBillResult render(TextBillLayout layout, const QString &billNo, const QString &tc,
                          const QString &format = QStringLiteral("01"));
    // The printed lines with the printer codes written as <b> </b> <w> </w> <c> </c> <esc-M>.
    static QStringList visible(const RenderedBill &bill);
    // The lines of each page.
    static QList<QStringList> pages(const RenderedBill &bill);

    // The columns of the oracle layout: every column of layout S with a width of its own.
    static QStringList oracleColumns();
    static QVariantMap oracleLayout();
};

// A golden file of printed bills: sections by their heading line "== name".
QMap<QString, QString> readGolden(const QString &path);
void writeGolden(const QString &path, const QMap<QString, QString> &sections);

void insertRow(Connection &conn, const QString &table, const QVariantMap &values);

} // namespace drav::test
