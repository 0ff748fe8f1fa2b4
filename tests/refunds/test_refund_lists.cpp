#include "RefundFixture.h"

#include "billing/refunds/RefundLists.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

class RefundLists : public RefundTest {};

const QString kA1 = QStringLiteral("A1");
const QString kB1 = QStringLiteral("B1");

} // namespace

// Back and Next step through the window's own refunds in number order: a counter refund's window never
// shows an indoor patient's, and with nothing shown Next gives the first and Back the last.
TEST_P(RefundLists, BackAndNextStayWithTheWindowsRefunds)
{
    sell(QStringLiteral("S1"), {{kA1, kB1, 10, 10}});
    for (const char *no : {"R1", "R3"}) {
        RefundDraft r = refundOf(QStringLiteral("S1"), {1});
        r.billNo = QString::fromLatin1(no);
        ASSERT_TRUE(saveRefundShown(r).saved) << no;
    }
    struct Case {
        const char *shown;
        bool forward;
        const char *found;
    };
    for (const Case &c : {Case{"", true, "R1"}, Case{"", false, "R3"}, Case{"R1", true, "R3"},
                          Case{"R3", true, ""}, Case{"R3", false, "R1"}, Case{" R1 ", false, ""}})
        EXPECT_EQ(adjacentRefundNo(RefundKind::Sale, false, QString::fromLatin1(c.shown), c.forward, &conn()),
                  QString::fromLatin1(c.found))
            << c.shown << c.forward;
    EXPECT_EQ(adjacentRefundNo(RefundKind::Ipd, false, {}, true, &conn()), QString());
    EXPECT_EQ(adjacentRefundNo(RefundKind::Sale, true, {}, true, &conn()), QString());
}

// A category's forms are offered without its blank ones; no category offers none.
TEST_P(RefundLists, TaxFormsLeaveBlanksOut)
{
    rows::of(QStringLiteral("stax"))
        .set(QStringLiteral("code"), QStringLiteral("CST2"))
        .name(QStringLiteral("Central 2"))
        .set(QStringLiteral("form1"), QStringLiteral("C"))
        .set(QStringLiteral("form3"), QStringLiteral(" F "))
        .insert(conn());
    EXPECT_EQ(refundTaxForms(QStringLiteral("CST2"), &conn()),
              (QStringList{QStringLiteral("C"), QStringLiteral("F")}));
    EXPECT_TRUE(refundTaxForms(QString(), &conn()).isEmpty());
    EXPECT_TRUE(refundTaxForms(QStringLiteral("NONE"), &conn()).isEmpty());
}

DRAV_DB_TEST_KINDS(RefundLists);
