/*
 * Gives glyphs their character codes in the PDF file and splits text among the faces of a font.
 * faceRuns only picks a face and glyph for each character and changes nothing; codes arise in
 * codeOf, and subsetTag names the subset from the glyphs coded so far.
 */
#include "reports/pdf/PdfEmbeddedFont.h"

namespace drav::pdf {

EmbeddedFace::EmbeddedFace(std::shared_ptr<const TrueTypeFace> face) : m_face(std::move(face)) {}

quint16 EmbeddedFace::codeOf(quint16 glyph, char32_t ch)
{
    const auto found = m_codes.constFind(glyph);
    if (found != m_codes.constEnd()) return *found;
    // Code 0 is taken from the start, so the first glyph drawn gets code 1. A glyph reached from
    // two characters keeps the first one's code and character.
    const quint16 code = quint16(m_glyphs.size());
    m_codes.insert(glyph, code);
    m_glyphs << glyph;
    m_chars << ch;
    return code;
}

QByteArray EmbeddedFace::subsetTag() const
{
    quint32 hash = 2166136261u;
    const auto mix = [&hash](quint32 v) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (v >> (8 * i)) & 0xFF;
            hash *= 16777619u;
        }
    };
    for (char c : m_face->postScriptName())
        mix(quint8(c));
    // Glyphs are mixed in code order, so the tag depends on the order of first use too, and
    // changes with each glyph added.
    for (quint16 g : m_glyphs)
        mix(g);
    QByteArray tag;
    for (int i = 0; i < 6; ++i) {
        tag.append(char('A' + hash % 26));
        hash = hash / 26 + quint32(i) * 2654435761u;
    }
    return tag;
}

QByteArray PdfFontResource::faceName(std::size_t k) const
{
    return k == 0 ? name : name + '.' + QByteArray::number(qulonglong(k));
}

QList<FaceRun> faceRuns(const PdfFontResource &font, const QString &text)
{
    QList<FaceRun> runs;
    if (font.faces.empty()) return runs;
    for (char32_t ch : text.toUcs4()) {
        if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) continue;
        std::size_t face = 0;
        quint16 glyph = 0;
        for (std::size_t k = 0; k < font.faces.size() && glyph == 0; ++k) {
            glyph = font.faces[k].face().glyphOf(ch);
            face = k;
        }
        if (glyph == 0) {
            // The search left the last face tried here.
            face = 0;
            ch = U'?';
            glyph = font.faces[0].face().glyphOf(ch);
        }
        // A run ends when the face changes: two letters, a rupee sign found only in face 1 and
        // another letter give runs for faces 0, 1 and 0.
        if (runs.isEmpty() || runs.last().face != face) runs << FaceRun{.face = face};
        runs.last().glyphs << glyph;
        runs.last().chars << ch;
    }
    return runs;
}

} // namespace drav::pdf
