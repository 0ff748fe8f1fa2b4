/*
 * Turns textual column definitions into table descriptions and keeps them in one process-wide
 * registry for lookups by name. A definition goes through parseColumnDef, which splits it with a
 * regular expression and lets applyType set the kind and sizes; tableFromSpecs collects the
 * columns into a TableDef. SchemaRegistry::addTable then stores a copy and builds its name index,
 * so a table still outside the registry is searched column by column. Lookups hand out pointers
 * into the registry's own storage, with null for an unknown name.
 */
#include "core/db/SchemaTypes.h"

#include "core/AppError.h"

#include <QRegularExpression>

namespace drav {

QString foldName(QStringView name)
{
    name = name.trimmed();
    QString out(name.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (const QChar ch : name) {
        const char16_t u = ch.unicode();
        // One character outside ASCII drops the partly filled buffer and folds the whole name
        // through Qt, so a key never mixes the two ways of folding.
        if (u >= 0x80) return name.toString().toCaseFolded();
        *to++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
    }
    return out;
}

// The pointer leads into the columns list, so it holds only until that list is changed or
// replaced.
const ColumnDef *TableDef::column(const QString &name) const
{
    const int i = columnIndex(name);
    return i < 0 ? nullptr : &columns[i];
}

int TableDef::columnIndex(const QString &name) const
{
    const QString n = name.trimmed();
    // The columns list is public and can change after indexing, so the hash is used only while its
    // size matches, and a hit must still name the column at that position. Two columns of one name
    // leave the hash smaller than the list, which sends every lookup to the search below, where
    // the first one wins.
    if (!m_columnIndex.isEmpty() && m_columnIndex.size() == columns.size()) {
        const auto it = m_columnIndex.constFind(foldName(n));
        if (it != m_columnIndex.constEnd() && *it < columns.size() &&
            columns[*it].name.compare(n, Qt::CaseInsensitive) == 0)
            return *it;
    }
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TableDef::indexColumns()
{
    m_columnIndex.clear();
    for (int i = 0; i < columns.size(); ++i)
        m_columnIndex.insert(foldName(columns[i].name), i);
}

namespace {

QString unquote(QString name)
{
    name = name.trimmed();
    if ((name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) ||
        (name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))))
        name = name.mid(1, name.size() - 2);
    return name.trimmed();
}

// Maps one type word with its arguments onto a kind.
void applyType(ColumnDef &c, const QString &word, const QList<int> &args, const QString &definition)
{
    const QString w = word.toLower();
    // An argument the definition left out takes the default given here.
    auto arg = [&](int i, int def) { return i < args.size() ? args[i] : def; };
    if (w == QLatin1String("char") || w == QLatin1String("nchar") || w == QLatin1String("character")) {
        c.kind = ColumnKind::Text;
        c.size = arg(0, 1);
        c.fixed = true;
    } else if (w == QLatin1String("varchar") || w == QLatin1String("nvarchar") ||
               w == QLatin1String("varchar2") || w == QLatin1String("nvarchar2") ||
               w == QLatin1String("string")) {
        c.kind = ColumnKind::Text;
        // A varchar with no length counts as 255 characters, while a plain char above counts as 1.
        c.size = arg(0, 255);
    } else if (w == QLatin1String("text") && !args.isEmpty()) {
        c.kind = ColumnKind::Text;
        c.size = args[0];
    } else if (w == QLatin1String("memo") || w == QLatin1String("text") || w == QLatin1String("ntext") ||
               w == QLatin1String("longtext") || w == QLatin1String("clob")) {
        c.kind = ColumnKind::Memo;
    } else if (w == QLatin1String("date") || w == QLatin1String("datetime") ||
               w == QLatin1String("timestamp") || w == QLatin1String("smalldatetime")) {
        c.kind = ColumnKind::Date;
    } else if (w == QLatin1String("decimal") || w == QLatin1String("numeric") ||
               w == QLatin1String("money") || w == QLatin1String("currency")) {
        c.kind = ColumnKind::Amount;
        c.precision = arg(0, 20);
        // With no arguments the type reads as (20,3); with a precision alone the scale is 0, so
        // decimal(10) becomes (10,0).
        c.scale = arg(1, args.isEmpty() ? 3 : 0);
    } else if (w == QLatin1String("float") || w == QLatin1String("double") || w == QLatin1String("real") ||
               w == QLatin1String("single") || w == QLatin1String("number")) {
        c.kind = ColumnKind::Number;
    } else if (w == QLatin1String("int") || w == QLatin1String("integer") || w == QLatin1String("smallint") ||
               w == QLatin1String("long") || w == QLatin1String("bigint") || w == QLatin1String("tinyint") ||
               w == QLatin1String("bit") || w == QLatin1String("counter") ||
               w == QLatin1String("autoincrement") || w == QLatin1String("byte") ||
               w == QLatin1String("short")) {
        c.kind = ColumnKind::Number;
        c.integer = true;
    } else if (w == QLatin1String("image") || w == QLatin1String("blob") ||
               w == QLatin1String("longbinary") || w == QLatin1String("varbinary") ||
               w == QLatin1String("binary") || w == QLatin1String("bytea")) {
        c.kind = ColumnKind::Blob;
    } else {
        throw AppError(ErrGeneral, QStringLiteral("Unknown column type in definition: ") + definition);
    }
}

} // namespace

ColumnDef parseColumnDef(const QString &definition)
{
    // The groups are the name (bracketed, quoted or plain), the type word, its one or two numbers,
    // and the rest. For "amt decimal(20,3) not null" they are amt, decimal, 20, 3 and "not null".
    static const QRegularExpression re(
        QStringLiteral(
            R"(^\s*(\[[^\]]+\]|"[^"]+"|[A-Za-z_][A-Za-z0-9_]*)\s+([A-Za-z][A-Za-z0-9]*)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?(.*)$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(definition);
    if (!m.hasMatch()) throw AppError(ErrGeneral, QStringLiteral("Bad column definition: ") + definition);
    ColumnDef c;
    c.sourceText = definition.trimmed();
    c.name = unquote(m.captured(1));
    QList<int> args;
    // A number that is absent adds nothing to the list, which is how applyType tells text from
    // text(40).
    if (!m.captured(3).isEmpty()) args << m.captured(3).toInt();
    if (!m.captured(4).isEmpty()) args << m.captured(4).toInt();
    QString word = m.captured(2);
    QString rest = m.captured(5).trimmed();
    // "double precision" and "character varying(n)" are two words.
    if (word.compare(QLatin1String("double"), Qt::CaseInsensitive) == 0 &&
        rest.startsWith(QLatin1String("precision"), Qt::CaseInsensitive))
        rest = rest.mid(9).trimmed();
    applyType(c, word, args, definition);
    const QString lower = rest.toLower();
    c.notNull = lower.contains(QLatin1String("not null"));
    c.primaryKey = lower.contains(QLatin1String("primary key"));
    // Takes a quoted text (a doubled quote inside it stays part of it), a number with an optional
    // sign, or a call with empty parentheses. The text is kept as SQL, quotes included: default
    // 'N' gives 'N'. Any other default leaves the field empty.
    static const QRegularExpression def(
        QStringLiteral(R"(default\s+('(?:[^']|'')*'|[-+]?[0-9.]+|[A-Za-z_]+\(\)))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto dm = def.match(rest);
    if (dm.hasMatch()) c.defaultValue = dm.captured(1);
    return c;
}

TableDef tableFromSpecs(const QString &name, const QStringList &specs, TableScope scope)
{
    TableDef t;
    t.name = name;
    t.scope = scope;
    for (const QString &colSpec : specs) {
        // Only the first comma separates, so "x,amt decimal(20,3)" keeps its scale. A spec without
        // a check name must hold no comma: "amt decimal(20,3)" alone would be cut to "3)" and
        // refused by parseColumnDef.
        const int comma = colSpec.indexOf(QLatin1Char(','));
        const QString def = comma >= 0 ? colSpec.mid(comma + 1) : colSpec;
        ColumnDef c = parseColumnDef(def);
        if (c.primaryKey) t.primaryKey << c.name;
        if (t.column(c.name)) continue; // the first definition of a column stands
        t.columns << c;
    }
    return t;
}

SchemaRegistry &SchemaRegistry::instance()
{
    static SchemaRegistry registry;
    return registry;
}

namespace {

// The scope number keeps equal names apart: " BillTr " becomes "0:billtr" for Main and "1:billtr"
// for External.
QString registryKey(TableScope scope, const QString &name)
{
    return QString::number(int(scope)) + QLatin1Char(':') + name.trimmed().toLower();
}

} // namespace

void SchemaRegistry::addTable(const TableDef &table)
{
    const QString key = registryKey(table.scope, table.name);
    if (TableDef *existing = m_index.value(key)) {
        // The new definition is assigned into the existing object, so table pointers handed out
        // earlier stay valid and see the new content. Column pointers taken from the old list do
        // not survive.
        if (table.scope != TableScope::External) {
            *existing = table;
            existing->indexColumns();
            return;
        }
        // Several parts of the program describe the columns of one external table they read.
        for (const ColumnDef &c : table.columns)
            if (!existing->column(c.name)) existing->columns << c;
        // Only columns are merged, and one already described keeps its first definition. The
        // appended ones need a fresh index, since the old one no longer matches the list's size.
        existing->indexColumns();
        return;
    }
    m_tables.push_back(std::make_unique<TableDef>(table));
    m_tables.back()->indexColumns();
    // The hash only borrows the pointer; m_tables owns the table.
    m_index.insert(key, m_tables.back().get());
}

const TableDef *SchemaRegistry::find(const QString &name, TableScope scope) const
{
    return m_index.value(registryKey(scope, name));
}

const TableDef *SchemaRegistry::table(const QString &name) const
{
    // This call already tries Main and then Temp, so External is reached last.
    if (const TableDef *t = table(name, TableScope::Main)) return t;
    return find(name, TableScope::External);
}

const TableDef *SchemaRegistry::table(const QString &name, TableScope scope) const
{
    if (scope == TableScope::External) {
        // A product table that no part of the program describes is read as ours of that name (systun).
        if (const TableDef *t = find(name, TableScope::External)) return t;
    }
    // Asking for Temp does not put work tables first: a Main table of the same name hides them.
    if (const TableDef *t = find(name, TableScope::Main)) return t;
    return find(name, TableScope::Temp);
}

const ColumnDef *SchemaRegistry::column(const QString &tableName, const QString &columnName) const
{
    // The table is chosen before the column is looked for, so a column missing there is not sought
    // in a table of the same name in another scope.
    const TableDef *t = table(tableName);
    return t ? t->column(columnName) : nullptr;
}

const ColumnDef *SchemaRegistry::column(const QString &tableName, const QString &columnName,
                                        TableScope scope) const
{
    const TableDef *t = table(tableName, scope);
    return t ? t->column(columnName) : nullptr;
}

// Tables come in the order they were first added; replacing one keeps its place.
QList<const TableDef *> SchemaRegistry::tables(TableScope scope) const
{
    QList<const TableDef *> out;
    for (const auto &t : m_tables)
        if (t->scope == scope) out << t.get();
    return out;
}

// The name is tested as given: an empty one, a leading blank or brackets as in [desc] make it
// false. Reserved words are not checked.
bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

} // namespace drav
