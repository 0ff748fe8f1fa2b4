/*
 * Lays a report made of areas, sections and objects out on pages, in twips, and gives back a page
 * model of labels, rules, boxes and pictures. PageReport holds the definition and the data, and
 * layout() lets a Layouter walk the rows, so sections and data must be in place before it is
 * called. Each section goes through one render routine that either measures or draws, which lets
 * page breaks be decided before anything is placed. Page totals are filled in at the end, and a
 * second run is made when the closing block would otherwise stand without a row.
 */
#include "reports/viewers/PageReport.h"

#include "core/AppError.h"
#include "core/rtf/RtfReader.h"
#include "reports/pdf/PdfFontMetrics.h"

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

// The order has to follow the values of ReportArea: reportAreaCode uses the value as an index, and
// reportAreaFromCode turns the index back into the value.
const char *const kAreaCodes[] = {"RH", "PH", "D", "PF", "RF"};

// A size of 0 or less means none was set and counts as 10 points, the size newPage gives the page.
int pointsOf(const ReportObject &o)
{
    return o.fontSize > 0 ? o.fontSize : 10;
}

// The pitch of one wrapped line: a point is 20 twips, and lines stand 1.2 of the size apart.
int lineHeightOf(const ReportObject &o)
{
    // At 10 points this is 10 * 20 * 1.2 = 240 twips, at 11 points 264.
    return int(std::lround(pointsOf(o) * 20 * 1.2));
}

// A text cut into lines that fit the width as it prints, at blanks where it can; a word longer than the line
// is cut where the line is full.
QStringList wrapText(const QString &text, const ReportObject &o)
{
    const auto fits = [&o](const QString &line) {
        return PageReport::textWidth(line, o.fontName, pointsOf(o), o.bold) <= o.width;
    };
    QStringList lines;
    // Line breaks in the text are kept. An empty paragraph still gives one empty line, so even an
    // empty text takes the height of one line.
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '))) {
            const QString next = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(next)) {
                line = next;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line.clear();
            // Reached when the word did not fit behind the current line, or is too long for a line
            // of its own. Counting starts at 1, so even a width narrower than one character takes
            // something off the word each time round.
            while (!fits(word)) {
                qsizetype n = 1;
                while (n < word.size() && fits(word.left(n + 1)))
                    ++n;
                lines << word.left(n);
                word = word.mid(n);
            }
            // What is left of the word opens the next line, and following words may still join it.
            line = word;
        }
        lines << line;
    }
    return lines;
}

int sectionKey(ReportArea area, int section)
{
    return int(area) * 1000 + section;
}

// These kinds get their content from textOf; lines, boxes and pictures are placed by their
// coordinates alone.
bool isTextual(ReportObject::Kind k)
{
    using K = ReportObject::Kind;
    return k == K::Text || k == K::Field || k == K::Special || k == K::Summary || k == K::RunningTotal;
}

// Holds the state of a single pass. Running totals, open lines and the carried row are not reset,
// so each pass needs a new object.
class Layouter {
public:
    // breakBefore: a row that starts a page of its own, so that the closing block keeps rows beside it.
    Layouter(const PageReport &report, int breakBefore)
        : r(report), model(std::make_shared<PageModel>()), forcedBreak(breakBefore)
    {
    }

    // The row to break before, when the report footer went to a page of its own with no row on it but
    // would fit there beside the last row; -1 otherwise.
    int carriedRow() const { return carry; }

