#include "reports/pdf/TrueTypeFace.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cmath>
#include <map>

namespace drav::pdf {

namespace {

// Big-endian reads that answer 0 past the end, with a flag telling the caller the data was short.
class Reader {
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}
    bool has(qint64 at, qint64 size) const { return at >= 0 && size >= 0 && at + size <= m_data.size(); }
    quint8 u8(qint64 at)
    {
        if (!has(at, 1)) return fail();
        return quint8(m_data.at(at));
    }
    quint16 u16(qint64 at) { return quint16((u8(at) << 8) | u8(at + 1)); }
    qint16 i16(qint64 at) { return qint16(u16(at)); }
    quint32 u32(qint64 at) { return (quint32(u16(at)) << 16) | u16(at + 2); }
    bool ok() const { return m_ok; }

private:
    quint8 fail()
    {
        m_ok = false;
        return 0;
    }
    const QByteArray &m_data;
    bool m_ok = true;
};

void put16(QByteArray &out, quint16 v)
{
    out.append(char(v >> 8));
    out.append(char(v & 0xFF));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v >> 16));
    put16(out, quint16(v & 0xFFFF));
}

void set16(QByteArray &out, qsizetype at, quint16 v)
{
    out[at] = char(v >> 8);
    out[at + 1] = char(v & 0xFF);
}

void set32(QByteArray &out, qsizetype at, quint32 v)
{
    set16(out, at, quint16(v >> 16));
    set16(out, at + 2, quint16(v & 0xFFFF));
}

quint32 checksum(const QByteArray &data)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < data.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < data.size() ? quint8(data.at(i + k)) : 0);
        sum += word;
    }
    return sum;
}

void padTo4(QByteArray &data)
{
    while (data.size() % 4 != 0)
        data.append('\0');
}

// The flags of a composite glyph's component.
constexpr quint16 kArgsAreWords = 0x0001;
constexpr quint16 kHaveScale = 0x0008;
constexpr quint16 kMoreComponents = 0x0020;
constexpr quint16 kHaveXYScale = 0x0040;
constexpr quint16 kHaveTwoByTwo = 0x0080;

// Where each component's glyph index stands in a composite glyph; empty for a simple glyph.
QList<qsizetype> componentOffsets(const QByteArray &glyph)
{
    QList<qsizetype> at;
    Reader r(glyph);
    if (glyph.size() < 10 || r.i16(0) >= 0) return at;
    qsizetype p = 10;
    for (;;) {
        if (!r.has(p, 4)) return {};
        const quint16 flags = r.u16(p);
        at << p + 2;
        p += 4 + ((flags & kArgsAreWords) ? 4 : 2);
        if (flags & kHaveScale)
            p += 2;
        else if (flags & kHaveXYScale)
            p += 4;
        else if (flags & kHaveTwoByTwo)
            p += 8;
        if (!(flags & kMoreComponents)) break;
    }
    return at;
}

int toThousandths(int units, int unitsPerEm)
{
    return int(std::lround(double(units) * 1000.0 / unitsPerEm));
}

} // namespace

std::shared_ptr<const TrueTypeFace> TrueTypeFace::load(const QString &path)
{
    static QMutex mutex;
    static std::map<QString, std::shared_ptr<const TrueTypeFace>> faces;
    const QString key = QFileInfo(path).absoluteFilePath();
    QMutexLocker lock(&mutex);
    const auto found = faces.find(key);
    if (found != faces.end()) return found->second;
    QFile file(key);
    std::shared_ptr<const TrueTypeFace> face;
    if (file.open(QIODevice::ReadOnly)) face = fromBytes(file.readAll(), key);
    faces.emplace(key, face);
    return face;
}

std::shared_ptr<const TrueTypeFace> TrueTypeFace::fromBytes(const QByteArray &bytes, const QString &path)
{
    std::shared_ptr<TrueTypeFace> face(new TrueTypeFace);
    face->m_path = path;
    if (!face->read(bytes)) return nullptr;
    return face;
}

