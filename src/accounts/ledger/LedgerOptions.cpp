/*
 * Reads the ledger's print and view options from the stored settings, lists the controls that edit
 * such settings, and saves the edits behind a rights check. Loading fills a fresh options object
 * on each call, so a change shows only after loading again. A setting named both in the loader and
 * in the field list is tied only by its code text, so a renamed code has to change in both places.
 */
#include "accounts/ledger/LedgerOptions.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/rights/Rights.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/TypedSettings.h"

namespace drav {

LedgerOptions loadLedgerOptions(int previousPrintType)
{
    LedgerOptions o;
    o.allDetails = ledgerAllDetails();
    // Compared as a number before the cast to int, so a stored 1.5 is not cut down to 1: it
    // matches neither type and the caller's previous type stays.
    const double type = toNumber(settingText(QStringLiteral("sylmprinty")));
    o.printType = (type == 1 || type == 2) ? int(type) : previousPrintType;
    o.saleDetails = settingOn(QStringLiteral("sylmprsale"));
    o.narration = settingOn(QStringLiteral("sylmnarr"));
    o.counterAccount = settingOn(QStringLiteral("sylmprnarr2"));
    o.secondQty = secondBalanceShown();
    o.secondQtyCaption = secondBalanceCaption();
    o.chequeDetails = settingOn(QStringLiteral("sylmpchqdet"));
    o.itemGroups = settingOn(QStringLiteral("Slmitmgpnm"));
    o.transport = settingOn(QStringLiteral("Slmtrnsprt"));
    o.amountPerItem = settingOn(QStringLiteral("Slmamtpitm"));
    return o;
}

const QList<LedgerSettingField> &ledgerSettingFields()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the order of the fields is fixed.
    static const QList<LedgerSettingField> fields = [] {
        QList<LedgerSettingField> f;
        // The number is part of the setting code: i = 3 gives code sylmhd3 with caption Head3, a
        // text box on tab 0.
        for (int i = 1; i <= 8; ++i)
            f << LedgerSettingField{QStringLiteral("sylmhd%1").arg(i), QStringLiteral("Head%1").arg(i), false,
                                    0};
        for (int i = 1; i <= 5; ++i)
            f << LedgerSettingField{QStringLiteral("sylmft%1").arg(i), QStringLiteral("Footer%1").arg(i),
                                    false, 1};
        // The last two values of each field are the check box flag and the tab; the print type is
        // a text box, so what is typed there needs the check made on saving.
        f << LedgerSettingField{QStringLiteral("sylmprinty"), QStringLiteral("Show printing style as "),
                                false, 2}
          << LedgerSettingField{QStringLiteral("sylmprsale"), QStringLiteral("Show sale details with ledger"),
                                true, 2}
          << LedgerSettingField{QStringLiteral("sylmprnarr2"),
                                QStringLiteral("Show second acct. in printing"), true, 2}
          << LedgerSettingField{QStringLiteral("sylmnarr"), QStringLiteral("Show narration"), true, 2}
          << LedgerSettingField{QStringLiteral("sylmpchqdet"),
                                QStringLiteral("Show Cheque Details with Ledger"), true, 2}
          << LedgerSettingField{QStringLiteral("sylmpralldt"), QStringLiteral("Show Extra  Details"), true, 2}
          << LedgerSettingField{QStringLiteral("Sylmshchq"),
                                QStringLiteral("Show Cheque No. in Bank Receipt for Bank Ledger"), true, 2}
          << LedgerSettingField{QStringLiteral("SYLMCACODE"),
                                QStringLiteral("Fill Second Account By Default"), true, 2}
          << LedgerSettingField{QStringLiteral("Slmitmgpnm"),
                                QStringLiteral("Show item Group Name in Ledger"), true, 2}
          << LedgerSettingField{QStringLiteral("Slmtrnsprt"),
                                QStringLiteral("Show Transporter Details in Ledger"), true, 2}
          << LedgerSettingField{QStringLiteral("Slmamtpitm"),
                                QStringLiteral("Show Amount per item in Ledger"), true, 2}
          << LedgerSettingField{QStringLiteral("sylmcaphead"), QStringLiteral("Show caption of Report as"),
                                false, 2};
        return f;
    }();
    return fields;
}

bool isValidPrintType(const QString &text)
{
    // Compares text, not a number, so "1.0", " 1" and an empty text are refused.
    return text == QLatin1String("1") || text == QLatin1String("2");
}

bool mayChangeLedgerSettings(Connection *conn)
{
    // Managers are let through before the menu right is looked up, so for them no connection is
    // asked for.
    if (isManager(app().userLevel)) return true;
    return mayUseMenuItem(connOrMain(conn), app().userName, app().userLevel,
                          QStringLiteral("mnuledgertuning"));
}

void saveLedgerSettings(const QList<TunEdit> &edits, Connection *conn)
{
    if (!mayChangeLedgerSettings(conn)) throw AppError(ErrGeneral, menuRightRefusal());
    // All edits are checked before the first is saved, so one bad print type keeps back the whole
    // list. The code is matched in any case, and a list without a print type passes.
    for (const TunEdit &e : edits)
        if (e.code.compare(QLatin1String("sylmprinty"), Qt::CaseInsensitive) == 0 &&
            !isValidPrintType(e.value))
            throw AppError(ErrGeneral,
                           QStringLiteral("Type 1 for format with balance,type 2 for without balance "));
    saveTunEdits(edits, conn);
}

} // namespace drav
