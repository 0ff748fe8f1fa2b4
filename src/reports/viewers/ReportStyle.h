#pragma once

#include <QString>

namespace drav {

class Connection;

// The one look of every report in the paged viewer: grid lines, borders, highlight boxes, shaded rows, four
// margins and a font, kept as the single row of table testfrm. No row is the Standard look.
struct ReportStyle {
    bool verticalLines = false;   // vchk: a line after every cell
    bool horizontalLines = false; // hchk: a rule under every detail row
    bool shadeAlternate = false;  // diffl: a grey band behind every other row of a page
    bool highlight = false;       // hghlight: boxes behind the captions and the total lines
    bool leftLine = false;        // lbline
    bool rightLine = false;       // rbline
    bool topLine = false;         // tbline
    bool bottomLine = false;      // bbline
    double topMargin = 0;         // ttop
    double bottomMargin = 0;      // bbottom
    double leftMargin = 0;        // lleft
    double rightMargin = 0;       // rright
    QString font = QStringLiteral("ARIAL");
    QString styleName; // repstyl: the style chosen when the row was saved
};

// The styles the style form offers, in its order.
enum class ReportStyleKind { Standard, Differentiator, Tabular, Professional, Custom };
QString reportStyleCaption(ReportStyleKind kind);
// The choices a fixed style sets on top of `base` (margins and font stay); Custom returns `base`.
ReportStyle applyStyleKind(ReportStyle base, ReportStyleKind kind);

// The stored style; the values without a row when the table is empty. A flag is on only when it is
// exactly "Y".
ReportStyle loadReportStyle(Connection *conn = nullptr);
// Whether a style row is stored.
bool reportStyleStored(Connection *conn = nullptr);
// Replaces the stored row in one transaction: a failed write keeps the row that was there.
void saveReportStyle(const ReportStyle &style, Connection *conn = nullptr);

} // namespace drav
