#pragma once

#include <QString>

namespace drav {

// One field of a fixed-width printed layout (text bills, purchase orders) that formats its own value:
// width, alignment, number format, zero display, filler, and the printer's bold and underline codes.
// The graphical layouts read only its position and visibility.
struct SpaceSet {
    int length = 0; // print width in characters
    QString filler; // appended after the formatted value
    int height = 0; // kept for the layouts that set it; nothing reads it
    bool visible = false;
    QString value; // what to print
    bool bold = false;
    QString fieldType = QStringLiteral("C"); // "N": a number field
    bool asAmount = false;                   // a number field goes through the amount formatter
    QString key;                             // the key the printers know the field by ("amount"...)
    bool showZero = true;                    // a zero amount is printed, not left blank
    bool underline = false;
    int decimalPlaces = -1; // kept for the layouts that set it; nothing reads it
    float cellLeft = 0;     // graphical layouts
    float cellWidth = 0;    // graphical layouts
    QString secondLine;     // printed on the line below the field

    // The printable text of value. With underline the value is wrapped in the underline codes and kept
    // so (a second call wraps it again); the codes count toward the width, and a value too long for it is
    // cut inside them, never the codes themselves. An underlined amount is formatted inside its codes.
    // bold wraps a field that is not blank. asText prints a number left-aligned as it stands; forCaption
    // right-aligns a number column's caption without amount formatting.
    QString printedText(bool asText = false, bool forCaption = false);
    // The same for secondLine, without the caption rule; bold wraps it even when blank.
    QString printedSecondLine(bool asText = false);
};

} // namespace drav
