#include "SettingsFixture.h"

#include "accounts/ledger/LedgerOptions.h"
#include "billing/salebill/SaleBillModel.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/format/AmountWords.h"
#include "core/numbering/VoucherCode.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunCatalogue.h"
#include "core/settings/TunRegistration.h"
#include "core/settings/TypedSettings.h"
#include "purchase/bills/PurchaseHeader.h"
#include "reports/bills/BillLayoutStore.h"
#include "reports/printing/PrinterService.h"
#include "reports/stock/StockReports.h"

#include <functional>
#include <vector>

using namespace drav;
using namespace drav::test;

namespace {

struct FlagReader {
    const char *code;
    std::function<bool()> read;
};

std::function<bool()> flag(const char *code)
{
    return [code] { return settingOn(QLatin1String(code)); };
}

// The settings that some readers took as on only when they read "Y" (trimmed or not, any case or not),
// with the reader each is read through now.
const std::vector<FlagReader> &formerlyStrictFlags()
{
    static const std::vector<FlagReader> readers = {
        {"sysmultsel", multipleBatchSelection},
        {"syimmnrate", minimumRateAsked},
        {"sylinkzu", hospitalLinkOn},
        {"sylmcrvch", askBillVoucher},
        {"syimbalfl2", secondBalanceShown},
        {"syimbalfl3", thirdBalanceShown},
        {"syisrndst", roundSaleTax},
        {"syisrgamt", roundSaleGross},
        {"syisdiscper", saleDiscountPercent},
        {"sysalshwBal", patientBalanceShown},
        {"syimsapuac", itemWiseBillAccounts},
        {"sybilltype", billTypeSaved},
        {"dntshgrpws", groupWiseItemsHidden},
        {"sylmexcise", exciseDetails},
        {"Sylmsubparty", subPartyAsked},
        {"sylkallprev", allPreviousLocked},
        {"sylmpralldt", ledgerAllDetails},
        {"syvpinarr", voucherLineNarration},
        {"syvpreset", dailyVoucherReset},
        {"syshwitmp", itemExpiryPopUp},
        {"sysnegqtya", flag("sysnegqtya")},
        {"syislall", flag("syislall")},
        {"syseditdate", flag("syseditdate")},
        {"syisfocar", flag("syisfocar")},
        {"syvpseprec", flag("syvpseprec")},
        {"sylmadjst", flag("sylmadjst")},
        {"sylmareart", flag("sylmareart")},
        {"sylmaskcatg", flag("sylmaskcatg")},
        {"sylmcst", flag("sylmcst")},
        {"sygmbar", flag("sygmbar")},
        {"syiprgamt", flag("syiprgamt")},
        {"syipstaxreq", flag("syipstaxreq")},
        {"SYISWARRTY", flag("SYISWARRTY")},
        {"syisaskchl", flag("syisaskchl")},
    };
    return readers;
}

} // namespace

class TypedSettings : public SettingsDbTest {
protected:
    // Stores the value in the code's row, writing the row first for a code the catalogue does not
    // register, and reloads the cache.
    void store(const QString &code, const QString &value)
    {
        if (!chkTunCode(code)) {
            conn().run(QStringLiteral("insert into systun (code, descr, value) values (?, ?, ?)"),
                       {code, code, value});
            reloadTunVars(&conn());
            return;
        }
        setSettingValue(code, value, &conn());
    }
};

TEST_P(TypedSettings, FormerlyStrictFlagsTakeEveryYesAndNothingElse)
{
    registerAndLoad();
    struct Stored {
        const char *value;
        bool on;
    };
    const Stored values[] = {{"True", true},   {"true", true}, {"Y", true},    {"y", true},
                             {" Y ", true},    {"TRUE", true}, {"N", false},   {"", false},
                             {"False", false}, {"n", false},   {"Yes", false}, {"1", false}};
    for (const FlagReader &r : formerlyStrictFlags()) {
        for (const Stored &v : values) {
            store(QLatin1String(r.code), QLatin1String(v.value));
            EXPECT_EQ(r.read(), v.on) << r.code << " stored as '" << v.value << "'";
        }
    }
}

