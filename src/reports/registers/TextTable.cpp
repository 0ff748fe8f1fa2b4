/*
 * Numbers texts in order of arrival: number() tries the slot's last text and then a hash, while
 * append() adds without either.
 */
#include "reports/registers/TextTable.h"

namespace drav {

qint32 TextTable::number(int slot, const QString &text)
{
    Last *last = slot >= 0 && size_t(slot) < m_last.size() ? &m_last[size_t(slot)] : nullptr;
    if (last && last->number >= 0 && last->text == text) return last->number;
    // After finish() the hash is empty, so the kept texts are entered first; otherwise a known
    // text would get a second number.
    if (!m_indexed) {
        for (qint32 n = 0; n < m_texts.size(); ++n)
            m_numbers.insert(m_texts.at(n), n);
        m_indexed = true;
    }
    auto it = m_numbers.constFind(text);
    if (it == m_numbers.constEnd()) {
        it = m_numbers.insert(text, qint32(m_texts.size()));
        m_texts << text;
    }
    if (last) *last = {text, *it};
    return *it;
}

qint32 TextTable::append(const QString &text)
{
    m_texts << text;
    return qint32(m_texts.size() - 1);
}

QStringList TextTable::takeTexts()
{
    QStringList out = std::move(m_texts);
    m_texts.clear();
    m_numbers.clear();
    // An empty table counts as indexed, so numbering simply restarts at 0.
    m_indexed = true;
    for (Last &l : m_last)
        l = {};
    return out;
}

void TextTable::finish()
{
    m_numbers = {};
    m_indexed = m_texts.isEmpty();
    for (Last &l : m_last)
        l = {};
}

} // namespace drav
