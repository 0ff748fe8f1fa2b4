// OK on the purchase form saves the keyed bill; the change-number window refuses blank and taken numbers.
#include "PurchaseFixture.h"

#include "UiTest.h"
#include "purchase/forms/NewBillNoDialog.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

class PurchaseSaveForm : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        plainColumns();
        for (const char *code : {"SUPP", "PURCH"})
            conn().execute(QStringLiteral("INSERT INTO CLIENT (code, name, grp, sgrp, balance) VALUES (?, ?, "
                                          "'GEN', 'PURC', 0)"),
                           {QString::fromLatin1(code), QStringLiteral("Ledger ") + QLatin1String(code)});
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

TEST_P(PurchaseSaveForm, F11SavesTheKeyedBillAndLeavesTheFormFresh)
{
    auto f = open("PURC");
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    ASSERT_TRUE(f->isEntryMode());
    EXPECT_EQ(f->billNoBox()->text(), "PU00001");
    f->vendorBox()->setText("SUPP");
    f->accountBox()->setText("PURCH");
    keyLine(*f, 1, "A1", "4", "25");
    keyLine(*f, 2, "B2", "2", "50");
    EXPECT_EQ(f->netBox()->text(), "200");

    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_FALSE(f->isEntryMode());
    EXPECT_TRUE(f->billNoBox()->text().isEmpty());
    EXPECT_EQ(count("bill", "billno = 'PU00001' and tc = 'PU' and ri = 'R' and ramt = 200"), 1);
    EXPECT_EQ(count("billtr", "billno = 'PU00001' and tc = 'PU'"), 2);
    EXPECT_EQ(scalar("SELECT balance FROM item WHERE code = 'A1'"), 4);
    EXPECT_EQ(count("accounts", "billno = 'PU00001' and acode = 'SUPP' and drcr = 'C' and amt = 200"), 1);

    // The next Add proposes the number after it.
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    EXPECT_EQ(f->billNoBox()->text(), "PU00002");

    // OK refuses a bill without a party, keeping what was typed.
    keyLine(*f, 1, "A1", "1", "25");
    prompt.expectMessage("Cannot leave the client field blank");
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_TRUE(f->isEntryMode());
    EXPECT_EQ(count("bill", "billno = 'PU00002'"), 0);
    EXPECT_NE(f->bill().findLine(1), nullptr);
}

TEST_P(PurchaseSaveForm, ChangeNumberWindowRefusesBlankAndTakenNumbers)
{
    conn().execute("INSERT INTO bill (billno, tc) VALUES ('PU5', 'PU')");
    NewBillNoDialog d("PU5", "PU");
    showActive(&d);
    EXPECT_EQ(d.findChild<QLabel *>("Label1")->text(), "Previous No PU5");
    QLineEdit *box = d.numberBox();
    auto *change = d.findChild<QPushButton *>("Command1");
    prompt.expectMessage("Please enter Billno ");
    QTest::keyClick(change, Qt::Key_Space);
    EXPECT_FALSE(d.flag());
    EXPECT_TRUE(box->hasFocus());
    prompt.expectMessage("Sorry this number already exists");
    typeKeys(box, "PU5");
    QTest::keyClick(change, Qt::Key_Space);
    EXPECT_FALSE(d.flag());
    // A number another code has is free for this one.
    conn().execute("INSERT INTO bill (billno, tc) VALUES ('PU6', 'PR')");
    box->clear();
    typeKeys(box, "PU6");
    QTest::keyClick(change, Qt::Key_Space);
    EXPECT_TRUE(d.flag());
    EXPECT_EQ(d.newBillNo(), "PU6");
}

DRAV_DB_TEST_KINDS(PurchaseSaveForm);
