#pragma once

#include "shell/forms/MainWindow.h"
#include "ui_picklist/PickFixture.h"

#include <QVariantList>
#include <memory>

namespace drav {
class SaleBillForm;
}

namespace drav::test {

// The sale bill form as the program opens it, in a main window: its openers and its save installed, the
// batch picker, and two items A1 and B2 (rate 10) bought into batch L1, 10 each, with the billing defaults
// of a cash sale ("CS" bills to SALE, the party CASH).
class SaleFormTest : public PickTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new cash sale form, in the window.
    SaleBillForm *openForm();
    // The last sale form shown.
    SaleBillForm *latestForm();
    // F2 (Add) on the form: a new bill, the focus on its first line.
    void pressAdd(SaleBillForm *form);
    // Types the item code into the line, takes batch L1 from the picker and keys the quantity.
    void keyLine(SaleBillForm *form, int row, const char *item, const char *qty);
    // Types the item code into the grid's current line and takes batch L1 from the picker: the cursor waits
    // in the line's quantity.
    void keyItem(SaleBillForm *form, const char *item);
    // Enter on OK.
    void pressOk(SaleBillForm *form);
    static QString cell(SaleBillForm *form, int row, const char *key);
    // The first column of the query's first row as a number; -1 when it has none.
    double number(const QString &sql, const QVariantList &params = {});

    std::unique_ptr<MainWindow> window;
};

} // namespace drav::test
