/*
 * Lets failed googletest assertions show QString and RtfDocument values as readable text. Each
 * PrintTo overload has to stay in the namespace of the type it prints, because googletest finds it
 * by argument-dependent lookup.
 */
#pragma once

#include "core/rtf/RtfModel.h"

#include <QString>
#include <ostream>

// Readable values in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace drav {
inline std::string escaped(const QString &s)
{
    std::string out;
    for (const QChar c : s)
        out += c.unicode() >= 0x20 && c.unicode() < 0x7F
                   ? std::string(1, char(c.unicode()))
                   : "\\u" + QString::number(c.unicode(), 16).toStdString();
    return out;
}

inline void PrintTo(const RtfDocument &d, std::ostream *os)
{
    *os << "default " << d.defaultFont.toStdString() << ' ' << d.defaultHalfPoints << '\n';
    for (const RtfParagraph &p : d.paragraphs) {
        *os << "  para align " << int(p.align) << " bullet " << p.bullet << " li " << p.leftIndent << " fi "
            << p.firstIndent << '\n';
        // A run with no colour of its own prints c-1.
        for (const RtfRun &r : p.runs)
            *os << "    [" << escaped(r.text) << "] " << r.format.font.toStdString() << ' '
                << r.format.halfPoints << " b" << r.format.bold << " i" << r.format.italic << " u"
                << r.format.underline << " s" << r.format.strike << " c"
                << (r.format.color ? int(*r.format.color) : -1) << '\n';
    }
}
} // namespace drav
