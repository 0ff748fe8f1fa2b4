#pragma once

#include <QSet>
#include <QString>

namespace drav {

// Repeating texts of a long report (sides, codes, counter accounts, narrations) held once: a busy account's
// year repeats a few of them hundreds of thousands of times. Unique texts pass through, and the pool stops
// growing at a bound.
class TextPool {
public:
    QString operator()(const QString &text)
    {
        if (text.size() > kLongest) return text;
        const auto found = m_texts.constFind(text);
        if (found != m_texts.cend()) return *found;
        if (m_texts.size() < kMostTexts) m_texts.insert(text);
        return text;
    }

private:
    static constexpr qsizetype kLongest = 80;
    static constexpr qsizetype kMostTexts = 4096;
    QSet<QString> m_texts;
};

} // namespace drav
