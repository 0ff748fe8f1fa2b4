/*
 * Turns a lookup request into one code with its row and description. A value that is already a
 * stored code is confirmed without a list; otherwise a single or multiple pick list opens, or the
 * Add procedure runs when the table is empty. Codes from a multiple choice or the Add procedure go
 * back through the lookup, so their values are read the same way as those of a typed code.
 */
#include "ui/picklist/Lookup.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/picklist/AddProcs.h"
#include "core/picklist/PickQuery.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/MulSelForm.h"

#include <QLineEdit>
#include <memory>

namespace drav {

namespace {

// Column names are compared without case or outer blanks; a name the row lacks gives an invalid
// QVariant.
QVariant fieldOf(const QVariantMap &row, const QString &name)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

// A nested lookup of one code: single choice, no pre-selection, no filters of the list.
LookupResult lookupCode(const LookupRequest &req, const QString &code)
{
    LookupRequest sub = req;
    sub.value = code;
    sub.multiple = false;
    sub.alwaysOpen = false; // a chosen code is confirmed, not asked for again
    sub.chosen = nullptr;
    sub.alreadySelected.clear();
    sub.hideNotInUse.clear();
    sub.consultants = false;
    sub.editColumn = false;
    sub.edited = nullptr;
    return showLookup(sub);
}

// The order comes as its own argument because the request's sortColumn still holds column and
// order together. The setup keeps only a pointer to the connection, which must outlive the form.
PickSetup setupOf(const LookupRequest &req, Connection &conn, const QString &order, const QString &dir)
{
    PickSetup s;
    s.conn = &conn;
    s.query = req.listQuery;
    s.params = req.listParams;
    s.ordstr = req.orders;
    s.corder = order;
    s.ordtype = dir;
    s.deflens = req.defLens;
    s.tagName = req.tagName;
    s.prevValue = req.value;
    s.valueTyped = req.valueTyped;
    s.keyColumn = req.keyColumn;
    s.hideNotInUse = req.hideNotInUse;
    s.consultants = req.consultants;
    s.addProc = req.addProc;
    s.callForm = req.callForm;
    s.retControl = req.retControl;
    s.caption = req.caption;
    s.codeField = req.codeColumn;
    s.alreadySelected = req.alreadySelected;
    s.editColumn = req.editColumn;
    return s;
}

} // namespace

LookupResult showLookup(const LookupRequest &req)
{
    Connection &conn = connOrMain(req.conn);
    LookupRequest r = req;
    // Nested lookups copy this request, so they stay on the connection resolved here.
    r.conn = &conn;
    r.keyKind = req.keyKind.toUpper();
    LookupResult out;

    // Codes left from an earlier multiple choice are handed out one a call: with B and C waiting,
    // this call takes B and leaves C for the next. The edit is read under the waiting code, before
    // the lookup can give another.
    if (r.multiple && r.chosen && !r.chosen->isEmpty()) {
        const QString pending = r.chosen->takeFirst();
        if (r.edited) out.editValue = r.edited->value(pending);
        r.value = lookupCode(r, pending).code;
    }

    if (const auto stored = r.alwaysOpen ? std::nullopt : findStoredCode(r, conn)) {
        out.code = rtrim(*stored);
        out.values = storedRow(r, *stored, conn);
        if (!r.wanted.isEmpty()) out.description = describeRow(r.wanted, out.values);
        return out;
    }

    // This stands after the stored code check, so a valid code still passes while lists are
    // closed, and before the query and the Add procedure, so neither runs. The caller sees the
    // same result as after Esc.
    if (PickListsClosed::active()) {
        if (r.valueTyped && !r.value.trimmed().isEmpty()) msgBox(QStringLiteral("Value not found"));
        out.escaped = true;
        return out;
    }

    const auto [sortColumn, order] = splitSortColumn(r.sortColumn);
    const QString dir = r.direction.trimmed().isEmpty() ? QStringLiteral("ASC") : r.direction.trimmed();
    const SqlPart q = buildPickQuery(r.listQuery, r.listParams, {}, sortColumn, dir);
    OpenOptions o;
    o.conn = &conn;
    const Recordset rs = openRecordset(q.sql, q.params, o);

    if (rs.recordCount() == 0) {
        if (r.addProc.trimmed().isEmpty()) {
            // No list opens over a table with no row: a typed value is told so as a list with rows tells it,
            // never erased without a word.
            if (r.valueTyped && !r.ownNotFoundWords && !r.value.trimmed().isEmpty()) {
                msgBox(QStringLiteral("Value not found"));
                out.notFound = true;
            }
            return out;
        }
        // The form that asked is the Add procedure's too: a window it opens stands over that form.
        const AddOutcome added = callAddProc(r.addProc, {nullptr, r.callForm, r.retControl, r.value});
        showNotices(added.outcome);
        // Without a new code the result stays empty, marked neither escaped nor not found.
        return added.code ? lookupCode(r, *added.code) : out;
    }

    if (r.multiple) {
        QStringList local;
        // If A, B and C are chosen, A is returned now and B and C stay in the caller's list for
        // the next calls. A caller that gives no list gets the first code alone.
        QStringList *chosen = r.chosen ? r.chosen : &local;
        auto form = std::make_unique<MulSelForm>(setupOf(r, conn, order, dir), chosen, rs);
        showModal(form.get());
        if (form->escaped()) {
            out.escaped = true;
            return out;
        }
        QMap<QString, QString> localEdits;
        QMap<QString, QString> *edits = r.edited ? r.edited : &localEdits;
        const QMap<QString, QString> typed = form->editedValues();
        // Merged only after the Esc check, so a cancelled list changes no edits. A code edited
        // again takes the new text, and edits of other codes stay.
        for (auto it = typed.constBegin(); it != typed.constEnd(); ++it)
            edits->insert(it.key(), it.value());
        if (chosen->isEmpty()) return out;
        const QString first = chosen->takeFirst();
        LookupResult res = lookupCode(r, first);
        res.editValue = edits->value(first);
        return res;
    }

    auto form = std::make_unique<ListForm>(setupOf(r, conn, order, dir), rs);
    showModal(form.get());
    if (form->added()) {
        // The new code is looked up without the list's filters. Unlike lookupCode, this keeps
        // alwaysOpen, so such a request opens the list again on the new code.
        LookupRequest again = r;
        again.alreadySelected.clear();
        again.hideNotInUse.clear();
        again.consultants = false;
        again.value = form->newCode();
        return showLookup(again);
    }
    if (form->escaped()) {
        out.escaped = true;
        return out;
    }
    // The row is empty when the list had no rows to choose from; the code is then empty too, and
    // no description is built.
    out.values = form->chosenRow();
    out.code = rtrim(toText(fieldOf(out.values, r.keyColumn)));
    if (!r.wanted.isEmpty() && !out.values.isEmpty()) out.description = describeRow(r.wanted, out.values);
    return out;
}

// Returns true when the keyboard was put back in the box. The refused text stays, selected, so
// that typing replaces it.
bool keepNotFound(QLineEdit *box, const LookupResult &result)
{
    if (!result.notFound || !box) return false;
    box->setFocus();
    box->selectAll();
    return true;
}

} // namespace drav