// What a code reads before the catalogue is registered is what it reads after: one default, the row's.
TEST_P(TypedSettings, EveryCatalogueCodeReadsTheSameBeforeAndAfterRegistration)
{
    QMap<QString, QString> before;
    for (const TunCatalogueList &list : tunCatalogue()) {
        for (const QString &record : list.records()) {
            const QString code = parseTunRecord(record).code;
            if (isSecretSetting(code) || before.contains(code.toLower())) continue;
            before.insert(code.toLower(), settingText(code));
        }
    }
    ASSERT_GT(before.size(), 300);
    registerAndLoad();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(settingText(it.key()), it.value()) << it.key().toStdString();
}

// The codes whose readers named other defaults than the catalogue: each now reads the catalogue's, and a
// code the catalogue never registers keeps the default its reading always had.
TEST_P(TypedSettings, CodesOnceReadWithOtherDefaultsReadTheCatalogues)
{
    struct FlagDefault {
        const char *code;
        std::function<bool()> read;
        bool on;
    };
    const std::vector<FlagDefault> flags = {
        {"syispaymd", askPaymentMode, true},         // the IPD form and the text bills read "N"
        {"syisalchcr", cashCreditChangeable, false}, // the IPD form read "Y"
        {"syUseMYExp", monthYearExpiry, true},       // several forms read an empty text
        {"syvpinarr", voucherLineNarration, true},   // the journal voucher read "N"
        {"syvpreset", dailyVoucherReset, true},      // the voucher numbers read an empty text
        {"syisPack", salePackingShown, true},        // the purchase checks read "N"
        {"syisMRP", saleMrpShown, true},             // the purchase checks read "N"
        {"sydylimit", flag("sydylimit"), false},     // the hospital rates read "Y"
        {"syipdravtax", flag("syipdravtax"), false}, // the purchase read "Y"
        {"Slmamtpitm", flag("Slmamtpitm"), false},   // the ledger options read "Y"
        {"sysReqTime", flag("sysReqTime"), true},    // the page bill read "N"
        {"sylmcst", flag("sylmcst"), true},          // the ledger master read an empty text
        {"syipstaxreq", flag("syipstaxreq"), true},  // the purchase read "N"
        {"syisntcatat", flag("syisntcatat"), true},  // never registered: always read "Y"
        {"syslinkorvik", accountingLinkOn, false},   // never registered
    };
    struct TextDefault {
        const char *code;
        std::function<QString()> read;
        const char *value;
    };
    const std::vector<TextDefault> texts = {
        {"syisbilltype", saleBillFormat, "S"},        // the settings screen read an empty text
        {"syipublfmt", purchaseBillFormat, "D"},      // the settings screen read an empty text
        {"syisbunit", saleBillUnits, "2"},            // the stock reports read an empty text
        {"syimdecimal", quantityDecimals, "0"},       // three reports read "3"
        {"syimdecqty2", secondQuantityDecimals, "0"}, // two reports read "3"
        {"syiscodefl1", batchCaption, " "},           // the registers read "Batch" and "Batch No"
        {"syimblfl2ca", secondBalanceCaption, " "},   // the registers read "Qty2"
        {"syipdef", [] { return settingText(QStringLiteral("syipdef")); }, "PURC"}, // never registered
        // The purchase return's account read an empty text.
        {"syprdef", [] { return defaultPurchaseAccount(PurchaseKind::PurchaseReturn); }, "PURCRETU"},
        // The page settings read an empty text for the margins and the firm's name.
        {"syleft", [] { return QString::number(pageSettings().left); }, "1"},
        {"syhead1", [] { return pageSettings().headLines[0]; }, "Dravolin Pharmacy"},
        {"sylmprinty", [] { return QString::number(loadLedgerOptions(2).printType); }, "1"}, // an empty text
        {"Syimblfl1ca", [] { return stockUnitSettings().unitCaption1; }, "Qty"},             // an empty text
        {"sycurrsymb", getCurrSymbol, "Rs."},                                                // an empty text
        {"sycurrcent", [] { return amtInWordsEx(1.5, QStringLiteral("Cents")).subUnit; }, "Paise"},
        // The chemist shop's window read "N" for the payment mode and an empty text for the receipts.
        {"syispaymd, sysrectype, syrcpt",
         [] {
             QStringList v;
             for (const ShopSetting &s : loadShopSettings())
                 if (s.code == "syispaymd" || s.code == "sysrectype" || s.code == "syrcpt") v << s.value;
             return v.join(QLatin1Char(','));
         },
         "Y,S,W"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        const char *when = pass == 0 ? "before registration" : "after registration";
        for (const FlagDefault &f : flags)
            EXPECT_EQ(f.read(), f.on) << f.code << " " << when;
        for (const TextDefault &t : texts)
            EXPECT_EQ(t.read(), QLatin1String(t.value)) << t.code << " " << when;
        registerAndLoad();
    }
}

// A reader of another database's settings takes that database's row, or the catalogue's default when it
// has none, whatever the cache holds.
TEST_P(TypedSettings, ReadersOfAConnectionTakeItsRowOrTheCatalogue)
{
    app().tun.put({QStringLiteral("syisMRP"), {}, QStringLiteral("N")});
    app().tun.put({QStringLiteral("syimbalfl2"), {}, QStringLiteral("Y")});
    EXPECT_TRUE(settingOnFrom(conn(), QStringLiteral("syisMRP")));
    EXPECT_FALSE(settingOnFrom(conn(), QStringLiteral("syimbalfl2")));
    EXPECT_EQ(settingTextFrom(conn(), QStringLiteral("syisbilltype")), "S");
    expectQuiet(registerSettings(&conn()));
    conn().run(QStringLiteral("update systun set value = ? where code = ?"),
               {QStringLiteral("true"), QStringLiteral("syimbalfl2")});
    EXPECT_TRUE(settingOnFrom(conn(), QStringLiteral("syimbalfl2")));
}

// One save reads the settings table once: a scope opened inside another on the same connection (the
// save's checks and its writing inside the form's save) reads what the outer scope read, while another PC
// changes a setting meanwhile; a scope on another connection, and the next save, read the table as it is.
TEST_P(TypedSettings, NestedScopesOfOneSaveReadTheTableOnce)
{
    expectQuiet(registerSettings(&conn()));
    const QString code = QStringLiteral("syimbalfl2");
    const auto store = [&code](Connection &c, const char *value) {
        c.run(QStringLiteral("update systun set value = ? where code = ?"),
              {QString::fromLatin1(value), code});
    };
    store(conn(), "Y");
    auto otherPc = openSecond();
    {
        const SettingsAtSave save(conn());
        EXPECT_EQ(settingText(code), "Y");
        store(*otherPc, "N");
        {
            const SettingsAtSave checks(conn());
            EXPECT_EQ(settingText(code), "Y");
            {
                const SettingsAtSave writing(conn());
                EXPECT_EQ(settingText(code), "Y");
            }
            {
                const SettingsAtSave elsewhere(*otherPc);
                EXPECT_EQ(settingText(code), "N");
            }
            EXPECT_EQ(settingText(code), "Y");
        }
    }
    const SettingsAtSave next(conn());
    EXPECT_EQ(settingText(code), "N");
}

// Through the program's own readers: a sale return grid's second balance column, its tax round-off and the
// daily voucher number follow a setting stored as "True" as they follow "Y".
TEST_P(TypedSettings, StoredTrueTurnsOnWhatYTurnsOn)
{
    registerAndLoad();
    for (const char *value : {"Y", "True", "true", "N", "False"}) {
        const bool on = isYes(QLatin1String(value));
        for (const char *code : {"syimbalfl2", "syisrndst", "syvpreset"})
            store(QLatin1String(code), QLatin1String(value));
        const BillGridColumns cols = buildSaleColumns(SaleMode::SaleReturn, QSize(1024, 768), &conn());
        EXPECT_EQ(cols.find(QStringLiteral("qty2")) != nullptr, on) << value;
        EXPECT_EQ(readSaleBillSwitches(SaleMode::Sale, false, &conn()).roundTax, on) << value;
        const QString code = newVoucherCode(TxCode::Journal, QDate(2026, 3, 7), &conn(), false).code;
        // A daily code carries the year's last digit, the month's letter and the day: "JV6C7001".
        EXPECT_EQ(code.startsWith(QStringLiteral("JV6C7")), on) << value << " " << code.toStdString();
    }
}

DRAV_DB_TEST_KINDS(TypedSettings);