QByteArray TrueTypeFace::table(const char *tag) const
{
    const auto found = m_tables.constFind(QByteArray(tag));
    if (found == m_tables.constEnd()) return {};
    return m_bytes.mid(found->first, found->second);
}

bool TrueTypeFace::read(const QByteArray &bytes)
{
    m_bytes = bytes;
    Reader r(bytes);
    const quint32 version = r.u32(0);
    if (!r.ok() || (version != 0x00010000 && version != 0x74727565)) return false;
    const int tables = r.u16(4);
    for (int i = 0; i < tables; ++i) {
        const qint64 at = 12 + 16 * qint64(i);
        const QByteArray tag = bytes.mid(at, 4);
        const quint32 offset = r.u32(at + 8);
        const quint32 length = r.u32(at + 12);
        if (!r.ok() || !r.has(offset, length)) return false;
        m_tables.insert(tag, {offset, length});
    }
    for (const char *needed : {"head", "hhea", "maxp", "hmtx", "loca", "glyf"})
        if (!m_tables.contains(needed)) return false;

    if (table("head").size() < 54 || table("hhea").size() < 36 || table("maxp").size() < 6) return false;
    const QByteArray head = table("head");
    Reader h(head);
    m_unitsPerEm = h.u16(18);
    if (m_unitsPerEm < 16) return false;
    for (int i = 0; i < 4; ++i)
        m_metrics.bbox[i] = toThousandths(h.i16(36 + 2 * i), m_unitsPerEm);
    const quint16 macStyle = h.u16(44);
    m_longLoca = h.i16(50) == 1;
    m_glyphCount = Reader(table("maxp")).u16(4);
    const QByteArray hhea = table("hhea");
    Reader hh(hhea);
    m_metrics.ascent = toThousandths(hh.i16(4), m_unitsPerEm);
    m_metrics.descent = toThousandths(hh.i16(6), m_unitsPerEm);
    m_hMetrics = hh.u16(34);
    if (!h.ok() || !hh.ok() || m_glyphCount == 0 || m_hMetrics == 0 || m_hMetrics > m_glyphCount)
        return false;

    const QByteArray hmtx = table("hmtx");
    Reader hm(hmtx);
    for (int g = 0; g < m_glyphCount; ++g) {
        if (g < m_hMetrics) {
            m_advances << hm.u16(4 * g);
            m_lsb << hm.i16(4 * g + 2);
        } else {
            m_lsb << hm.i16(4 * m_hMetrics + 2 * (g - m_hMetrics));
        }
    }
    const QByteArray loca = table("loca");
    Reader lo(loca);
    for (int g = 0; g <= m_glyphCount; ++g)
        m_loca << (m_longLoca ? lo.u32(4 * g) : quint32(lo.u16(2 * g)) * 2);
    const quint32 glyfLength = m_tables.value("glyf").second;
    for (int g = 0; g < m_glyphCount; ++g)
        if (m_loca.at(g) > m_loca.at(g + 1) || m_loca.at(g + 1) > glyfLength) return false;
    // A face without characters (an embedded subset) still has its glyphs.
    if (!hm.ok() || !lo.ok() || (m_tables.contains("cmap") && !readCmap(table("cmap")))) return false;

    const QByteArray post = table("post");
    if (post.size() >= 32) {
        Reader p(post);
        m_metrics.italicAngle = int(std::lround(double(qint32(p.u32(4))) / 65536.0));
        m_metrics.fixedPitch = p.u32(12) != 0;
    }
    const QByteArray os2 = table("OS/2");
    Reader o(os2);
    const int os2Version = o.u16(0);
    m_metrics.capHeight =
        os2Version >= 2 && os2.size() >= 90 ? toThousandths(o.i16(88), m_unitsPerEm) : m_metrics.ascent;
    m_metrics.bold = (macStyle & 1) || (os2.size() >= 6 && o.u16(4) >= 600);
    m_metrics.italic = (macStyle & 2) || m_metrics.italicAngle != 0;

    const QByteArray names = table("name");
    Reader n(names);
    const int count = n.u16(2);
    const int strings = n.u16(4);
    for (int i = 0; i < count && m_psName.isEmpty(); ++i) {
        const qint64 at = 6 + 12 * qint64(i);
        const int platform = n.u16(at);
        const int nameId = n.u16(at + 6);
        const int length = n.u16(at + 8);
        const qint64 offset = qint64(strings) + n.u16(at + 10);
        if (!n.ok() || nameId != 6 || !n.has(offset, length)) continue;
        QByteArray name;
        if (platform == 3 || platform == 0) {
            for (int k = 0; k + 1 < length; k += 2)
                name.append(char(n.u16(offset + k) & 0x7F));
        } else {
            name = names.mid(offset, length);
        }
        for (char c : std::as_const(name))
            if (c > 32 && c < 127 && !QByteArray("()<>[]{}/%#").contains(c)) m_psName.append(c);
    }
    if (m_psName.isEmpty())
        m_psName = QFileInfo(m_path).completeBaseName().toLatin1().replace(' ', QByteArray());
    if (m_psName.isEmpty()) m_psName = "Face";
    return true;
}

