/*
 * Supplies the control codes for text printers and turns heading lines with a leading format code
 * into printer text or a label style. The codes live in one shared set that initPrinterCodes fills
 * and clearPrinterCodes empties; getPrnCode and fmtPrintLine read it at each call. With the set
 * empty, headings are still cut and centred but carry no codes. labelStyle does not use the set.
 */
#include "core/format/PrintCodes.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/settings/TypedSettings.h"

namespace drav {

namespace {

PrinterCodes g_codes;

// Makes one character per code. A 0 becomes a real character in the text, as in bigOff, so such
// strings must be handled by length and not as zero-ended text.
QString bytes(std::initializer_list<int> codes)
{
    QString s;
    for (int c : codes)
        s += QChar(c);
    return s;
}

// w / 2 with a half going to the even neighbour (75 gives 38, 73 gives 36).
int halfEven(int w)
{
    const int q = w / 2;
    if (w % 2 == 0) return q;
    return q % 2 == 0 ? q : q + 1;
}

} // namespace

// The reference stays bound to the shared set, so a caller that holds it sees later filling and
// emptying.
const PrinterCodes &printerCodes()
{
    return g_codes;
}

void initPrinterCodes()
{
    PrinterCodes &c = g_codes;
    c.emphOn = bytes({27, 69});
    c.emphOff = bytes({27, 70});
    c.boldOn = bytes({27, 71});
    c.boldOff = bytes({27, 72});
    c.condOn = bytes({15});
    c.condOff = bytes({18});
    c.wideOn = bytes({14});
    c.wideOff = bytes({20});
    c.wideOff2 = bytes({20});
    c.ulOn = bytes({27, 45, 49});
    c.ulOff = bytes({27, 45, 48});
    c.cpi96 = bytes({27, 77});
    c.bigOn = bytes({27, 71, 27, 69, 27, 119, 1, 14});
    // Built from wideOff2, and the large codes from the big ones, so these assignments must keep
    // their order.
    c.bigOff = c.wideOff2 + bytes({27, 70, 27, 119, 0, 27, 72});
    c.largeOn = bytes({27, 69}) + c.bigOn;
    c.largeOff = c.bigOff + bytes({27, 70});
}

void clearPrinterCodes()
{
    g_codes = PrinterCodes{};
}

// An unknown word and a known one before initPrinterCodes both give an empty text. NORMAL ends
// COMPRESS only; CANCELENLARGE ends ENLARGE.
QString getPrnCode(const QString &word)
{
    const PrinterCodes &c = g_codes;
    const QString w = word.toUpper();
    if (w == QLatin1String("SB")) return c.boldOn;
    if (w == QLatin1String("EB")) return c.boldOff;
    if (w == QLatin1String("EXSB")) return c.emphOn;
    if (w == QLatin1String("EXEB")) return c.emphOff;
    if (w == QLatin1String("COMPRESS")) return c.condOn;
    if (w == QLatin1String("ENLARGE")) return c.wideOn;
    if (w == QLatin1String("NORMAL")) return c.condOff;
    if (w == QLatin1String("S_UL")) return c.ulOn;
    if (w == QLatin1String("E_UL")) return c.ulOff;
    if (w == QLatin1String("CANCELENLARGE")) return c.wideOff;
    if (w == QLatin1String("CPI96")) return c.cpi96;
    return {};
}

// Unset, zero and negative settings give 75; a fraction is cut off.
int reportWidth()
{
    const int w = int(toNumber(settingText(QStringLiteral("syrepwdlndo"))));
    return w > 0 ? w : 75;
}

QString fmtPrintLine(const QString &line)
{
    return fmtPrintLine(line, reportWidth());
}

// The first character alone decides, so ordinary text must not start with one of the code letters.
// Text beyond the width is cut.
QString fmtPrintLine(const QString &line, int w)
{
    if (line.isEmpty()) return line;
    const PrinterCodes &c = g_codes;
    // Double-width characters take two columns each, so those lines hold half as many: 38 for a
    // width of 75.
    const int half = halfEven(w);
    auto part = [&](int k) { return line.mid(1, k); };
    switch (line.at(0).unicode()) {
    case 'B':
        return c.boldOn + alignCentre(part(w).trimmed(), w) + c.boldOff;
    case 'E':
        return c.wideOn + c.boldOn + alignCentre(part(half).trimmed(), half) + c.boldOff + c.wideOff;
    case 'X':
        return c.bigOn + alignCentre(part(half).trimmed(), half) + c.bigOff;
    case 'L':
        return c.largeOn + alignCentre(part(half).trimmed(), half) + c.largeOff;
    case 'l':
        return c.largeOn + part(half) + c.largeOff;
    case 'b':
        return c.boldOn + part(w) + c.boldOff;
    case 'e':
        return c.wideOn + rtrim(part(half)) + c.wideOff;
    // Measured from w - 1, so a width of 75 gives 37 characters here and not 38.
    case 'x':
        return c.bigOn + part(halfEven(w - 1)) + c.bigOff;
    case 'C':
    case '$':
        return alignCentre(part(w).trimmed(), w);
    default:
        return line;
    }
}

LabelStyle labelStyle(const QString &line, int width, double basePointSize)
{
    LabelStyle s;
    s.pointSize = basePointSize;
    // Drops the code and cuts to the width; the default case below puts the whole line back.
    s.caption = line.mid(1, width);
    const QChar code = line.isEmpty() ? QChar() : line.at(0);
    switch (code.unicode()) {
    case 'E':
        // Larger type, then on into the next case for bold and centring.
        s.pointSize = basePointSize + 5;
        [[fallthrough]];
    case 'B':
    case 'X':
        s.bold = true;
        s.align = LabelAlign::Centre;
        break;
    case 'L':
    case 'C':
        s.align = LabelAlign::Centre;
        break;
    case 'l':
    case 'S':
    case 's':
    case '$':
        s.align = LabelAlign::Left;
        break;
    // The alignment stays Unchanged here, just as the cases without bold leave that unset, so the
    // label keeps its own.
    case 'b':
    case 'e':
    case 'x':
        s.bold = true;
        break;
    default:
        s.caption = line;
        s.align = LabelAlign::Left;
    }
    return s;
}

} // namespace drav
