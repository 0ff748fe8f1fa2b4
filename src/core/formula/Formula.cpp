/*
 * Turns a layout template into printed text in one left-to-right pass over its characters. Each
 * calcFormula call makes a fresh Evaluator, whose run changes state at the marks and lets
 * afterEach route the character just handled. Fields and literals fill the argument slots, a
 * function call puts its result in slot 0, and the closing brace writes slot 0 out, so a call is
 * written after its arguments. The helpers throw on failure and calcFormula turns that into empty
 * text.
 */
#include "core/formula/Formula.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "core/format/PrintCodes.h"
#include "core/format/TextProcs.h"
#include "core/formula/DynFunc.h"

namespace drav {

namespace {

constexpr int kMaxTemplate = 32767;

QString printedAmount(const QVariant &v)
{
    AmountFormat f;
    f.showZero = true;
    return fmtAmount(v, f);
}

// The bill-head row of that head code; -1 when none.
int billHeadRow(const Recordset &heads, const QString &code)
{
    const int col = heads.fieldIndex(QStringLiteral("hcode"));
    if (col < 0) return -1;
    // Only the stored code is trimmed and put in capitals here, so `code` must arrive that way, as
    // getBillHeadVal passes it. Of duplicate codes the first row wins.
    for (int r = 0; r < heads.recordCount(); ++r)
        if (toText(heads.valueAt(r, col)).trimmed().toUpper() == code) return r;
    return -1;
}

QString billHeadValue(const Recordset *heads, const QString &code, bool percentage)
{
    if (!heads) throw AppError(ErrGeneral, QStringLiteral("No bill heads to read ") + code);
    const int row = billHeadRow(*heads, code);
    if (row < 0) return {};
    auto at = [&](const char *name) {
        const int col = heads->fieldIndex(QLatin1String(name));
        return col < 0 ? QVariant() : heads->valueAt(row, col);
    };
    if (percentage) return toText(QVariant(toNumber(at("amtp"))));
    const QVariant value = at("value");
    if (value.isNull() || !value.isValid()) return {};
    // The amount format needs both the value and amtval to be non-zero; a zero value goes out as
    // its plain text.
    if (toNumber(value) != 0.0 && toNumber(at("amtval")) != 0.0) return printedAmount(value);
    return toText(value);
}

// A missing recordset throws and so empties the whole template, while an unknown column empties
// this one reference.
QString fieldValue(const Recordset *fields, const QString &table, const QString &field)
{
    if (!fields) throw AppError(ErrGeneral, QStringLiteral("No record to read ") + field);
    // Recordsets are snapshots that carry a joined table's columns under "TABLE_FIELD": a reference
    // written with its table reads that column only, never another table's field of the same name.
    // A view's columns (and references without a table) are read by their plain names.
    const bool qualified = !table.isEmpty() && !table.contains(QLatin1String("VIEW"), Qt::CaseInsensitive);
    const QString name = qualified ? table + QLatin1Char('_') + field : field;
    const int i = fields->fieldIndex(name);
    if (i < 0) return {};
    const QVariant v = fields->value(i);
    const ColumnKind kind = fields->field(i).kind;
    if (isNumType(kind)) return printedAmount(v);
    if (isDateType(kind))
        return v.isNull() ? QString() : fmtDate(toDateTime(v), QStringLiteral("dd/MMM/yyyy H:mm"));
    return toText(v);
}

bool isNameEnd(QChar c)
{
    return c == QLatin1Char('|') || c == QLatin1Char('}') || c == QLatin1Char(' ') ||
           c == QLatin1Char('\'') || c == QLatin1Char('@') || c == QLatin1Char('#') || c == QLatin1Char('$');
}

// One evaluation's state.
struct Evaluator {
    const Recordset *fields;
    DynFunc &fn;
    const Recordset *heads;
    QString out, exprText, labelText, token, literal;
    TemplateArgs arg;
    int cur = 0;
    bool expr = false, code = false, field = false, lit = false;

    // Slot 0 stays, so the result of one call is the first argument of the next. In
    // "{[.name]@'10'|r_padl|r_trim}" the field is in slot 0 and 10 in slot 1 for r_padl; r_trim
    // then gets the padded text with the other slots empty.
    void clearSlots()
    {
        for (int i = 1; i < 5; ++i)
            arg[i].clear();
        cur = 0;
    }

    // Calls the function named after position i; returns the position of the character that ended it.
    qsizetype callFunction(const QString &t, qsizetype i)
    {
        qsizetype end = i + 1;
        while (end < t.size() && !isNameEnd(t.at(end)))
            ++end;
        if (end >= t.size()) throw AppError(ErrGeneral, QStringLiteral("The function name has no end"));
        const QString name = t.mid(i + 1, end - i - 1);
        // An unknown name leaves slot 0 as it was, and the expression goes on with that value.
        if (auto result = fn.call(name, arg))
            arg[0] = *result;
        else
            fn.tell(QStringLiteral("Function not found ") +
                        QStringLiteral("Object doesn't support this property or method") + QLatin1Char(' ') +
                        name,
                    MsgIcon::Critical);
        clearSlots();
        // The ending character is not consumed: run handles it next, as it may close the
        // expression, open a literal or choose a slot.
        return end;
    }