    std::shared_ptr<PageModel> run()
    {
        model->pageWidth = r.pageWidth;
        model->pageHeight = r.pageHeight;
        const int rows = r.rowCount();
        pfHeight = 0;
        // The page footer is measured once, with the last row, and that height is reserved on each
        // page. No page exists yet, which is why textOf checks for an empty page list before it
        // asks for the page number.
        for (int n = 1; n <= r.area(ReportArea::PageFooter).sections.size(); ++n)
            pfHeight += render(ReportArea::PageFooter, n, rows - 1, 0, nullptr);
        // With a page height of 15840, a bottom margin of 720 and a footer of 480, the body ends
        // at 14640.
        bodyBottom = r.pageHeight - r.bottomMargin - pfHeight;
        // Without data the row is -1, and fieldValue then answers from the named values instead of
        // a row.
        newPage(true, rows > 0 ? 0 : -1);
        for (int row = 0; row < rows; ++row) {
            int h = 0;
            // This pass only measures, so the break can be made before any part of the row is
            // drawn.
            for (int n = 1; n <= r.area(ReportArea::Detail).sections.size(); ++n)
                h += render(ReportArea::Detail, n, row, 0, nullptr);
            // A row that ends exactly at bodyBottom still fits. The test on rowsOnPage keeps a row
            // taller than the body from producing empty pages: on a fresh page it is drawn even if
            // it runs over.
            if ((y + h > bodyBottom || row == forcedBreak) && rowsOnPage > 0) {
                finishPage(row - 1);
                newPage(false, row);
            }
            lastRowHeight = h;
            for (int n = 1; n <= r.area(ReportArea::Detail).sections.size(); ++n)
                y += render(ReportArea::Detail, n, row, y, &current());
            ++rowsOnPage;
            // Added after the row is drawn, so a page footer shows the total up to the last row on
            // its page, and the next page header starts from the same figure. Rows of 10 and 20 on
            // the first page give 30 in both places.
            for (auto it = running.begin(); it != running.end(); ++it)
                it.value() += r.fieldValue(it.key(), row).toDouble();
        }
        int h = 0;
        for (int n = 1; n <= r.area(ReportArea::ReportFooter).sections.size(); ++n)
            h += render(ReportArea::ReportFooter, n, rows - 1, 0, nullptr);
        // A report footer that no longer fits moves to a new page as a whole; with no rows on the
        // current page it stays, since a new page would offer no more room.
        if (y + h > bodyBottom && rowsOnPage > 0) {
            const int lastPageRows = rowsOnPage;
            finishPage(rows - 1);
            newPage(false, rows - 1);
            // Here y already stands below the headers of the new page. With y at 3000, a last row
            // of 300 and a footer of 2000, the block ends at 5300 and fits a body ending at 14640,
            // so the row can move along. The page before must hold more than one row, or it would
            // be left with none.
            if (lastPageRows > 1 && y + lastRowHeight + h <= bodyBottom) carry = rows - 1;
        }
        // Taking the larger value only ever moves the footer down, never up over rows already
        // printed.
        if (r.area(ReportArea::ReportFooter).printAtPageFoot) y = std::max(y, bodyBottom - h);
        for (int n = 1; n <= r.area(ReportArea::ReportFooter).sections.size(); ++n)
            y += render(ReportArea::ReportFooter, n, rows - 1, y, &current());
        finishPage(rows - 1);
        // The number of pages is known only now. Labels that need it still hold a "%1", so "Page 2
        // of %1" becomes "Page 2 of 5" when there are five pages.
        const QString count = QString::number(model->pages.size());
        for (const auto &[page, label] : countLabels) {
            PageLabel &l = model->pages[page].labels[label];
            l.text = l.text.arg(count);
        }
        return model;
    }

private:
    // The reference holds only until newPage appends another page, because the list may then move
    // its elements.
    Page &current() { return model->pages.last(); }

    // The row passed in is the first one of the new page, so header fields show its values. The
    // report header is printed on the first page only, above the page header.
    void newPage(bool first, int row)
    {
        Page page;
        page.pageNo = int(model->pages.size()) + 1;
        page.width = r.pageWidth;
        page.height = r.pageHeight;
        page.fontName = r.fontName;
        page.fontSize = 10;
        model->pages.append(page);
        y = r.topMargin;
        rowsOnPage = 0;
        placed.clear();
        if (first)
            for (int n = 1; n <= r.area(ReportArea::ReportHeader).sections.size(); ++n)
                y += render(ReportArea::ReportHeader, n, row, y, &current());
        for (int n = 1; n <= r.area(ReportArea::PageHeader).sections.size(); ++n)
            y += render(ReportArea::PageHeader, n, row, y, &current());
    }

    void finishPage(int row)
    {
        // The page footer starts at the end of the body, not under the last row, so it stands at
        // the same height on short pages.
        int footY = bodyBottom;
        for (int n = 1; n <= r.area(ReportArea::PageFooter).sections.size(); ++n)
            footY += render(ReportArea::PageFooter, n, row, footY, &current());
        // Lines whose closing section did not print on this page end at the foot of the body.
        for (const Pending &p : std::as_const(pending))
            current().rules.append(PageRule{p.x1, p.y1, p.x2, bodyBottom, p.color});
        // Open lines are not carried over to the next page; a section drawn there opens its own.
        pending.clear();
    }

