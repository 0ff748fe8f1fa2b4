#include "core/numbering/TxCode.h"
#include "core/settings/DefaultData.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace drav;

namespace {

// Every code the program acts on has one stored text, which reads back as the same code whatever its case
// or blanks; the texts the default transaction-code table writes read back as the codes of those names.
TEST(TxCodes, EachCodeHasOneStoredTextThatReadsBack)
{
    QSet<QString> texts;
    for (int i = 0; i <= int(TxCode::StockAdjustment); ++i) {
        const auto code = TxCode(i);
        const QString text = txCodeText(code);
        ASSERT_EQ(text.size(), 2) << i;
        EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        texts.insert(text);
        EXPECT_EQ(txCodeFrom(text), code) << text.toStdString();
        EXPECT_EQ(txCodeFrom(QLatin1Char(' ') + text.toLower() + QLatin1Char(' ')), code);
    }
    EXPECT_FALSE(txCodeFrom(QStringLiteral("ZZ")).has_value());
    EXPECT_FALSE(txCodeFrom(QString()).has_value());

    const struct {
        const char *name;
        TxCode code;
    } named[] = {{"SALE", TxCode::Sale},
                 {"PURCHASE", TxCode::Purchase},
                 {"SALE RETURN", TxCode::SaleReturn},
                 {"SALE REFUND", TxCode::SaleRefund},
                 {"PURCHASE RETURN", TxCode::PurchaseReturn},
                 {"JOURNAL VOUCHER", TxCode::Journal},
                 {"ITEM OPENING", TxCode::ItemOpening},
                 {"CASH RECIPT", TxCode::CashReceipt},
                 {"FACTORY ISSUE", TxCode::FactoryIssue},
                 {"FACTORY RECIPT", TxCode::FactoryReceipt},
                 {"ISSUE ASSEMBLY", TxCode::IssueAssembly}};
    for (const DefaultTable &t : defaultData()) {
        if (t.table != QLatin1String("tcmaster")) continue;
        int found = 0;
        for (const DefaultRow &row : t.rows) {
            QString code, name;
            for (const auto &[column, value] : row)
                (column == QLatin1String("code") ? code : name) = value.toString();
            for (const auto &n : named)
                if (name == QLatin1String(n.name)) {
                    EXPECT_EQ(txCodeFrom(code), n.code) << n.name;
                    ++found;
                }
        }
        EXPECT_EQ(found, int(std::size(named)));
    }
}

// txCodeOf and isTxCode compare the text exactly as stored: blanks or small letters name no code, where
// txCodeFrom reads them.
TEST(TxCodes, AStoredTextNamesACodeOnlyExactly)
{
    const auto cashOrBank = {TxCode::CashReceipt, TxCode::CashPayment, TxCode::BankReceipt,
                             TxCode::BankPayment};
    const struct {
        const char *text;
        bool named;
    } cases[] = {{"CR", true}, {"BP", true}, {" BP", false}, {"cp", false}, {"JV", false},
                 {"", false},  {"C", false}, {"CRX", false}, {"ZZ", false}};
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(isTxCode(text, cashOrBank), c.named) << c.text;
        EXPECT_EQ(txCodeOf(text).has_value(), c.named || text == QLatin1String("JV")) << c.text;
    }
    EXPECT_EQ(txCodeFrom(QStringLiteral(" cp ")), TxCode::CashPayment);
    EXPECT_FALSE(isTxCode(QStringLiteral("SA"), {}));
}

} // namespace
