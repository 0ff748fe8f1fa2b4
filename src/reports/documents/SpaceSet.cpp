/*
 * Fits a field's value into its printed width, aligned as text, number or amount, with optional
 * underline and bold codes. Underlining is applied first, fitting then works around the codes, and
 * the filler and bold come last, outside the width.
 */
#include "reports/documents/SpaceSet.h"

#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/format/PrintCodes.h"

#include <algorithm>

namespace drav {

namespace {

enum class Align { Left, Right, Amount };

QString underlined(const QString &value)
{
    return printerCodes().ulOn + value.trimmed() + printerCodes().ulOff;
}

QString plainFit(const QString &text, Align align, int width, bool showZero)
{
    switch (align) {
    case Align::Left:
        return alignLeft(text, width);
    case Align::Right:
        return alignRight(text, width);
    case Align::Amount:
        break;
    }
    AmountFormat f;
    f.kind = AmtStandard;
    f.showZero = showZero;
    f.width = width;
    return fmtAmount(text, f);
}

// A value and the underline codes wrapped around it (once per underlining call).
struct Wrapped {
    QString pre, inner, post;
};

Wrapped peel(const QString &text)
{
    const QString &on = printerCodes().ulOn;
    const QString &off = printerCodes().ulOff;
    Wrapped w{{}, text, {}};
    // Empty codes would match any text without shortening it, and the loop would never end.
    if (on.isEmpty() || off.isEmpty()) return w;
    // The size test keeps the two codes from overlapping when both match the same characters.
    while (w.inner.size() >= on.size() + off.size() && w.inner.startsWith(on) && w.inner.endsWith(off)) {
        w.pre += on;
        w.post += off;
        w.inner = w.inner.mid(on.size()).chopped(off.size());
    }
    return w;
}

// The text in `width` characters. Underline codes are kept whole: a cut code would leave the printer
// underlining the rest of the page, and an amount is read from the value inside them.
QString fit(const QString &text, Align align, int width, bool showZero)
{
    const Wrapped w = peel(text);
    if (w.pre.isEmpty() || width <= 0) return plainFit(text, align, width, showZero);
    // An amount's codes take up part of the width: with width 12 and codes of one character each,
    // 10 remain for the figures.
    const int room = width - int(w.pre.size() + w.post.size());
    if (align == Align::Amount) {
        if (room <= 0) return w.pre + w.post;
        const QString f = plainFit(w.inner, align, room, showZero);
        // Leading blanks are moved in front of the code, so the line runs under the figures only.
        const qsizetype lead =
            std::find_if(f.begin(), f.end(), [](QChar c) { return c != QLatin1Char(' '); }) - f.begin();
        return f.left(lead) + w.pre + f.mid(lead) + w.post;
    }
    if (text.size() <= width) return plainFit(text, align, width, showZero);
    // Codes wider than the field make room negative; it counts as 0 and the codes are still
    // written whole.
    return w.pre + w.inner.left(std::max(0, room)) + w.post;
}

QString emboldened(const QString &text)
{
    return printerCodes().boldOn + text + printerCodes().boldOff;
}

} // namespace

QString SpaceSet::printedText(bool asText, bool forCaption)
{
    // The codes are stored back into value, so a second call adds another layer, which peel also
    // takes off.
    if (underline) value = underlined(value);
    Align align = Align::Right;
    if (fieldType != QLatin1String("N") || (!forCaption && asText))
        align = Align::Left;
    else if (!forCaption && asAmount)
        align = Align::Amount;
    const QString text = fit(value, align, length, showZero) + filler;
    // A blank result gets no bold codes; the second line below gets them even when blank.
    return bold && !text.trimmed().isEmpty() ? emboldened(text) : text;
}

QString SpaceSet::printedSecondLine(bool asText)
{
    if (underline) secondLine = underlined(secondLine);
    Align align = Align::Right;
    if (fieldType != QLatin1String("N") || asText)
        align = Align::Left;
    else if (asAmount)
        align = Align::Amount;
    const QString text = fit(secondLine, align, length, showZero) + filler;
    return bold ? emboldened(text) : text;
}

} // namespace drav