    QString textOf(const ReportObject &o, int row)
    {
        using K = ReportObject::Kind;
        switch (o.kind) {
        case K::Text:
            return o.text;
        case K::Field:
            return PageReport::formatValue(r.fieldValue(o.field, row), o);
        case K::Special:
            switch (o.special) {
            case ReportSpecial::RecordNumber:
                // Rows count from 0 inside and from 1 on paper; without data the number stays
                // blank.
                return row >= 0 ? QString::number(row + 1) : QString();
            case ReportSpecial::PageNumber:
                return QString::number(model->pages.isEmpty() ? 1 : current().pageNo);
            case ReportSpecial::PageCount:
                return QStringLiteral("%1");
            case ReportSpecial::PageNofM:
                // The page number is filled in first and the second placeholder is appended
                // afterwards, so that arg() does not touch it.
                return QStringLiteral("Page %1 of ").arg(model->pages.isEmpty() ? 1 : current().pageNo) +
                       QStringLiteral("%1");
            }
            return {};
        case K::Summary: {
            double sum = 0;
            // Sums the whole data set whatever row is being printed, and does so again for each
            // object and each measuring pass.
            for (int i = 0; i < r.rowCount(); ++i)
                sum += r.fieldValue(o.field, i).toDouble();
            return PageReport::formatValue(sum, o);
        }
        case K::RunningTotal:
            // Asking for the total registers its field at 0; run() adds up only the fields
            // registered here.
            if (!running.contains(o.field)) running.insert(o.field, 0);
            return PageReport::formatValue(running.value(o.field), o);
        default:
            return {};
        }
    }

