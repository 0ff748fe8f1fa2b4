#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

namespace drav::pdf {

// One TrueType face (glyph outlines in 'glyf') read from its file: the glyph of each character, the
// advance widths, the values a PDF font descriptor names, and a subset of the face holding only the glyphs a
// document uses, for embedding. Every read is bounds-checked: a damaged file gives an invalid face.
class TrueTypeFace {
public:
    // The face of the file, read once per path; null when the file is missing, holds no TrueType outlines
    // or is damaged.
    static std::shared_ptr<const TrueTypeFace> load(const QString &path);
    // The same from the bytes of a face.
    static std::shared_ptr<const TrueTypeFace> fromBytes(const QByteArray &bytes, const QString &path = {});

    const QString &path() const { return m_path; }
    int glyphCount() const { return m_glyphCount; }
    // The glyph of a character; 0 (the missing-glyph box) when the face lacks it.
    quint16 glyphOf(char32_t ch) const;
    // The advance of a glyph in thousandths of the em, rounded.
    int widthOf(quint16 glyph) const;
    // The PostScript name of the face ("LiberationSans-Bold"), or one made from the file name.
    const QByteArray &postScriptName() const { return m_psName; }

    // Font descriptor values in thousandths of the em.
    struct Metrics {
        int bbox[4] = {0, 0, 0, 0};
        int ascent = 0;
        int descent = 0;
        int capHeight = 0;
        int italicAngle = 0;
        bool bold = false;
        bool italic = false;
        bool fixedPitch = false;
    };
    const Metrics &metrics() const { return m_metrics; }

    // A face of the glyphs given, renumbered in that order (the list must begin with glyph 0); the parts of
    // composite glyphs are added behind them. Its tables are those a PDF reader needs to draw the glyphs.
    QByteArray subset(const QList<quint16> &glyphs) const;

private:
    TrueTypeFace() = default;
    bool read(const QByteArray &bytes);
    QByteArray table(const char *tag) const;
    QByteArray glyphData(quint16 glyph) const;
    bool readCmap(const QByteArray &cmap);

    QByteArray m_bytes;
    QString m_path;
    QHash<QByteArray, QPair<quint32, quint32>> m_tables; // tag -> offset, length
    int m_glyphCount = 0;
    int m_unitsPerEm = 1000;
    int m_hMetrics = 0;
    bool m_longLoca = false;
    QList<quint32> m_loca;
    QList<quint16> m_advances;
    QList<qint16> m_lsb;
    QHash<char32_t, quint16> m_cmap;
    QByteArray m_psName;
    Metrics m_metrics;
};

} // namespace drav::pdf
