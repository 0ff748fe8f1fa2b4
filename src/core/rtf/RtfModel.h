#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace drav {

// A formatted text as the program stores it, without any Gui type: paragraphs of runs that share one
// character format. The RTF reader fills it, the writer writes it, the editor maps it onto its document.
struct RtfCharFormat {
    QString font;       // font name; empty: the document's default font
    int halfPoints = 0; // size in half points; 0: the document's default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::optional<quint32> color; // 0xRRGGBB; none: the automatic colour

    bool operator==(const RtfCharFormat &o) const = default;
};

struct RtfRun {
    QString text; // line breaks inside a paragraph are U+2028, tabs '\t'
    RtfCharFormat format;

    bool operator==(const RtfRun &o) const = default;
};

enum class RtfAlign { Left, Center, Right, Justify };

struct RtfParagraph {
    QList<RtfRun> runs;
    RtfAlign align = RtfAlign::Left;
    bool bullet = false;
    int leftIndent = 0;  // twips
    int firstIndent = 0; // twips, relative to the left indent

    QString text() const;
    bool isEmpty() const;
    bool operator==(const RtfParagraph &o) const = default;
};

struct RtfDocument {
    QList<RtfParagraph> paragraphs;
    QString defaultFont = QStringLiteral("Arial");
    int defaultHalfPoints = 20;

    // The plain text: paragraphs joined by "\n", line breaks as "\n" too.
    QString plainText() const;
    bool operator==(const RtfDocument &o) const = default;
};

// Twips of one bullet's indent, as the editor sets it.
inline constexpr int BulletIndentTwips = 500;

} // namespace drav
