#pragma once

#include "reports/printing/PageModel.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <memory>
#include <optional>

namespace drav {

// The areas of a banded report: the report header prints once at the start, the page header and the page
// footer on every page, the details once per data row, the report footer once after the last row.
enum class ReportArea { ReportHeader = 0, PageHeader = 1, Detail = 2, PageFooter = 3, ReportFooter = 4 };
// "RH", "PH", "D", "PF", "RF".
QString reportAreaCode(ReportArea area);
std::optional<ReportArea> reportAreaFromCode(const QString &code);

// Values the report fills in itself.
enum class ReportSpecial { RecordNumber, PageNumber, PageCount, PageNofM };

// One section of one area, named by the area and its number from 1.
struct SectionRef {
    ReportArea area = ReportArea::ReportFooter;
    int section = 1;
    bool operator==(const SectionRef &o) const { return area == o.area && section == o.section; }
};

// One placed object of a section; positions in twips from the section's top left.
struct ReportObject {
    enum class Kind { Text, Field, Special, Summary, RunningTotal, Line, Box, Picture };
    Kind kind = Kind::Text;
    QString name;
    QString text;  // Text: the caption
    QString field; // Field, Summary, RunningTotal: the data column, "{ADO.amt}" or "amt", any case
    ReportSpecial special = ReportSpecial::RecordNumber;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Line: the end point; a line that ends in a later section (endsIn) runs down to `bottom` in it on the
    // page where that section prints, else to the foot of the page's body. Box: the lower right corner.
    int right = 0;
    int bottom = 0;
    std::optional<SectionRef> endsIn;
    QString fontName;
    int fontSize = 10;
    bool bold = false;
    int align = PageLabel::Left;
    bool canGrow = false;   // a longer text wraps and pushes what stands below it down
    bool richText = false;  // the value is stored rich text; its visible text prints
    int decimals = -1;      // numbers: fixed decimals; -1 as they come
    bool trimZeros = false; // with decimals: up to that many, trailing zeros cut
    quint32 color = 0x000000;
    quint32 fill = 0xC8C8C8; // Box
    QByteArray image;        // Picture: the file's bytes
};

struct ReportSection {
    int height = 0; // the least height; the section takes the room its objects need
    QList<ReportObject> objects;
};

struct ReportAreaDef {
    QList<ReportSection> sections{ReportSection{}};
    bool printAtPageFoot = false; // report footer: printed at the foot of the last page
};

// A report document of areas, sections and placed objects over a table of data rows, laid out into pages of
// the page model: the details repeat per row and break to a new page where the body is full (the report
// footer, where it would stand alone on a last page, takes the last row with it), a grown field
// pushes the rest of its section down, page numbers and the page count are filled in, summaries sum a
// column over all rows and running totals over the rows printed so far.
class PageReport {
public:
    static constexpr int kA4Width = 11906;
    static constexpr int kA4Height = 16838;
    static constexpr int kA5Width = 8391;
    static constexpr int kA5Height = 11906;

    PageReport();

    int pageWidth = kA4Width; // twips
    int pageHeight = kA4Height;
    int topMargin = 0;
    int leftMargin = 0;
    int bottomMargin = 0;
    QString fontName = QStringLiteral("Arial");

    ReportAreaDef &area(ReportArea area) { return m_areas[size_t(area)]; }
    const ReportAreaDef &area(ReportArea area) const { return m_areas[size_t(area)]; }
    // The section by its number from 1; AppError for one the area does not have.
    ReportSection &section(ReportArea area, int number);
    const ReportSection &section(ReportArea area, int number) const;
    // Adds a section at the end of the area; returns its number.
    int addSection(ReportArea area);
    ReportObject &add(ReportArea area, int section, ReportObject object);

    // The data rows; a field names a column by its name, ignoring case. Values also holds named values
    // that are the same on every row (and that print when there are no rows).
    void setData(const QStringList &columns, const QList<QVariantList> &rows);
    void setValue(const QString &name, const QVariant &value) { m_values.insert(name.toLower(), value); }
    int rowCount() const { return int(m_rows.size()); }
    // The value a field shows on a row (-1: no row), or null.
    QVariant fieldValue(const QString &field, int row) const;

    std::shared_ptr<PageModel> layout() const;

    // The text a field object shows for a value.
    static QString formatValue(const QVariant &value, const ReportObject &object);
    // The width a one-line text takes in a font, in twips: the metrics the PDF writer declares, which the
    // fonts that stand in for Arial, Courier New and Times New Roman share. A character those fonts do not
    // hold counts as wide as the widest letter, so a text is never taken for narrower than it prints.
    static int textWidth(QStringView text, const QString &fontName, int points, bool bold);

private:
    int columnIndex(const QString &field) const;

    std::array<ReportAreaDef, 5> m_areas;
    QStringList m_columns;
    QHash<QString, int> m_columnIndex;
    QList<QVariantList> m_rows;
    QHash<QString, QVariant> m_values;
};

} // namespace drav
