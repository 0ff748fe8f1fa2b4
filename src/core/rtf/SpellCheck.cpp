#include "core/rtf/SpellCheck.h"

#include "core/AppState.h"
#include "core/Prompt.h"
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

int runSpellCheck(QStringView text, SpellDictionary &dictionary,
                  const std::function<void(const SpellWord &, bool marked)> &mark)
{
    int added = 0;
    for (const SpellWord &w : spellWords(text)) {
        if (dictionary.contains(w.word)) continue;
        mark(w, true);
        // The mark goes away even when the list cannot be read or written.
        struct Unmark {
            const std::function<void(const SpellWord &, bool)> &mark;
            const SpellWord &word;
            ~Unmark() { mark(word, false); }
        } unmark{mark, w};
        const QString shown = QStringLiteral("Word ") + w.word.toUpper();
        if (w.word.size() > dictionary.maxLength()) {
            msgBox(shown + QStringLiteral(" is longer than %1 letters and cannot be added to the dictionary.")
                               .arg(dictionary.maxLength()),
                   MsgButtons::Ok, MsgIcon::Information);
        } else if (msgBox(shown + QStringLiteral(" is not in the dictionary, do you want to add it now."),
                          MsgButtons::YesNo, MsgIcon::Question) == Answer::Yes) {
            dictionary.add(w.word);
            ++added;
        }
    }
    msgBox(QStringLiteral("SPELL CHECK COMPLETE    "), MsgButtons::Ok, MsgIcon::Information);
    return added;
}

} // namespace drav
