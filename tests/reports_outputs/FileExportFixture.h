/*
 * Gives file export tests a small set of sales and the helpers to turn them into output. SetUp
 * builds on the sales report fixture, adds three rows and takes the export windows away, and
 * TearDown puts them back. A test installs the windows it needs, builds a request over the rows
 * and compares the output.
 */
#pragma once

#include "OutputsFixture.h"

#include "core/AppState.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "reports/outputs/HtmlReportWriter.h"
#include "reports/outputs/ReportFileExport.h"
#include "reports/outputs/ReportSupport.h"
#include "reports/printing/TextLinePrinter.h"

#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

namespace drav::test {

// A text report of one line, printed where the report windows choose.
inline void printOneLine()
{
    TextLinePrinter report;
    report.setPrintHeader(false);
    EXPECT_TRUE(report.startReport());
    report.printLine(QStringLiteral("DEVI 10.00"));
    report.endReport();
}

class FileExportTest : public SalesReportTest {
protected:
    void SetUp() override
    {
        SalesReportTest::SetUp();
        if (HasFatalFailure()) return;
        // The rows cover the awkward values: a name with markup characters, a sale without a date,
        // which addSale stores as null, and a date of 1 January 1900.
        addSale(QStringLiteral("ICU"), QStringLiteral("DR A"), QStringLiteral("A<B & C"), QDate(2024, 4, 5),
                1500);
        addSale(QStringLiteral("ICU"), QStringLiteral("DR A"), QStringLiteral("BALU"), {}, 50);
        addSale(QStringLiteral("WARD 2"), QStringLiteral("DR B"), QStringLiteral("DEVI"), QDate(1900, 1, 1),
                10);
        m_previous = setExportWindows({});
    }
    void TearDown() override
    {
        setExportWindows(std::move(m_previous));
        SalesReportTest::TearDown();
    }
    // The table the copies take, with a row, as the head and foot form saves it, by a manager; the table
    // that records backups.
    void addCopiedTables()
    {
        // The definitions have to be registered before the lookup below can find them. A missing
        // one ends this function, but not the test that called it.
        registerSchema();
        for (const char *table : {"cstheadfoot", "Dravolin_Data_Backup_Info"}) {
            const TableDef *def = SchemaRegistry::instance().table(QString::fromLatin1(table));
            ASSERT_TRUE(def) << table;
            ensureTable(conn(), *def);
        }
        saveHeadFoot(QStringLiteral("SR"), {});
        app().userLevel = UserLevel::Manager;
    }
    PrnColumns groupedColumns()
    {
        ReportColumn amt = reportColumn(QStringLiteral("amt"), QStringLiteral("Amount"), 10, true);
        amt.grpfl = QStringLiteral("ward");
        return {reportColumn(QStringLiteral("patient"), QStringLiteral("Patient"), 30),
                reportColumn(QStringLiteral("bdate"), QStringLiteral("Date"), 10), amt};
    }
    QString html(ReportRequest &req)
    {
        LabelColl totals = LabelColl::build(req.columns);
        // Rewinds first, so a second call on the same request writes the same rows. finish comes
        // before bytes are read.
        req.rs->moveFirst();
        HtmlReportWriter w;
        writeReportTable(req, totals, w, false);
        w.finish();
        return QString::fromUtf8(w.bytes());
    }
    QString inHome(const QString &name) const { return QDir(appFolder()).filePath(name); }
    ExportWindows m_previous;
};

} // namespace drav::test
