#pragma once

#include <QString>
#include <optional>

// Epson ESC/P codes of the text printers, and the heading lines that carry a format code in front.
namespace drav {

struct PrinterCodes {
    QString emphOn, emphOff;   // ESC E, ESC F
    QString boldOn, boldOff;   // ESC G, ESC H (double strike)
    QString condOn, condOff;   // SI, DC2
    QString wideOn, wideOff;   // SO, DC4
    QString wideOff2;          // DC4, the first code of bigOff
    QString ulOn, ulOff;       // ESC - "1", ESC - "0"
    QString cpi96;             // ESC M
    QString bigOn, bigOff;     // bold, emphasized, double height and width; and back
    QString largeOn, largeOff; // ESC E around the big codes
};

// The codes in use: empty until initPrinterCodes has run.
const PrinterCodes &printerCodes();
void initPrinterCodes();
// Empties the codes again (plain-text output).
void clearPrinterCodes();

// The code of a control word of a template ("SB", "EB", "EXSB", "EXEB", "COMPRESS", "ENLARGE", "NORMAL",
// "S_UL", "E_UL", "CANCELENLARGE", "CPI96", any case); empty for any other word.
QString getPrnCode(const QString &word);

// A heading line with its format code ("B", "E", "X", "L", "l", "b", "e", "x", "C", "$") turned into codes
// and centring within the report width ("syrepwdlndo", 75 unless set); any other line unchanged.
QString fmtPrintLine(const QString &line);
QString fmtPrintLine(const QString &line, int width);
// The report width from the settings.
int reportWidth();

// What a screen label shows for a heading line.
enum class LabelAlign { Unchanged, Left, Centre };
struct LabelStyle {
    QString caption;
    std::optional<bool> bold; // unset: left as it is
    LabelAlign align = LabelAlign::Unchanged;
    double pointSize = 0; // always from the base size, so formatting again does not grow the font
};
LabelStyle labelStyle(const QString &line, int width, double basePointSize);

} // namespace drav
