#include "StockRepsFixture.h"

#include "UiTest.h"
#include "core/AppState.h"
#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"
#include "reports/forms/FastSlowForm.h"
#include "reports/forms/OpeningStockForm.h"
#include "reports/forms/StockInHandForm.h"
#include "reports/forms/StockLedgerForm.h"
#include "reports/forms/StockListForms.h"
#include "support/Rows.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

// The older stock windows keyed offscreen; windows they open are kept, prints caught.
class OlderFormsTest : public StockRepsTest {
protected:
    void SetUp() override
    {
        StockRepsTest::SetUp();
        addItem("A1", "Aspirin", "G1", 8, 10, 9);
        addItem("B2", "Brufen", "G1", 6, 7, 0);
        addItem("C3", "Cough syrup", "G2", 1, 1, 1);
        for (const auto &[code, name] :
             {std::pair{"DIFIOBAL", "Opening"}, {"DIFFOPBA", "Difference"}, {"CONS", "Ward Store"}})
            rows::client(code).name(name).balance(0).insert(conn());
        addLine({"P1", "PU", "A1", "R", 20, at(3, 9, 0)});
        addLine({"S1", "SA", "A1", "I", 5, at(10, 9, 0)});
        addLine({"S2", "SA", "A1", "I", 7, at(12, 9, 0)});
        addLine({"P2", "PU", "B2", "R", 4, at(11, 9, 0)});
        addLine({"S3", "SA", "B2", "I", 1, at(12, 9, 0)});
        // The kept balances the rows make, which pick the items when no date is asked for.
        plantStock([&] {
            conn().execute("UPDATE item SET balance = 8 WHERE code = 'A1'");
            conn().execute("UPDATE item SET balance = 3 WHERE code = 'B2'");
        });
        setStockWindowShower([this](QWidget *w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            opened.emplace_back(w);
            showActive(w);
        });
        ReportEntries e;
        const auto caught = [this](ReportRequest &r) {
            printedHeadings = r.headings;
            printedRows = r.rs->recordCount();
            r.rs->moveFirst();
            firstRow = r.rs->currentRow();
        };
        e.viewer = [caught](ReportRequest &r, LabelColl &, bool) { caught(r); };
        e.text = [caught](ReportRequest &r, LabelColl &, bool) { caught(r); };
        m_previous = setReportEntries(std::move(e));
    }
    void TearDown() override
    {
        opened.clear();
        setStockWindowShower({});
        setReportEntries(std::move(m_previous));
        StockRepsTest::TearDown();
    }
    static void key(QWidget *w, Qt::Key k)
    {
        w->setFocus();
        QTest::keyClick(w, k);
        settle();
    }
    template <class T> T *openedAs()
    {
        return opened.empty() ? nullptr : qobject_cast<T *>(opened.back().get());
    }

    std::vector<std::unique_ptr<QWidget>> opened;
    std::array<QString, 12> printedHeadings{};
    int printedRows = -1;
    QVariantMap firstRow;

private:
    ReportEntries m_previous;
};

// Show lists the items whose week's sales reach the quantity with a yellow TOTAL line and locks the
// inputs until Reset; nothing listed prints "Report Failed ! data not found".
TEST_P(OlderFormsTest, FastSlowShowsLocksAndPrints)
{
    FastSlowForm f;
    showActive(&f);
    f.asOnBox()->setValue(day(12));
    f.qtyBox()->setText("10");
    key(f.showButton(), Qt::Key_Return);
    ASSERT_EQ(f.grid()->rows(), 3);
    EXPECT_EQ(f.grid()->textMatrix(1, 0), "A1");
    EXPECT_EQ(f.grid()->textMatrix(1, 2), "12");
    EXPECT_EQ(f.grid()->textMatrix(2, 0), "TOTAL");
    EXPECT_FALSE(f.showButton()->isEnabled());
    QList<int> kind{int(ReportKind::Viewer)};
    f.PrintReport(kind);
    EXPECT_EQ(printedRows, 1);
    EXPECT_EQ(printedHeadings[1], "Show Items with Sale Qty >=10");

    key(f.resetButton(), Qt::Key_Return);
    EXPECT_TRUE(f.showButton()->isEnabled());
    f.compareList()->setCurrentIndex(1);
    f.qtyBox()->setText("0");
    key(f.showButton(), Qt::Key_Return);
    EXPECT_EQ(f.grid()->rows(), 2); // only the TOTAL line
    prompt.expectMessage("Report Failed ! data not found");
    f.PrintReport(kind);
}