    // Lays out one section for a row at y0 on the page (measures only without a page); returns its height.
    int render(ReportArea area, int number, int row, int y0, Page *page)
    {
        const ReportSection &sec = r.section(area, number);
        const int count = int(sec.objects.size());
        QList<QStringList> texts(count);
        QList<int> heights(count), extras(count, 0);
        for (int i = 0; i < count; ++i) {
            const ReportObject &o = sec.objects[i];
            heights[i] = o.height;
            if (!isTextual(o.kind)) continue;
            const QString text = textOf(o, row);
            // Without canGrow the text stays one label, even when it is wider than the object.
            texts[i] = o.canGrow ? wrapText(text, o) : QStringList{text};
            if (o.canGrow) {
                // An object can grow but never shrinks below its designed height.
                heights[i] = std::max(o.height, int(texts[i].size()) * lineHeightOf(o));
                extras[i] = heights[i] - o.height;
            }
        }
        // A grown object pushes down everything that starts below its own bottom.
        QList<int> shifts(count, 0);
        // A 240 twip object whose text takes 720 pushes what starts at or below its bottom down by
        // 480. Designed positions are compared, not shifted ones, so the order of the objects does
        // not matter, and the extras of several grown objects add up.
        for (int j = 0; j < count; ++j)
            for (int i = 0; i < count; ++i)
                if (i != j && extras[i] > 0 &&
                    sec.objects[j].top >= sec.objects[i].top + sec.objects[i].height)
                    shifts[j] += extras[i];
        int height = sec.height;
        for (int i = 0; i < count; ++i) {
            const ReportObject &o = sec.objects[i];
            if (o.kind == ReportObject::Kind::Line) {
                // The bottom of a line that ends in another section is measured there, so it says
                // nothing about the height of this one.
                if (!o.endsIn) height = std::max(height, std::max(o.top, o.bottom) + shifts[i]);
                continue;
            }
            const int bottom = o.kind == ReportObject::Kind::Box ? o.bottom : o.top + heights[i];
            height = std::max(height, bottom + shifts[i]);
        }
        // Measuring ends here, before any label, rule or open line is recorded, so a section can
        // be measured and then drawn without leaving marks twice.
        if (!page) return height;

        const int lm = r.leftMargin;
        for (int i = 0; i < count; ++i) {
            const ReportObject &o = sec.objects[i];
            const int top = y0 + o.top + shifts[i];
            switch (o.kind) {
            case ReportObject::Kind::Line:
                // The start is stored as a position on the page, but the bottom stays relative to
                // the closing section, whose place is not known yet.
                if (o.endsIn)
                    pending.append(Pending{lm + o.left, top, lm + o.right, o.bottom, *o.endsIn, o.color});
                else
                    page->rules.append(
                        PageRule{lm + o.left, top, lm + o.right, y0 + o.bottom + shifts[i], o.color});
                break;
            case ReportObject::Kind::Box:
                page->boxes.append(PageBox{lm + o.left, top, o.right - o.left, o.bottom - o.top, o.fill});
                break;
            case ReportObject::Kind::Picture:
                page->pictures.append(PagePicture{lm + o.left, top, o.width, o.height, o.image});
                break;
            default: {
                const bool counted =
                    o.kind == ReportObject::Kind::Special &&
                    (o.special == ReportSpecial::PageCount || o.special == ReportSpecial::PageNofM);
                // Wrapped lines are spaced by the line height; a single line keeps the full height
                // of its object.
                const int pitch = texts[i].size() > 1 ? lineHeightOf(o) : heights[i];
                for (int k = 0; k < texts[i].size(); ++k) {
                    PageLabel label;
                    label.name = o.name;
                    label.text = texts[i][k];
                    label.left = lm + o.left;
                    label.top = top + k * pitch;
                    label.width = o.width;
                    label.height = pitch;
                    label.align = o.align;
                    label.bold = o.bold;
                    label.fontName = o.fontName;
                    label.fontSize = pointsOf(o);
                    label.color = o.color;
                    page->labels.append(label);
                    // Page and label are remembered by index, as pointers would break when the
                    // lists grow. The page drawn on has to be the last one for this index to be
                    // right.
                    if (counted)
                        countLabels.append({int(model->pages.size()) - 1, int(page->labels.size()) - 1});
                }
            }
            }
        }
        // Lines that end in this section close here.
        for (auto it = pending.begin(); it != pending.end();) {
            // Checked after the objects were placed, so a line can also close in the section that
            // opened it.
            if (it->end == SectionRef{area, number}) {
                page->rules.append(PageRule{it->x1, it->y1, it->x2, y0 + it->bottom, it->color});
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        placed.insert(sectionKey(area, number), y0);
        return height;
    }

    struct Pending {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int bottom = 0;
        SectionRef end;
        quint32 color = 0;
    };

    const PageReport &r;
    std::shared_ptr<PageModel> model;
    int y = 0;
    int pfHeight = 0;
    int bodyBottom = 0;
    int rowsOnPage = 0;
    int forcedBreak = -1;
    int lastRowHeight = 0;
    int carry = -1;
    QList<Pending> pending;
    QHash<int, int> placed;
    QList<std::pair<int, int>> countLabels;
    QHash<QString, double> running;
};

} // namespace

QString reportAreaCode(ReportArea area)
{
    return QString::fromLatin1(kAreaCodes[int(area)]);
}

// The case of the code is ignored; an unknown code gives no value instead of a default area.
std::optional<ReportArea> reportAreaFromCode(const QString &code)
{
    for (int i = 0; i < 5; ++i)
        if (code.compare(QLatin1String(kAreaCodes[i]), Qt::CaseInsensitive) == 0) return ReportArea(i);
    return std::nullopt;
}

PageReport::PageReport() = default;

// Sections are numbered from 1. A number outside the area throws an AppError, so callers need not
// test the reference they get.
ReportSection &PageReport::section(ReportArea a, int number)
{
    ReportAreaDef &def = area(a);
    if (number < 1 || number > def.sections.size())
        throw AppError(ErrGeneral, QStringLiteral("The report has no section %1 in its area %2.")
                                       .arg(number)
                                       .arg(reportAreaCode(a)));
    return def.sections[number - 1];
}

const ReportSection &PageReport::section(ReportArea a, int number) const
{
    // The cast only shares the lookup and its error; the called function changes nothing in the
    // report.
    return const_cast<PageReport *>(this)->section(a, number);
}

// Returns the number section() expects, so the first section added to an area is 1. References to
// sections of that area may be invalid after this call.
int PageReport::addSection(ReportArea a)
{
    area(a).sections.append(ReportSection{});
    return int(area(a).sections.size());
}

// The returned reference serves to set up the new object and should not be kept past the next add
// to the same section.
ReportObject &PageReport::add(ReportArea a, int number, ReportObject object)
{
    ReportSection &sec = section(a, number);
    sec.objects.append(std::move(object));
    return sec.objects.last();
}

void PageReport::setData(const QStringList &columns, const QList<QVariantList> &rows)
{
    m_columns = columns;
    m_rows = rows;
    m_columnIndex.clear();
    // Names are stored in lower case, and of two columns that differ only in case the later one
    // wins.
    for (int i = 0; i < columns.size(); ++i)
        m_columnIndex.insert(columns[i].toLower(), i);
}

// Expects the name already in lower case, as fieldValue prepares it; -1 means there is no such
// column.
int PageReport::columnIndex(const QString &field) const
{
    return m_columnIndex.value(field, -1);
}

QVariant PageReport::fieldValue(const QString &field, int row) const
{
    // "{ado.Qty}", "Qty" and " qty " all end up as "qty". The braces have to go first, or the
    // prefix would not be at the start.
    QString name = field.trimmed();
    if (name.startsWith(QLatin1Char('{')) && name.endsWith(QLatin1Char('}')))
        name = name.mid(1, name.size() - 2);
    name = name.toLower();
    if (name.startsWith(QLatin1String("ado."))) name = name.mid(4);
    const int col = columnIndex(name);
    // A column is used only with a row that exists; otherwise the named values are tried, and an
    // unknown name gives an invalid value.
    if (col >= 0 && row >= 0 && row < m_rows.size()) return m_rows[row].value(col);
    return m_values.value(name);
}

std::shared_ptr<PageModel> PageReport::layout() const
{
    // The first run breaks only where space runs out. A second run is made at most once and its
    // own carriedRow is not asked for, so the two cannot alternate without end.
    Layouter first(*this, -1);
    std::shared_ptr<PageModel> pages = first.run();
    // A closing block alone on the last page, below the head and an empty frame, takes the last row with it.
    if (first.carriedRow() >= 0) return Layouter(*this, first.carriedRow()).run();
    return pages;
}

int PageReport::textWidth(QStringView text, const QString &fontName, int points, bool bold)
{
    const pdf::PdfFontMetrics m =
        pdf::metricsForFamily(fontName.isEmpty() ? QStringLiteral("Arial") : fontName, bold ? 1 : 0);
    // Characters outside 32 to 255 have no width in the metrics used here and count as wide as a
    // W, so text tends to wrap early and not run over.
    const int widest = m.widthOf('W');
    // Five characters of 500 thousandths at 10 points give 2500 * 10 * 20 / 1000 = 500 twips.
    double thousandths = 0;
    for (const QChar c : text) {
        const bool known = c.unicode() >= 32 && c.unicode() < 256;
        thousandths += known ? m.widthOf(static_cast<unsigned char>(c.unicode())) : widest;
    }
    // A point is 20 twips; the metrics are thousandths of the size.
    return int(std::ceil(thousandths * points * 20 / 1000.0));
}

QString PageReport::formatValue(const QVariant &value, const ReportObject &object)
{
    if (value.isNull()) return {};
    if (object.richText) return rtfPlainText(value.toString()).trimmed();
    const int type = value.typeId();
    const bool numeric = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong ||
                         type == QMetaType::Float || type == QMetaType::UInt || type == QMetaType::ULongLong;
    // Only values stored as numbers are formatted; a text that looks like a number is printed as
    // it stands.
    if (!numeric) return value.toString();
    const double v = value.toDouble();
    if (object.decimals >= 0) {
        QString text = QString::number(v, 'f', object.decimals);
        // With two decimals and trimZeros, 1.50 becomes 1.5 and 2.00 becomes 2. The test for a
        // point keeps 100 from losing its zeros.
        if (object.trimZeros && text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.'))) text.chop(1);
        }
        return text;
    }
    // Negative decimals mean no fixed format. Whole numbers below 1e15 are written out digit by
    // digit, and the rest get 15 significant digits, which hides residues: 0.1 + 0.2 prints as
    // 0.3.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

} // namespace drav
