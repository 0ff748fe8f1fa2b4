#pragma once

// The sale bill form opened on a new bill over items with stock, and the helpers that key its lines.
#include "KeyingFixture.h"

#include "billing/forms/BatchPicker.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/grid/BatchPick.h"
#include "core/AppState.h"
#include "ui/UiTest.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QPushButton>
#include <QTest>
#include <functional>

namespace drav::test {

class SaleFormLinesTest : public KeyingTest {
protected:
    void SetUp() override
    {
        KeyingTest::SetUp();
        installBatchPicker();
        app().userLevel = UserLevel::Manager;
        setting("syiscodefl1", "Batchno");
        item("A1", {{"rate", 50}, {"batchopt", "Y"}});
        item("B1", {{"rate", 12}});
        exec("INSERT INTO panel (code, name, discp) VALUES ('PN', 'Panel', -10)");
        const QDate today = QDate::currentDate();
        stockRow("P1", "PU", "A1", "R", 6, "LATE",
                 {{"MRP", 50}, {"expdt", QDateTime(today.addYears(1), QTime(0, 0))}});
        stockRow("P1", "PU", "A1", "R", 4, "LATER",
                 {{"MRP", 48}, {"expdt", QDateTime(today.addYears(2), QTime(0, 0))}});
        stockRow("P1", "PU", "B1", "R", 20, "", {{"MRP", 12}});
    }
    void TearDown() override
    {
        delete form;
        setBatchPickDoor({});
        KeyingTest::TearDown();
    }
    // The setting as the form's column set and the checks read it (the database and the run's copy).
    void setting(const QString &code, const QString &value)
    {
        exec("DELETE FROM systun WHERE code = ?", {code});
        insertRow("systun", {{"code", code}, {"value", value}});
        setTun(code, value);
    }
    SaleBillForm *openNewBill(const CellHookTable &standIns = {}, const char *ftype = "SALE")
    {
        form = new SaleBillForm({.screen = QSize(1024, 768), .hooks = standIns});
        form->setRequest({{"ftype", ftype}, {"typeofsale", "CASH"}});
        form->load();
        showActive(form);
        form->addButton()->click();
        settle();
        return form;
    }
    // A new cash bill of the kind ("SALE", "SALERETU") in place of the one open, its grid's cursor on the
    // first line's item cell.
    Grid *startFirstLine(const char *ftype)
    {
        delete form;
        openNewBill({}, ftype);
        Grid *grid = form->grid();
        grid->setCurrent(1, 0);
        grid->setFocus();
        return grid;
    }
    // Types text that is no item code into the grid's item cell: the item list opens, is looked at, and
    // Enter takes the item under its cursor.
    void keyIntoItemList(const QString &typed, const std::function<void(Grid *list)> &look)
    {
        prompt.expectModal("lISTfORM", [&look](QObject *o) {
            auto *list = qobject_cast<ListForm *>(o);
            showActive(list);
            look(list->grid());
            typeKeys(nullptr, "\r");
            return list->result();
        });
        typeKeys(form->grid(), typed.left(1));
        typeKeys(nullptr, typed.mid(1) + QLatin1Char('\r'));
        showActive(form);
        EXPECT_TRUE(prompt.allAnswered());
    }
    int col(const char *key) const { return form->engine().columnOf(QString::fromLatin1(key)); }
    QString cell(int row, const char *key) const { return form->grid()->textMatrix(row, col(key)); }
    // Answers the batch picker with the batch of that number.
    void pickBatch(const QString &batch)
    {
        prompt.expectModal("frmBATCHWISE", [batch](QObject *o) {
            auto *picker = qobject_cast<BatchPicker *>(o);
            showActive(picker);
            Grid *own = picker->ownGrid();
            for (int r = 1; r < own->rows(); ++r) {
                if (own->textMatrix(r, BatchPicker::OwnBatch) != batch) continue;
                own->setCurrent(r, 0);
                QTest::keyClick(own, Qt::Key_Return);
            }
            return picker->result().has_value() ? 1 : 0;
        });
    }

    SaleBillForm *form = nullptr;
};

} // namespace drav::test
