#pragma once

#include "core/numbering/TxCode.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

struct LookupRequest;

// The text of the cancelled-bill label for the saved bill of that number and code: "This Bill is Cancelled"
// or a single blank; nothing when no such bill is saved (the label stays as it is).
std::optional<QString> cancelledBillLabel(const QString &billNo, TxCode tc);

// The party's kind: "I", "M" or "S" in any case (answered in capitals), or nothing (the form says
// kPartyTypeMessage). Importers and suppliers bring the excise details of the manufacturer.
std::optional<QString> partyTypeOf(const QString &typed);
inline bool partyTypeWantsExcise(const QString &type)
{
    return type == QLatin1String("I") || type == QLatin1String("S");
}
inline const QString kPartyTypeMessage =
    QStringLiteral("Party Type can be (I)mporter,(M)anufacturer,(S)upplier");

// Whether another bill of the party (any code, this bill's number left out) already carries the party's bill
// number. Only purchases and sale returns check.
bool partyBillNoInUse(TxCode tc, const QString &partyBillNo, const QString &partyCode, const QString &billNo);
inline const QString kPartyBillNoAsk =
    QStringLiteral("This Party Billno already in use, Do you want to enter this again ");

// The manufacturer's ledger ("Select Manufacture Code ").
LookupRequest manufacturerLookup(const QString &typed);
// The purchase bill a bill refers to: one line per item of every purchase ("Select Purchase Serial Number ").
LookupRequest purchaseSerialLookup(const QString &typed);
// The sales-tax categories ("Choose Sale Tax Type ").
LookupRequest taxCategoryLookup(const QString &typed);
// The forms a category accepts, in their order, blanks left out.
QStringList taxCategoryForms(const QString &category);
// The text of the macro of Ctrl and the key; nothing when there is none.
std::optional<QString> controlKeyMacro(QChar key);

// A bill head's formula for the code: the head master's row coded head and code ("STAX" on "PU": "STAXPU").
QString billHeadFormula(const QString &headCode, TxCode tc);

// The bill series of the code ("Bill Series") and the bills of the code ("Search form") for the bill number.
LookupRequest billSeriesLookup(TxCode tc);
LookupRequest billsOfCodeLookup(TxCode tc);

} // namespace drav
