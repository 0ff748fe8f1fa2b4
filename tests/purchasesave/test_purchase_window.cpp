// The purchase window around its bills: one opened from a ledger shows that bill only, and the bill that
// takes the last number of a series is saved without a word of the series' end, which the next Add tells.
#include "PurchaseFormFixture.h"

#include "UiTest.h"
#include "core/Utility.h"
#include "core/numbering/TxCode.h"
#include "purchase/forms/PurchaseBillForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class PurchaseWindowTest : public PurchaseFormTest {};

} // namespace

TEST_P(PurchaseWindowTest, ABillOpenedFromALedgerOffersNoOtherBill)
{
    rows::bill(QStringLiteral("K1"), QStringLiteral("PU"))
        .date(QDate::currentDate())
        .acode("SUPP")
        .insert(conn());
    for (const bool fromLedger : {true, false}) {
        SCOPED_TRACE(fromLedger);
        auto f = std::make_unique<PurchaseBillForm>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->setRequest({{"ftype", "PURC"}, {"chkrec", true}, {"fromledger", fromLedger}, {"billno", "K1"}});
        ASSERT_TRUE(f->load());
        showActive(f.get());
        EXPECT_EQ(f->billNoBox()->text().trimmed(), "K1");
        for (const char *name : {"CMDADD", "CMDNext", "CMDBack", "CMDList"}) {
            auto *b = f->findChild<QPushButton *>(QString::fromLatin1(name));
            ASSERT_NE(b, nullptr) << name;
            EXPECT_EQ(b->isEnabled(), !fromLedger) << name;
        }
        for (const char *name : {"CMDEdit", "CMDExit"})
            EXPECT_TRUE(f->findChild<QPushButton *>(QString::fromLatin1(name))->isEnabled()) << name;
    }
}

TEST_P(PurchaseWindowTest, TheLastNumberOfASeriesIsSavedQuietlyAndTheNextAddSaysSo)
{
    tune({{"syisqtbal", "N"}}); // the return's stock is not what this is about
    for (const auto &[ftype, tc] : {std::pair{"PURC", "PU"}, std::pair{"PURCRETU", "PR"}}) {
        SCOPED_TRACE(tc);
        const QString code = QString::fromLatin1(tc);
        rows::bill(code + QStringLiteral("99998"), code).date(QDate::currentDate()).insert(conn());
        auto f = open(QString::fromLatin1(ftype));
        QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
        ASSERT_TRUE(f->isEntryMode());
        const QString last = code + QStringLiteral("99999");
        ASSERT_EQ(f->billNoBox()->text(), last);
        f->vendorBox()->setText("SUPP");
        f->accountBox()->setText("PURCH");
        keyLine(*f, 1, "A1", "1", "25");
        // No message is expected: the save tells nothing of the series.
        QTest::keyClick(f.get(), Qt::Key_F11);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_FALSE(f->isEntryMode());
        EXPECT_EQ(count("bill", QStringLiteral("billno = '%1' and tc = '%2'").arg(last, code)), 1);
        EXPECT_EQ(f->findChild<QLabel *>("LBLLASTBILL")->text(), QStringLiteral("Last BillNo ") + last);

        prompt.expectMessage(QStringLiteral("Bill No. ") + last +
                             QStringLiteral(" is saved. Sorry No unique Billno can be generated. Plase set "
                                            "the series"));
        QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(f->billNoBox()->text().isEmpty());
    }
}

DRAV_DB_TEST_KINDS(PurchaseWindowTest);
