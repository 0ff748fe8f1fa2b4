#pragma once

#include <QString>

class QWidget;

namespace drav::test {

// What a widget puts on the screen as text, as its painter receives it: the characters drawn, in order, and
// those of them drawn underlined (an access letter).
struct PaintedText {
    QString drawn;
    QString underlined;
};

// Paints the widget (not its children) as the window system would and keeps the text it drew.
PaintedText paintedText(QWidget *widget);

// The text a caption is meant to show on the widget: "&&" as "&", "&x" as "x", with x its underlined letter
// where the widget's style underlines access letters; an "&" before a space, or last, as it stands.
PaintedText captionAsMeant(const QString &caption, const QWidget *shownOn);
// The same characters drawn and underlined, whatever the blanks where a long caption breaks into lines.
bool samePainting(const PaintedText &a, const PaintedText &b);

} // namespace drav::test
