/*
 * Checks that a consignee form opened for one voucher code fills its grid with that voucher's
 * account lines and leaves out the rest. The test writes the lines to the accounts table first,
 * then opens the form and reads its cells.
 */
#include "core_rights/RightsFixture.h"

#include "shell/forms/ConsigneeForm.h"
#include "ui/grid/Grid.h"

#include <QLineEdit>

using namespace drav;

class ConsigneeTest : public RightsTest {};

// A ledger line of a consignment voucher opens the voucher's lines.
TEST_P(ConsigneeTest, OpensTheLinesOfOneConsignmentVoucher)
{
    const auto line = [this](const char *vcode, const char *tc, const char *acode, const char *drcr,
                             double amt) {
        conn().execute(
            QStringLiteral(
                "insert into accounts (vcode, tc, acode, drcr, amt, vdate) values (?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(vcode), QString::fromLatin1(tc), QString::fromLatin1(acode),
             QString::fromLatin1(drcr), amt, QDateTime(QDate(2026, 3, 4), QTime(0, 0))});
    };
    line("C1", "CE", "PARTY", "D", 500);
    line("C1", "CE", "STOCK", "C", 500);
    // Two lines that must stay out: one shares the code C1 but has another tc, the other shares
    // the tc but has another code.
    line("C1", "JV", "OTHER", "D", 9);
    line("C2", "CE", "PARTY", "D", 7);
    QPointer<ConsigneeForm> form = openConsignee(QStringLiteral("C1"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), QStringLiteral("FRMCONSIGNE"));
    EXPECT_EQ(form->txtvno->text(), QStringLiteral("C1"));
    EXPECT_TRUE(form->isVisible());
    // One heading row and two lines; either stray line would make it 4.
    ASSERT_EQ(form->grid->rows(), 3);
    EXPECT_EQ(form->grid->textMatrix(1, 1), QStringLiteral("PARTY"));
    EXPECT_EQ(form->grid->textMatrix(2, 1), QStringLiteral("STOCK"));
    EXPECT_EQ(form->grid->textMatrix(1, 0), QStringLiteral("04/Mar/2026"));
    form->close();
}

DRAV_DB_TEST_KINDS(ConsigneeTest);
