#pragma once

#include "reports/pdf/PdfFontMetrics.h"
#include "reports/pdf/TrueTypeFace.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace drav::pdf {

// One face of a font resource as the document uses it: the glyphs drawn so far, each given the next
// character code (CID) on its first use, with the character it stands for, so the file can embed the
// subset and map every code back to its text.
class EmbeddedFace {
public:
    explicit EmbeddedFace(std::shared_ptr<const TrueTypeFace> face);
    const TrueTypeFace &face() const { return *m_face; }
    // The code of the glyph, given on its first use.
    quint16 codeOf(quint16 glyph, char32_t ch);
    bool used() const { return m_glyphs.size() > 1; }
    // Glyphs by code, code 0 the missing glyph.
    const QList<quint16> &glyphs() const { return m_glyphs; }
    const QList<char32_t> &characters() const { return m_chars; }
    // Six capitals naming this subset of the face, the same for the same glyphs.
    QByteArray subsetTag() const;

private:
    std::shared_ptr<const TrueTypeFace> m_face;
    QHash<quint16, quint16> m_codes;
    QList<quint16> m_glyphs{0};
    QList<char32_t> m_chars{0};
};

// A font the writer loaded under a resource name: the faces it is drawn with (the first one that has a
// character draws it), or, when none is installed, the built-in metrics of a font the reader supplies.
struct PdfFontResource {
    QByteArray name;
    bool standard = false; // loaded as one of the reader's standard fonts
    QByteArray standardBaseFont;
    PdfFontMetrics metrics;
    std::vector<EmbeddedFace> faces;
    bool used = false;

    bool embedded() const { return !faces.empty(); }
    // The resource name of face k: the font's own name for the first, "<name>.<k>" for the others.
    QByteArray faceName(std::size_t k) const;
};

// A piece of text drawn with one face: the glyphs with the characters they came from.
struct FaceRun {
    std::size_t face = 0;
    QList<quint16> glyphs;
    QList<char32_t> chars;
};
// The text split into runs by the face that draws each character; control characters are left out and a
// character no face has is drawn as "?" by the first face.
QList<FaceRun> faceRuns(const PdfFontResource &font, const QString &text);

} // namespace drav::pdf
