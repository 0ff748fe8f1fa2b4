/*
 * Splits text into words and keeps the list of accepted words in a database table. Each dictionary
 * method that touches the table first makes sure that its definition is registered, so they can be
 * called in any order once the table exists. The dictionary holds no words itself: every lookup is
 * a query.
 */
#include "core/rtf/SpellCheck.h"

#include "core/AppState.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"

namespace drav {

namespace {

const QString SpellTable = QStringLiteral("spellcheck");

bool isWordLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

const TableDef &spellTableDef()
{
    SchemaRegistry &registry = SchemaRegistry::instance();
    if (!registry.table(SpellTable))
        registry.addTable(tableFromSpecs(SpellTable, {QStringLiteral("code,code varchar(20) null")}));
    return *registry.table(SpellTable);
}

} // namespace

QList<SpellWord> spellWords(QStringView text)
{
    QList<SpellWord> words;
    qsizetype start = -1;
    // Runs one step past the end so that a word reaching the end of the text is closed too: "ab c"
    // gives "ab" at 0 and "c" at 3.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool letter = i < text.size() && isWordLetter(text[i]);
        if (letter && start < 0) start = i;
        if (!letter && start >= 0) {
            words << SpellWord{int(start), text.mid(start, i - start).toString()};
            start = -1;
        }
    }
    return words;
}

void SpellDictionary::ensureTable(Connection *conn)
{
    drav::ensureTable(connOrMain(conn), spellTableDef());
}

bool SpellDictionary::contains(const QString &word) const
{
    spellTableDef(); // the list is known to the registry even when it was rebuilt since the editor opened
    OpenOptions options;
    options.conn = m_conn;
    options.track = false;
    return !openRecordset(QStringLiteral("SELECT code FROM spellcheck WHERE code = ?"), {word}, options)
                .isEmpty();
}

// Inserts without looking for an existing row or comparing the word with maxLength().
void SpellDictionary::add(const QString &word)
{
    spellTableDef();
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("CODE"), word);
    writeTableRow(SpellTable, WriteMode::Insert, cols, {}, m_conn);
}

int SpellDictionary::maxLength() const
{
    const ColumnDef *code = spellTableDef().column(QStringLiteral("code"));
    return code && code->size > 0 ? code->size : 20;
}

} // namespace drav
