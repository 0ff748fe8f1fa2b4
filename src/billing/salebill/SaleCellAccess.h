#pragma once

// What the sale grid's cell checks (ItemChecks, PriceChecks) share: the call's cells by column key, the item
// master's values, the plain numbers the grid shows, and the yes-or-no question a check stops to ask.
#include "billing/grid/BillLines.h"
#include "core/Outcome.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"

#include <optional>

namespace drav::salecells {

// Numbers as the grid shows them: the shortest plain text (12.5, 0).
inline QString numText(double v)
{
    if (v == 0) return QStringLiteral("0");
    return QString::number(v, 'g', 15);
}

inline QString cell(const CellCall &call, const QString &key)
{
    return call.bill.hasColumn(key) ? call.bill.text(call.row, key) : QString();
}

inline double cellNum(const CellCall &call, const QString &key)
{
    return toNumber(cell(call, key));
}

inline void setCell(CellCall &call, const QString &key, const QString &value)
{
    if (call.bill.hasColumn(key)) call.bill.setText(call.row, key, value);
}

inline bool isSale(const BillLines &bill)
{
    return bill.tc() == TxCode::Sale;
}

inline QString itemValue(const QString &code, const QString &column)
{
    return lookupValue(QStringLiteral("code"), code.trimmed(), QStringLiteral("item"), column);
}

// The answer to one of the check's yes-or-no questions; without one yet the question is left in the call's
// outcome for the form, and the check refuses until it runs again with the answer.
inline std::optional<bool> asked(CellCall &call, const QString &key, const QString &text,
                                 Answer defaultAnswer = Answer::Yes)
{
    const std::optional<bool> yes = answeredYes(call.answers, key);
    if (!yes)
        call.outcome.question = withDefault(defaultAnswer, {key, text, MsgButtons::YesNo, MsgIcon::None});
    return yes;
}

} // namespace drav::salecells
