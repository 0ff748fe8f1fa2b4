/*
 * Lays out the symbol buttons from one table and reports a click as symbolChosen() with the
 * entry's index. That index, not the position on the palette, names a symbol throughout: in the
 * signal, the object names, button() and symbol().
 */
#include "ui/richtext/SpecialCharPalette.h"

#include "core/rtf/SymbolFonts.h"

#include <QPushButton>

namespace drav {

namespace {

struct PaletteEntry {
    // Must be unique and from 0 to 30, as it is the place of the button in m_buttons.
    int index;
    int code;         // Windows-1252 code in the named font
    const char *font; // the font that code was drawn in
};

// In palette order: row by row, three to a row.
constexpr PaletteEntry entries[SpecialCharPalette::buttonCount] = {
    {0, 0xA9, "Arial"},      {1, 0xAE, "Arial"},      {20, 0xFB, "Wingdings"}, {3, 0xB5, "Arial"},
    {4, 0xD4, "Arial"},      {5, 0x86, "Arial"},      {6, 0xF3, "Arial"},      {23, 0xA6, "Arial"},
    {8, 0xAF, "Arial"},      {9, 0xB1, "Arial"},      {10, 0x99, "Arial"},     {11, 0xD6, "Arial"},
    {12, 0xE8, "Webdings"},  {13, 0xD7, "Wingdings"}, {14, 0xD8, "Wingdings"}, {15, 0xD9, "Wingdings"},
    {16, 0xDA, "Wingdings"}, {17, 0xFD, "Wingdings"}, {18, 0xFE, "Wingdings"}, {19, 0xFC, "Wingdings"},
    {2, 0xB0, "Arial"},      {21, 0xA3, "Arial"},     {25, 0xBC, "Arial"},     {26, 0xBD, "Arial"},
    {27, 0xBE, "Arial"},     {7, 0x7D, "Wingdings"},  {22, 0x7E, "Wingdings"}, {24, 0xDF, "Wingdings"},
    {28, 0xE0, "Wingdings"}, {29, 0xE1, "Wingdings"}, {30, 0xE2, "Wingdings"}};

const PaletteEntry &entryOf(int index)
{
    for (const PaletteEntry &e : entries)
        if (e.index == index) return e;
    // An unknown index falls back to the first entry, so symbol() has an entry to work with for
    // any number.
    return entries[0];
}

constexpr int px(int twips)
{
    return twips / 15;
}

} // namespace

SpecialCharPalette::SpecialCharPalette(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("frmadvance"));
    for (int slot = 0; slot < buttonCount; ++slot) {
        const PaletteEntry &e = entries[slot];
        auto *b = new QPushButton(symbol(e.index), this);
        b->setObjectName(QStringLiteral("cmdspecialchar_%1").arg(e.index));
        b->setAutoDefault(false);
        QFont f = b->font();
        f.setBold(true);
        f.setPointSizeF(e.index == 4 ? 9.75 : 12);
        b->setFont(f);
        if (e.index == 3) b->setToolTip(QStringLiteral("Micro"));
        // Slot 4 is column 1, row 1: x is 615 / 15 = 41, y is 720 / 15 = 48. Rows are 24 pixels
        // apart and buttons 25 high, so they overlap by one.
        b->setGeometry(px(240 + 375 * (slot % 3)), px(360 + 360 * (slot / 3)), px(375), px(375));
        connect(b, &QPushButton::clicked, this, [this, i = e.index] { emit symbolChosen(i); });
        m_buttons[e.index] = b;
    }
    // No layout manages the buttons, so the size must be set by hand: 107 by 304 pixels. Another
    // row or column needs these figures changed.
    setFixedSize(px(240 + 3 * 375 + 240), px(360 + 11 * 360 + 240));
}

QString SpecialCharPalette::symbol(int index)
{
    const PaletteEntry &e = entryOf(index);
    return symbolFontChar(QString::fromLatin1(e.font), e.code).trimmed();
}

} // namespace drav