    void closeExpression()
    {
        const QString value = arg[0];
        if (!value.isEmpty()) {
            if (!labelText.trimmed().isEmpty()) {
                // A value of blanks alone loses its label but is still written, which keeps its
                // width.
                QString label =
                    value.trimmed().isEmpty() ? QString() : QString(labelText).remove(QStringLiteral("&&"));
                if (label.size() > value.size())
                    throw AppError(ErrGeneral, QStringLiteral("The label is longer than its value"));
                // The label takes its room from the end of the value, so the total width stays
                // that of the value: a label of 5 characters before a value of 12 leaves the
                // value's first 7.
                out += label + value.left(value.size() - label.size());
            } else {
                out += value;
            }
        }
        labelText.clear();
        // An opening brace does not clear the slots, so without this the next expression would
        // start with old arguments.
        arg = {};
        cur = 0;
        expr = false;
    }

    QString run(const QString &t)
    {
        QChar prev;
        for (qsizetype i = 0; i < t.size();) {
            const QChar ch = t.at(i);
            const bool escaped = prev == QLatin1Char('~');
            qsizetype next = i + 1;
            if (ch == QLatin1Char('`')) {
                if (code) {
                    out += getPrnCode(token);
                    token.clear();
                }
                code = !code;
            } else if (ch == QLatin1Char('[') && expr && !lit) {
                // The label is the text read since the opening brace, taken before this bracket is
                // added to it, and counts only when it holds "&&".
                if (!exprText.trimmed().isEmpty() && exprText.contains(QLatin1String("&&")))
                    labelText = exprText;
                field = true;
                token.clear();
            } else if (ch == QLatin1Char(']') && expr && !lit) {
                arg[cur] = getBillHeadVal(token, fields, heads);
                field = false;
                token.clear();
            } else if (ch == QLatin1Char('{') && !lit && !escaped) {
                exprText.clear();
                labelText.clear();
                expr = true;
            } else if (ch == QLatin1Char('|') && expr && !lit) {
                next = callFunction(t, i);
            } else if (ch == QLatin1Char('\'') && expr) {
                if (lit) {
                    arg[cur] = fn.variableValue(literal);
                    literal.clear();
                }
                lit = !lit;
            } else if (expr && !lit && QStringLiteral("@#$%").contains(ch)) {
                // The mark's position gives the slot: "@" is 1 and "%" is 4. Slot 0 has no mark;
                // it is current at the start and after each call.
                cur = int(QStringLiteral("@#$%").indexOf(ch)) + 1;
            } else if (ch == QLatin1Char('}') && !lit && !escaped) {
                closeExpression();
            }
            // Runs after the state change, so an opening brace already finds `expr` set and a
            // closing one finds it cleared.
            afterEach(ch, escaped);
            // After a call the previous character is the last one of the name, not the "|", so the
            // "~" test looks at the true neighbour.
            prev = next > i + 1 ? t.at(next - 1) : ch;
            i = next;
        }
        // An expression never closed is put back as text, without the names of functions already
        // called.
        if (expr) out += QLatin1Char('{') + exprText;
        return out;
    }

    void afterEach(QChar ch, bool escaped)
    {
        if (expr) {
            if (ch != QLatin1Char('{')) exprText += ch;
            if (lit && ch != QLatin1Char('{') && ch != QLatin1Char('\'')) literal += ch;
        }
        if (escaped && (ch == QLatin1Char('{') || ch == QLatin1Char('}'))) out += ch;
        // These marks end here, so they reach neither the token nor the plain output; an escaped
        // brace was written just above.
        if (QStringLiteral("`{}[]").contains(ch)) return;
        if (code || field)
            token += ch;
        else if (!expr && ch != QLatin1Char('~'))
            out += ch;
    }
};

} // namespace

QString getBillHeadVal(const QString &reference, const Recordset *fields, const Recordset *billHeads)
{
    const QString ref = reference;
    const QString table = getToken(1, ref, QStringLiteral(".")).trimmed().toUpper();
    const QString field = getToken(2, ref, QStringLiteral(".")).trimmed().toUpper();
    // Both names are tested before the row is looked at, so a table of either name cannot be read
    // from `fields`.
    if (table == QLatin1String("BILLHD")) return billHeadValue(billHeads, field, false);
    if (table == QLatin1String("BILLHDP")) return billHeadValue(billHeads, field, true);
    return fieldValue(fields, table, field);
}

QString calcFormula(const QString &text, const Recordset *fields, DynFunc &functions,
                    const Recordset *billHeads)
{
    if (text.size() >= kMaxTemplate) return {};
    try {
        // The values go by position up to `arg`; `cur` and the flags keep their own defaults. A
        // member added before them shifts this list.
        Evaluator e{fields, functions, billHeads, {}, {}, {}, {}, {}, {}};
        return e.run(text);
    } catch (...) {
        // Output built so far is dropped, but notices and variables already left in `functions`
        // remain, as the caller owns it.
        return {};
    }
}

} // namespace drav