bool TrueTypeFace::readCmap(const QByteArray &cmap)
{
    Reader r(cmap);
    const int count = r.u16(2);
    qint64 best = -1;
    int bestRank = 0;
    for (int i = 0; i < count; ++i) {
        const int platform = r.u16(4 + 8 * i);
        const int encoding = r.u16(6 + 8 * i);
        const quint32 offset = r.u32(8 + 8 * i);
        const int format = r.u16(offset);
        // Full Unicode first, then the basic plane.
        int rank = 0;
        if (format == 12 && (platform == 3 || platform == 0))
            rank = 3;
        else if (format == 4 && ((platform == 3 && encoding == 1) || platform == 0))
            rank = 2;
        if (rank > bestRank) {
            bestRank = rank;
            best = offset;
        }
    }
    if (!r.ok() || best < 0) return false;
    const int format = r.u16(best);
    if (format == 12) {
        const quint32 groups = r.u32(best + 12);
        if (!r.has(best + 16, qint64(groups) * 12)) return false;
        for (quint32 g = 0; g < groups; ++g) {
            const qint64 at = best + 16 + 12 * qint64(g);
            const quint32 start = r.u32(at);
            const quint32 end = std::min<quint32>(r.u32(at + 4), 0x10FFFF);
            const quint32 glyph = r.u32(at + 8);
            for (quint32 c = start; c <= end && end - start < 0x10000; ++c)
                if (glyph + (c - start) < quint32(m_glyphCount))
                    m_cmap.insert(char32_t(c), quint16(glyph + c - start));
        }
        return r.ok();
    }
    const int segments = r.u16(best + 6) / 2;
    const qint64 ends = best + 14;
    const qint64 starts = ends + 2 * segments + 2;
    const qint64 deltas = starts + 2 * segments;
    const qint64 ranges = deltas + 2 * segments;
    for (int s = 0; s < segments; ++s) {
        const quint16 end = r.u16(ends + 2 * s);
        const quint16 start = r.u16(starts + 2 * s);
        const quint16 delta = r.u16(deltas + 2 * s);
        const quint16 range = r.u16(ranges + 2 * s);
        if (start > end) continue;
        for (quint32 c = start; c <= end && c != 0xFFFF; ++c) {
            quint16 glyph = 0;
            if (range == 0) {
                glyph = quint16(c + delta);
            } else {
                const qint64 at = ranges + 2 * s + range + 2 * qint64(c - start);
                glyph = r.u16(at);
                if (glyph != 0) glyph = quint16(glyph + delta);
            }
            if (glyph != 0 && glyph < m_glyphCount) m_cmap.insert(char32_t(c), glyph);
        }
    }
    return r.ok();
}

