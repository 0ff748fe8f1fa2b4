#pragma once

#include <QString>
#include <QVariant>

// Splitting, counting, cleaning and wrapping of the texts that hold lists and notes. Positions count from 1.
namespace drav {

QString repeatStr(const QString &text, int n);
// The piece that ends at the n-th separator; the last piece when there are fewer separators or n < 1.
// getToken matches a one-character separator only; getTokenStr any length.
QString getToken(int n, const QString &text, const QString &sep);
QString getTokenStr(int n, const QString &text, const QString &sep);
// The piece before the n-th separator; empty when there are fewer than n separators or n < 1.
QString getSepPart(int n, const QString &text, const QString &sep);
// The n-th line of a text whose lines end at CR LF; empty past the last.
QString getTextLine(const QVariant &value, int n);
// 1 + the number of CR characters.
int lineCount(const QVariant &value);
// Occurrences of find, overlapping ones included; an empty find counts every position.
int countSubstr(const QString &text, const QString &find);
int trimLen(const QVariant &value);
QString stripCrLf(const QString &text);
// Control characters (code below 32) become blanks; the length stays.
QString cleanText(const QString &text);
// The entry after a marker in a "*1  One*2  Two" list.
QString getStarField(const QString &text, const QString &marker);
// Lines the text takes in a column of that width; with the word flag, cut at blanks, commas and semicolons.
int wrapLineCount(int textLength, int width, const QString &text, bool byWord);
// Line n of the same wrapping, left-aligned in the width.
QString getWrapLine(const QString &text, int n, int width, bool byWord);
// The linked accounting product's table of that index; empty for an unknown index.
QString getErpTable(int index);

} // namespace drav
