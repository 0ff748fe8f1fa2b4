#pragma once

#include <QString>
#include <array>

namespace drav {

// The page of a payment's receipt: the "REC" row of `Drav_Receiptsettings` and the printing style
// `sysrectype`. The rich head and foot serve the page receipt, the side lines the text receipt; the margins
// are inches on the page and whole lines or characters on the text receipt.
struct ReceiptSettings {
    bool windows = true; // "sysrectype" W; otherwise the text receipt
    QString head, foot;  // rich text as the editor keeps it
    double headerHeight = 0, footerHeight = 0;
    double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
    double pageLength = 0, pageWidth = 0;
    std::array<QString, 4> sideHeads{}, sideFoots{};

    // Every field, so a field added later is compared too.
    bool operator==(const ReceiptSettings &) const = default;
};

// The stored settings; without the row, empty values and the stored style.
ReceiptSettings loadReceiptSettings();
// Writes the row (inserted the first time) and the style in one transaction; the very next receipt prints
// with them.
void saveReceiptSettings(const ReceiptSettings &settings);

} // namespace drav
