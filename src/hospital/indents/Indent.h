#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Connection;

// The transaction code of indents in `orderm` and `ordertr`.
inline constexpr const char *kIndentTc = "SO";

// One line of an indent. `sno` is the grid row it was typed on, so emptied rows leave gaps.
struct IndentLine {
    int sno = 0;
    QString icode;
    QString name; // the item's name when loaded; not stored
    double qty = 0;
};

// A requisition of medicines for an admitted patient: one `orderm` row and its `ordertr` lines.
struct Indent {
    QString billno;
    QDate odate;
    QString acode;     // "Indented By": a ledger account
    QString acodeName; // when loaded
    QString refNo;
    QString patno; // the hospital's IPD number
    QString patName;
    QString narr;
    bool cancelled = false;
    QList<IndentLine> lines;
};

// The number the next indent would take, as a proposal: the highest "SO" number plus one, or SO00000001.
QString nextIndentNo(Connection *conn = nullptr);

struct IndentSaveOutcome {
    bool saved = false;
    QString billno;
    QString refusal; // the message that refused the save
};

// Whether the user may add (or edit, or cancel) indents; the refusal message, or empty.
enum class IndentAction { Add, Edit, Cancel };
QString indentRightRefusal(IndentAction action, Connection *conn = nullptr);

// Saves the indent in one transaction. A new indent takes its number inside it under the series lock (the
// highest "SO" number plus one, passing over a number another document of `orderm` holds); an edited one
// rewrites its header columns and all its lines, refused when it is cancelled or gone. Lines without an item
// code are left out. A failing statement raises and nothing of the save remains.
IndentSaveOutcome saveIndent(const Indent &indent, bool adding, Connection *conn = nullptr);

// The saved indent with its lines in `SNo` order (item names joined); none for an unknown number.
std::optional<Indent> loadIndent(const QString &billno, Connection *conn = nullptr);

// The nearest indent number above (or below) `billno`, compared as text; empty at the end. The first
// indent the form shows is the lowest number.
QString neighbourIndentNo(const QString &billno, bool next, Connection *conn = nullptr);

// The indent's printed lines (title and headers in bold, one line per item, the quantity total and the
// narration); empty when the indent has no lines.
QStringList indentPrintLines(const QString &billno, Connection *conn = nullptr);
// Prints (or previews) the indent through the line-report door; refused with "Sorry No data found" without
// lines.
Outcome printIndent(const QString &billno, bool preview = true, Connection *conn = nullptr);

// The admission an IPD number names in the hospital database.
struct IpdAdmission {
    bool found = false;
    bool discharged = false;
    QString pcode;
    QString lockedBy; // the user editing the hospital bill, or empty
    QString patientName;
};
// Read on the open hospital connection.
IpdAdmission readIpdAdmission(Connection &hosp, const QString &patno);
// The pick-list query of admitted, not discharged indoor patients on the hospital connection.
QString admittedPatientsQuery();

} // namespace drav
