#pragma once

// A purchase database with a supplier, a purchase account and two items, and the purchase form opened and
// keyed on it.
#include "PurchaseFixture.h"

#include "UiTest.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <memory>

using namespace drav;
using namespace drav::test;

class PurchaseFormTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        plainColumns();
        for (const char *code : {"SUPP", "PURCH"})
            rows::ledger(QString::fromLatin1(code), "PURC").insert(conn());
        addItem("A1", "Paracetamol", "TAB");
        addItem("B2", "Crocin", "TAB");
    }
    std::unique_ptr<PurchaseBillForm> open(const QString &ftype)
    {
        auto form = std::make_unique<PurchaseBillForm>();
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->setRequest({{"ftype", ftype}, {"chkrec", true}});
        EXPECT_TRUE(form->load());
        showActive(form.get());
        return form;
    }
    // A line keyed into the grid: its cells, then Enter on the quantity copies it into the bill.
    void keyLine(PurchaseBillForm &f, int row, const QString &item, const QString &qty, const QString &rate)
    {
        PurchaseBill &b = f.bill();
        if (row >= f.grid()->rows()) f.grid()->insertRowAt(-1);
        b.setText(row, "icode", item);
        b.setText(row, "desc", item);
        b.setText(row, "codefld1", "N1");
        b.setText(row, "rate", rate);
        f.grid()->setCurrent(row, b.columnOf("qty"));
        f.grid()->setFocus();
        settle();
        typeKeys(f.grid(), qty);
        typeKeys(nullptr, "\r");
        settle();
    }
    double count(const QString &table, const QString &where)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where));
    }
};
