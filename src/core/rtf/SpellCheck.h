#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace drav {

class Connection;
struct TableDef;

// One word of a text: a maximal run of the letters A-Z and a-z. Everything else (digits, accented
// letters, apostrophes, hyphens) separates words.
struct SpellWord {
    int start = 0; // position in the text, from 0
    QString word;
};
QList<SpellWord> spellWords(QStringView text);

// The shop's own word list, table spellcheck: one row per accepted word, as it was written.
// Words compare as the database compares text, without regard to case.
class SpellDictionary {
public:
    explicit SpellDictionary(Connection *conn = nullptr) : m_conn(conn) {}
    // Creates the table when missing (the editor does this each time it opens).
    static void ensureTable(Connection *conn = nullptr);
    bool contains(const QString &word) const;
    void add(const QString &word);
    // The longest word the list can keep: the width of its column.
    int maxLength() const;

private:
    Connection *m_conn;
};

} // namespace drav
