/*
 * Ties a bill form's cell editor to the engine that judges its cells. Each check goes through
 * runCellCheck, which repeats it with the user's answers until it asks nothing more.
 * bindCellChecks hooks the entering, leaving and opening of a cell, and its leaving hook also
 * records a confirmed zero quantity and a rate or tax that was typed over. The checks read the
 * header and current row from the engine, so syncHeader has to fill these before each one. The
 * other functions take in an indent item, translate the grid's columns and connect the editor's
 * row signals.
 */
#include "billing/forms/CellCheckRun.h"

#include "billing/grid/BillGridEngine.h"
#include "billing/salebill/ItemChecks.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/model/GridModel.h"
#include "masters/stock/ZeroQuantity.h"
#include "ui/Guarded.h"
#include "ui/grid/CellEditor.h"
#include "ui/keyboard/Keyboard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

namespace drav {

// The check has to look in `answers` under a question's key before asking it, or the loop would
// ask the same thing for ever. A check with two questions runs three times: with no answer, with
// the first, then with both.
CellAnswer runCellCheck(const CellHook &check, CellCall &call)
{
    const QString key = call.key;
    const QString text = call.editorText;
    Answers answers = call.answers;
    for (;;) {
        call.key = key;
        call.editorText = text;
        call.answers = answers;
        // Without this reset the question of the run before would still stand, and the loop could
        // not end.
        call.outcome = {};
        const CellAnswer answer = check(call);
        showNotices(call.outcome);
        if (!call.outcome.question) return answer;
        answers.give(call.outcome.question->key, askQuestion(*call.outcome.question));
    }
}

void setLineHeader(BillGridEngine &engine, int row, const BillHeaderFacts &facts)
{
    BillHeaderFacts &h = engine.header();
    h = facts;
    h.partyCode = facts.partyCode.trimmed();
    h.panelCode = facts.panelCode.trimmed();
    engine.setCurrentRow(row);
}

ZeroQtyYes *bindCellChecks(CellEditor &editor, BillGridEngine &engine,
                           std::function<void(int row)> syncHeader)
{
    // The editor is its parent and deletes it, so the caller must neither delete the returned
    // object nor use it after the editor is gone.
    auto *yes = new ZeroQtyYes(engine.model(), engine.columnOf(QStringLiteral("icode")),
                               engine.columnOf(QStringLiteral("qty")), &editor);
    // Builds the hook for one engine method. Editor and engine are held by reference, so both must
    // live as long as the hooks; `kept` is null for the entering hook, so only leaving a cell
    // records a zero quantity's answer.
    const auto bind = [&editor, &engine, syncHeader](CellAnswer (BillGridEngine::*run)(CellCall &),
                                                     ZeroQtyYes *kept) {
        return [&editor, &engine, syncHeader, run, kept](int row, int col, QString &text) {
            syncHeader(row);
            CellCall call{engine, row, editor.columns().value(col).key, text};
            const CellAnswer answer =
                runCellCheck([&engine, run](CellCall &c) { return (engine.*run)(c); }, call);
            // The text goes back to the editor even when the check refuses it, as the check may
            // have changed it.
            text = call.editorText;
            if (kept) keepZeroQtyAnswer(*kept, call, answer);
            return answer == CellAnswer::Accept;
        };
    };
    editor.setWhen(bind(&BillGridEngine::runWhen, nullptr));
    const auto keyIs = [&editor](int col, const char *key) {
        return editor.columns().value(col).key.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
    };
    // The line's price or Tax % moved by any cell but those that give it the program's values (the item, its
    // batch, a scanned code) is kept in mind with the value the program gave, for the save to judge by the
    // rate right: a rate or tax typed, or a rate a typed packing derived.
    editor.setValid([&engine, keyIs, valid = bind(&BillGridEngine::runValid, yes)](int row, int col,
                                                                                   QString &text) {
        const auto figure = [&engine, row](const char *key) {
            return toNumber(engine.text(row, QString::fromLatin1(key)));
        };
        // Read before the check runs, since the check may change these figures. A line already
        // typed over keeps its first value: given 100, typed 90 and then 80, it is still compared
        // with 100.
        const double rateGiven = engine.ratesTypedOver().value(row, figure("rate"));
        const double taxGiven = engine.taxesTypedOver().value(row, figure("taxp"));
        const bool accepted = valid(row, col, text);
        if (!accepted || keyIs(col, "icode") || keyIs(col, "codefld1") || keyIs(col, "barcode"))
            return accepted;
        // The cell being left is judged by the text in the editor, the other by what the engine
        // holds after the check. That is how a rate derived from a typed packing is noticed.
        const auto after = [&](const char *key) { return keyIs(col, key) ? toNumber(text) : figure(key); };
        if (!amountsEqual(after("rate"), rateGiven)) engine.noteRateTyped(row, rateGiven);
        if (engine.hasColumn(QStringLiteral("taxp")) && !amountsEqual(after("taxp"), taxGiven))
            engine.noteTaxTyped(row, taxGiven);
        return accepted;
    });
    // The cells of the line's price and tax follow the user's rate right, asked as each is about to open.
    editor.setOpenCheck([&editor, &engine, earlier = editor.openCheck()](int row, int col) {
        // The open check set earlier is captured before this one replaces it, and its refusal
        // stands without the user's right being asked.
        if (earlier && !earlier(row, col)) return false;
        return saleCellOpens(engine, row, editor.columns().value(col).key, mainConn());
    });
    return yes;
}

bool takeIndentItem(BillGridEngine &engine, int row, const QString &icode)
{
    CellCall call{engine, row, QStringLiteral("icode"), icode};
    if (runCellCheck([](CellCall &c) { return checkItemCode(c, true); }, call) != CellAnswer::Accept) {
        for (const BillGridColumn &c : engine.columns().items())
            engine.setText(row, c.fieldName, QString());
        return false;
    }
    // The text the check left is stored, not the code passed in, because the check may have
    // rewritten it.
    engine.setText(row, QStringLiteral("icode"), call.editorText);
    return true;
}

QList<CellColumn> billCellColumns(const BillGridColumns &columns)
{
    QList<CellColumn> cols(columns.count());
    for (const BillGridColumn &c : columns.items()) {
        // A column whose index lies outside the list is passed over, and a place no column claims
        // keeps a default CellColumn.
        if (c.colIndex < 0 || c.colIndex >= cols.size()) continue;
        cols[c.colIndex] = {.key = c.fieldName,
                            .type = c.type.isEmpty() ? QChar(u'C') : c.type.at(0).toUpper(),
                            .enabled = c.enabled,
                            .stops = c.takesFocus,
                            .hidden = c.width <= 0};
    }
    return cols;
}

namespace {

// F6 on the button the cursor went on to past a line takes out the line just keyed, as F6 in the grid does,
// with no move back into the grid first.
class LineRemovalKey : public QObject {
public:
    LineRemovalKey(CellEditor &editor, QWidget *next) : QObject(next), m_editor(&editor)
    {
        // As a child of `next` the filter goes away with that button. The editor may be destroyed
        // earlier, hence the QPointer and the test for null on each key.
        next->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !m_editor) return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out, while F6 with Shift, Ctrl or Alt is left to others.
        if (key->key() != Qt::Key_F6 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        guarded([this] { m_editor->removeLine(); });
        return true;
    }

private:
    QPointer<CellEditor> m_editor;
};

} // namespace

void connectBillRows(CellEditor &editor, QObject *form, std::function<void(int row)> refreshLine,
                     std::function<void()> retotal, QWidget *next)
{
    if (next) new LineRemovalKey(editor, next);
    QObject::connect(&editor, &CellEditor::rowRefreshed, form,
                     [refreshLine](int row) { guarded([&] { refreshLine(row); }); });
    if (retotal)
        QObject::connect(&editor, &CellEditor::lineRemoved, form, [retotal](int) { guarded(retotal); });
    QObject::connect(&editor, &CellEditor::rowDone, form, [next](int) { setFocusIfEnabled(next); });
}

void keepZeroQtyAnswer(ZeroQtyYes &yes, const CellCall &call, CellAnswer answer)
{
    // A refused quantity changes nothing, so a Yes given before stays. Once accepted, 0 with a Yes
    // marks the row, while a later 5, or a 0 without a Yes, clears the mark.
    if (answer != CellAnswer::Accept || call.key.compare(QLatin1String("qty"), Qt::CaseInsensitive) != 0)
        return;
    if (isZeroQtyText(call.editorText) && answeredYes(call.answers, kZeroQtyKey) == true)
        yes.confirm(call.row);
    else
        yes.forget(call.row);
}

} // namespace drav
