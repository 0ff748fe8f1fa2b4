#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace drav {

// The texts of a large result, each distinct text kept once: a row holds a text's number instead of its own
// copy. Rows read in order often repeat the text of the row before in the same column (a slot), which is
// tried before the look-up.
class TextTable {
public:
    explicit TextTable(int slotCount = 0) : m_last(size_t(slotCount)) {}

    // The number of the text, kept now when it is new. `slot` is the column it is written to (0 to slotCount
    // - 1).
    qint32 number(int slot, const QString &text);
    // Keeps a text that is known not to repeat (a bill's own number) without the look-up.
    qint32 append(const QString &text);

    // The text of a number; empty for a number out of range.
    QString at(qint32 number) const
    {
        return number >= 0 && number < m_texts.size() ? m_texts.at(number) : QString();
    }
    const QStringList &texts() const { return m_texts; }
    // Gives the texts away, leaving the table empty.
    QStringList takeTexts();
    // Frees the look-up once no more texts come; the texts stay readable and a later text is still kept
    // once, as the look-up is made again on demand.
    void finish();

private:
    struct Last {
        QString text;
        qint32 number = -1;
    };
    QStringList m_texts;
    QHash<QString, qint32> m_numbers;
    bool m_indexed = true; // m_numbers holds every text of m_texts that went through number()
    std::vector<Last> m_last;
};

} // namespace drav
