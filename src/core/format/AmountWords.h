#pragma once

#include <QString>

// Amounts said in English words, grouped the Indian way (Crore, Lakh) or the international way (Million).
namespace drav {

struct WordsResult {
    QString words;
    bool indian = true; // which grouping was used ("sycurrcomm")
    QString subUnit;    // the sub-unit name settled for the fractional part (the name given when none)
};

// The amount in words; a negative amount gets "Neg. " in front. The fractional part is said as hundredths
// with the sub-unit name: with givenName the name given (trimmed, "in Decimal" when blank), otherwise the
// setting "sycurrcent" when set, else the name given.
WordsResult amtInWordsEx(double amount, const QString &subUnit, bool givenName = false);
inline QString amtInWords(double amount, const QString &subUnit = QStringLiteral("Paise"),
                          bool givenName = false)
{
    return amtInWordsEx(amount, subUnit, givenName).words;
}
// The words of an amount that a print states beside its figure: said from the figure's own digits
// (fmtAmount's, rounded to the paisa), so the two never differ at any size. amtInWords itself keeps cutting
// further decimals off, for callers that pass them.
QString printedAmountInWords(double amount, const QString &subUnit = QStringLiteral("Paise"));
// The words with the sub-unit name and the grouping chosen by the caller.
QString sayAmount(double amount, const QString &subUnitName, bool indian);

// The currency name ("sycurrsname") and one blank; three blanks when it is not set.
QString getCurrName();
// The currency symbol ("sycurrsymb"), trimmed.
QString getCurrSymbol();

} // namespace drav
