#pragma once

#include <QString>
#include <QStringView>

namespace drav {

struct RtfToken {
    enum Kind { GroupStart, GroupEnd, ControlWord, ControlSymbol, Text, HexByte, End };
    Kind kind = End;
    QString word;  // ControlWord: the name; Text: the characters
    int param = 0; // ControlWord: the numeric parameter
    bool hasParam = false;
    QChar symbol; // ControlSymbol: the character after the backslash
    int byte = 0; // HexByte: the value of \'hh
};

// Splits RTF into tokens. Malformed input never fails: a stray backslash at the end is dropped, a bad
// hex escape is read as far as it goes, and \binN skips its binary data.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QStringView rtf) : m_src(rtf) {}
    RtfToken next();

private:
    // Skips the binary data that a \binN announced.
    void skipChars(qsizetype count);
    RtfToken controlWord();
    QStringView m_src;
    qsizetype m_pos = 0;
};

} // namespace drav