quint16 TrueTypeFace::glyphOf(char32_t ch) const
{
    return m_cmap.value(ch, 0);
}

int TrueTypeFace::widthOf(quint16 glyph) const
{
    if (m_advances.isEmpty()) return 0;
    const int i = std::min<int>(glyph, int(m_advances.size()) - 1);
    return toThousandths(m_advances.at(i), m_unitsPerEm);
}

QByteArray TrueTypeFace::glyphData(quint16 glyph) const
{
    if (glyph >= m_glyphCount) return {};
    const quint32 glyf = m_tables.value("glyf").first;
    return m_bytes.mid(glyf + m_loca.at(glyph), m_loca.at(glyph + 1) - m_loca.at(glyph));
}

QByteArray TrueTypeFace::subset(const QList<quint16> &wanted) const
{
    // The glyphs in their new order: those asked for, then the parts of composites not among them.
    QList<quint16> glyphs;
    QHash<quint16, quint16> newIndex;
    const auto take = [&](quint16 g) {
        if (g >= m_glyphCount || newIndex.contains(g)) return;
        newIndex.insert(g, quint16(glyphs.size()));
        glyphs << g;
    };
    take(0);
    for (quint16 g : wanted)
        take(g);
    for (qsizetype i = 0; i < glyphs.size() && glyphs.size() < 0xFFFF; ++i) {
        const QByteArray data = glyphData(glyphs.at(i));
        Reader r(data);
        for (qsizetype at : componentOffsets(data))
            take(r.u16(at));
    }

    QByteArray glyf, loca, hmtx;
    for (quint16 g : std::as_const(glyphs)) {
        QByteArray data = glyphData(g);
        Reader r(data);
        for (qsizetype at : componentOffsets(data))
            set16(data, at, newIndex.value(r.u16(at)));
        put32(loca, quint32(glyf.size()));
        glyf += data;
        padTo4(glyf);
        put16(hmtx, g < m_hMetrics ? m_advances.at(g) : m_advances.last());
        put16(hmtx, quint16(m_lsb.at(g)));
    }
    put32(loca, quint32(glyf.size()));

    QByteArray head = table("head");
    set32(head, 8, 0);  // checkSumAdjustment, set below
    set16(head, 50, 1); // long offsets in loca
    QByteArray hhea = table("hhea");
    set16(hhea, 34, quint16(glyphs.size()));
    QByteArray maxp = table("maxp");
    set16(maxp, 4, quint16(glyphs.size()));
    QByteArray post = table("post").left(32);
    if (post.size() == 32) set32(post, 0, 0x00030000); // no glyph names

    std::map<QByteArray, QByteArray> out{{"glyf", glyf}, {"head", head}, {"hhea", hhea},
                                         {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}};
    if (post.size() == 32) out.emplace("post", post);
    for (const char *kept : {"cvt ", "fpgm", "prep", "OS/2"}) {
        const QByteArray t = table(kept);
        if (!t.isEmpty()) out.emplace(kept, t);
    }

    const int tables = int(out.size());
    int power = 1, log2 = 0;
    while (power * 2 <= tables) {
        power *= 2;
        ++log2;
    }
    QByteArray font;
    put32(font, 0x00010000);
    put16(font, quint16(tables));
    put16(font, quint16(power * 16));
    put16(font, quint16(log2));
    put16(font, quint16(tables * 16 - power * 16));
    quint32 offset = quint32(12 + 16 * tables);
    QByteArray body;
    qsizetype headAt = -1;
    for (auto &[tag, data] : out) {
        font += tag;
        put32(font, checksum(data));
        put32(font, offset);
        put32(font, quint32(data.size()));
        if (tag == "head") headAt = 12 + 16 * tables + body.size();
        body += data;
        padTo4(body);
        offset = quint32(12 + 16 * tables + body.size());
    }
    font += body;
    if (headAt >= 0) set32(font, headAt + 8, 0xB1B0AFBAu - checksum(font));
    return font;
}

} // namespace drav::pdf