// With "Ask Rate" a rate typed in the grid is stored and posted, the value and total follow; Enter on the
// sort row sorts by the column, again in the other direction.
TEST_P(OlderFormsTest, OpeningStockTakesATypedRate)
{
    conn().execute("UPDATE item SET opbal = 10 WHERE code = 'A1'");
    conn().execute("UPDATE item SET opbal = 2 WHERE code = 'B2'");
    OpeningStockForm f;
    showActive(&f);
    f.basisList()->setCurrentIndex(f.basisList()->findText("Ask Rate"));
    settle();
    ASSERT_EQ(f.list().rows.size(), 2); // C3 has no stock
    EXPECT_EQ(f.grid()->textMatrix(2, 0), "A1");
    f.grid()->setCurrent(2, 3);
    f.grid()->setFocus();
    typeKeys(f.grid(), "1");
    ASSERT_EQ(f.grid()->activeEditor(), f.editor());
    typeKeys(nullptr, "2\r");
    EXPECT_DOUBLE_EQ(f.list().rows.at(0).value, 120);
    EXPECT_EQ(f.totalBox()->text(), "120.00");
    SqlResult r = conn().run("SELECT SUM(amt) FROM accounts WHERE vcode = 'A1' AND tc = 'IB'");
    ASSERT_TRUE(r.next());
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 240);

    f.grid()->setCurrent(1, 1);
    key(f.grid(), Qt::Key_Return);
    EXPECT_EQ(f.grid()->textMatrix(2, 0), "B2"); // by name again: now descending
    f.grid()->setCurrent(1, 0);
    key(f.grid(), Qt::Key_Return);
    EXPECT_EQ(f.grid()->textMatrix(2, 0), "A1");
    f.print(true);
    EXPECT_EQ(printedRows, 2);
}

// The list shows every group below the one asked for; Enter on an item opens its ledger, in consignee
// mode the consignee's ledger.
TEST_P(OlderFormsTest, StockListDrillsDown)
{
    conn().execute("INSERT INTO igroup (code, name, ismain, sgrp) VALUES ('G11', 'Pain', 'N', 'G1')");
    conn().execute("UPDATE item SET grp = 'G11' WHERE code = 'B2'");
    StockListForm f({.groupMode = true, .group = "G1"});
    showActive(&f);
    EXPECT_TRUE(f.heading()->text().contains(" For Item Group G1"));
    EXPECT_EQ(f.grid()->textMatrix(2, 0), "A1");
    EXPECT_EQ(f.grid()->textMatrix(3, 0), "B2");
    EXPECT_EQ(f.grid()->textMatrix(4, 0), "");
    EXPECT_FALSE(f.tuneButton()->isVisible());
    f.grid()->setCurrent(2, 0);
    key(f.grid(), Qt::Key_Return);
    ASSERT_NE(openedAs<ItemLedgerForm>(), nullptr);
    EXPECT_EQ(openedAs<ItemLedgerForm>()->ledger().query.icode, "A1");

    rows::bill("C1", "CH").set("saleac", "CONS").date(at(4, 9, 0)).insert(conn());
    addLine({"C1", "CH", "A1", "I", 3, at(4, 9, 0)});
    app().tun.put({QStringLiteral("sylmfnyrst"), {}, QStringLiteral("01/Apr/2024")});
    // Quantities to three places, as the shop keeps them (the catalogue's default is none).
    app().tun.put({QStringLiteral("syimdecimal"), {}, QStringLiteral("3")});
    StockListForm c(
        {.consigneeName = "Ward Store", .account = "CONS", .bySaleAccount = true, .consignee = true});
    showActive(&c);
    EXPECT_TRUE(c.heading()->text().startsWith(" Consigne Stock Of  Ward Store As On "));
    ASSERT_EQ(c.grid()->textMatrix(2, 0), "A1");
    EXPECT_EQ(c.grid()->textMatrix(2, 2), "3.000");
    c.grid()->setCurrent(2, 0);
    key(c.grid(), Qt::Key_Return);
    ConsigneeLedgerForm *l = openedAs<ConsigneeLedgerForm>();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->ledger().lines.size(), 1)
        << l->ledger().from.toString().toStdString() << " " << l->ledger().to.toString().toStdString();
    EXPECT_DOUBLE_EQ(l->ledger().closing, 3);

    // A range that ends before the from-date keeps the ledger; an empty one says so once.
    l->fromBox()->setValue(day(10));
    l->toBox()->setValue(day(9));
    prompt.expectMessage("Wrong Range");
    key(l->recalcButton(), Qt::Key_Return);
    EXPECT_EQ(l->ledger().lines.size(), 1);
    l->toBox()->setValue(day(20));
    prompt.expectMessage("No data found");
    key(l->recalcButton(), Qt::Key_Return);
    EXPECT_EQ(l->openingLabel()->text(), l->closingLabel()->text());
    l->print(true);
    EXPECT_EQ(printedRows, 1);
    EXPECT_EQ(firstRow.value("name").toString(), "OPENING BALANCE");
}

DRAV_DB_TEST_KINDS(OlderFormsTest);
