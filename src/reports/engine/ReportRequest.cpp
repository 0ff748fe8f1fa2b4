/*
 * Prepares a column report and hands it to the output function installed for the requested kind.
 * The functions sit in one shared set that must be installed before a report is sent; an output
 * that is not installed is refused. sendReport works on a filtered copy of the request, and
 * beginReportEntry checks that copy, builds fresh totals and rewinds the rows before the output
 * runs.
 */
#include "reports/engine/ReportRequest.h"

#include "core/AppError.h"
#include "core/db/Recordset.h"
#include "core/wiring/Doors.h"

namespace drav {

namespace {

// The set is created on first use, so code that runs during static initialization can reach it in
// any order.
ReportEntries &entries()
{
    static ReportEntries e;
    return e;
}

// Case and surrounding spaces do not matter: " y " counts as "Y". Either of the two flags is
// enough.
bool isTotalled(const ReportColumn &col)
{
    return col.gtotal.trimmed().toUpper() == QLatin1String("Y") ||
           col.subtotal.trimmed().toUpper() == QLatin1String("Y");
}

// A line of spaces becomes empty; a line with text keeps its leading and trailing spaces.
void blankToEmpty(QString &line)
{
    if (line.trimmed().isEmpty()) line.clear();
}

} // namespace

LabelColl LabelColl::build(const PrnColumns &columns)
{
    LabelColl coll;
    for (const ReportColumn &col : columns) {
        if (!isTotalled(col)) continue;
        if (col.varname.isEmpty())
            throw AppError(ErrCollection,
                           QStringLiteral("The totalled column \"%1\" has no field name.").arg(col.caption));
        if (coll.m_totals.contains(col.varname))
            throw AppError(
                ErrCollection,
                QStringLiteral("Two totalled columns of the report use the field \"%1\".").arg(col.varname));
        // The hash has no order of its own, so the key list keeps the column order. Both must be
        // filled together.
        coll.m_keys.append(col.varname);
        coll.m_totals.insert(col.varname, LabelTot{});
    }
    return coll;
}

// Returns a reference to the stored totals, so what an output adds stays in the collection for the
// next row.
LabelTot &LabelColl::at(const QString &varname)
{
    const auto it = m_totals.find(varname);
    if (it == m_totals.end())
        throw AppError(ErrCollection, QStringLiteral("The column \"%1\" has no totals.").arg(varname));
    return *it;
}

// Replaces the whole set, not single members: an entry left empty in the replacement is no longer
// installed. The returned set lets the caller put the old one back.
ReportEntries setReportEntries(ReportEntries replacement)
{
    ReportEntries previous = std::move(entries());
    entries() = std::move(replacement);
    return previous;
}

// True only when all six entries are installed, including pdf, which sendReport itself does not
// call.
[[maybe_unused]] const bool kReportEntriesDoor = declareDoor("ReportEntries", [] {
    return bool(entries().viewer) && bool(entries().text) && bool(entries().exportDialog) &&
           bool(entries().grid) && bool(entries().textBoxes) && bool(entries().pdf);
});

const ReportEntries &reportEntries()
{
    return entries();
}

std::optional<LabelColl> beginReportEntry(ReportRequest &request, bool warning, bool needColumns,
                                          Outcome &refusal)
{
    // A null recordset counts as no data. The test looks at the current position, before the
    // rewind at the end of this function.
    if (!request.rs || request.rs->eof()) {
        refusal.tell(QStringLiteral("Sorry No data found"),
                     warning ? MsgIcon::Exclamation : MsgIcon::Information);
        return std::nullopt;
    }
    if (needColumns && request.columns.isEmpty()) {
        refusal.tell(
            QStringLiteral("Sorry No columns selected. Possible causes Please press F5 and adjust widths"),
            MsgIcon::Exclamation);
        return std::nullopt;
    }
    LabelColl totals = LabelColl::build(request.columns);
    for (QString &line : request.headings)
        blankToEmpty(line);
    for (QString &line : request.footers)
        blankToEmpty(line);
    request.rs->moveFirst();
    return totals;
}

Outcome sendReport(int outputKind, ReportRequest &request)
{
    // These flags are set on the caller's own columns and remain set after the call.
    if (request.allSumOnly)
        for (ReportColumn &col : request.columns)
            col.sumonly = true;
    if (request.allNewPage)
        for (ReportColumn &col : request.columns)
            col.newpage = true;

    // The entry works on its own copy: the kept columns in their order, so their keys stay gapless.
    ReportRequest filtered = request;
    // Only the column list is rebuilt. The copy holds the same recordset pointer, so the caller's
    // rows move as the output reads them.
    filtered.columns.clear();
    for (const ReportColumn &col : request.columns)
        if (col.length > 0) filtered.columns.append(col);

    const ReportEntries &e = entries();
    const auto missing = [] {
        return Outcome::refused(QStringLiteral("This report output is not available."), MsgIcon::Information);
    };
    Outcome o;
    switch (outputKind) {
    case int(ReportKind::ViewerPrint):
    case int(ReportKind::Viewer): {
        if (!e.viewer) return missing();
        // The column check sees the filtered list, so a report whose columns all have width 0 is
        // refused here. The request copy and the totals are locals, and the references given to an
        // entry end with this call.
        auto totals = beginReportEntry(filtered, true, true, o);
        if (!totals) break;
        e.viewer(filtered, *totals, outputKind == int(ReportKind::ViewerPrint));
        o.done = true;
        break;
    }
    case int(ReportKind::TextPrint):
    case int(ReportKind::TextPreview): {
        if (!e.text) return missing();
        auto totals = beginReportEntry(filtered, true, false, o);
        if (!totals) break;
        e.text(filtered, *totals, outputKind == int(ReportKind::TextPreview));
        o.done = true;
        break;
    }
    case int(ReportKind::Export): {
        if (!e.exportDialog) return missing();
        auto totals = beginReportEntry(filtered, false, false, o);
        if (!totals) break;
        e.exportDialog(filtered, *totals);
        o.done = true;
        break;
    }
    case int(ReportKind::TextBoxes): {
        if (!e.textBoxes) return missing();
        auto totals = beginReportEntry(filtered, true, true, o);
        if (!totals) break;
        e.textBoxes(filtered, *totals);
        o.done = true;
        break;
    }
    case int(ReportKind::Grid): {
        if (!e.grid) return missing();
        auto totals = beginReportEntry(filtered, false, false, o);
        if (!totals) break;
        e.grid(filtered, *totals);
        o.done = true;
        break;
    }
    // An unknown kind calls no entry and returns the outcome without marking it done.
    default:
        break;
    }
    return o;
}

} // namespace drav
