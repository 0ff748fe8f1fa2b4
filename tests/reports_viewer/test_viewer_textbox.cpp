/*
 * Lays out the first page of a text-box report for three sets of rows and checks it against stored
 * text. Each case refills rvrows, builds a request and a viewer, and turns the page into lines
 * with dump(). That text is compared with the section of textbox.txt that bears the case's name.
 * With DRAV_UPDATE_GOLDEN set, nothing is compared and the file is written anew from the collected
 * texts after the last case.
 */
#include "ViewerFixture.h"

#include "core/formstate/ReportColumns.h"

#include <QFile>
#include <QMap>

using namespace drav;
using namespace drav::test;

namespace {

class ViewerTextBox : public ViewerDbTest {
protected:
    // Every label and rule of the page, one a line.
    static QString dump(const Page &page)
    {
        QString out = QStringLiteral("page %1 x %2 font %3 %4\n")
                          .arg(page.width)
                          .arg(page.height)
                          .arg(page.fontName)
                          .arg(page.fontSize);
        // A CR LF inside a label becomes |, because the stored file is read back line by line.
        // Labels keep the page's own order, so a mere reordering fails the test too.
        for (const PageLabel &l : page.labels)
            out += QStringLiteral("label %1 [%2] %3,%4 %5x%6 a%7 b%8 u%9 f%10 e%11\n")
                       .arg(l.name, QString(l.text).replace(QStringLiteral("\r\n"), QStringLiteral("|")))
                       .arg(l.left)
                       .arg(l.top)
                       .arg(l.width)
                       .arg(l.height)
                       .arg(l.align)
                       .arg(int(l.bold))
                       .arg(int(l.underline))
                       .arg(l.fontSize)
                       .arg(int(l.editableBox));
        for (const PageRule &r : page.rules)
            out += QStringLiteral("rule %1,%2 %3,%4\n").arg(r.x1).arg(r.y1).arg(r.x2).arg(r.y2);
        return out;
    }
};

} // namespace

// The text-box first page is kept as laid out today, label by label: grouped with sub totals and footers, a
// cell wrapped over lines, a report without groups, and one that runs over the page.
TEST_P(ViewerTextBox, FirstPageKeepsEveryBoxAndRule)
{
    struct Case {
        const char *name;
        int rows; // numbered rows; 0: the grouped rows
        bool grouped;
    };
    const Case cases[] = {{"grouped", 0, true}, {"plain", 4, false}, {"over the page", 80, true}};
    const QString path = QStringLiteral(DRAV_VIEWER_GOLDEN_DIR "/textbox.txt");
    const bool update = qEnvironmentVariableIsSet("DRAV_UPDATE_GOLDEN");
    QMap<QString, QString> golden, written;
    // A file that cannot be opened leaves the map empty, and each case then fails against an empty
    // string unless the run is an update.
    if (QFile f(path); f.open(QIODevice::ReadOnly)) {
        QString name;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            // mid(3) drops the "== " mark. The line end that split took off is put back below, so
            // a section can equal dump()'s text exactly.
            if (line.startsWith(QLatin1String("== ")))
                name = line.mid(3);
            else if (!name.isEmpty() && !line.isEmpty())
                golden[name] += line + QLatin1Char('\n');
        }
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute(QStringLiteral("delete from rvrows"));
        if (c.rows == 0) {
            // The 25 letters overrun the Item column's width of 10. G1 holds two rows, 10 + 20.5 =
            // 30.5, and G2 one row of 30.
            insertRow(QStringLiteral("A1"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), QStringLiteral("G1"),
                      QStringLiteral("S1"), 10);
            insertRow(QStringLiteral("A2"), QStringLiteral("TWO\nLINES"), QStringLiteral("G1"),
                      QStringLiteral("S2"), 20.5);
            insertRow(QStringLiteral("A3"), QStringLiteral("THREE"), QStringLiteral("G2"), QString(), 30);
        } else {
            insertNumbered(c.rows, c.grouped ? QStringLiteral("G") : QString());
        }
        Recordset rs = rows();
        PrnColumns cols;
        PrnColOptions totalled;
        totalled.totals = true;
        if (c.grouped) totalled.grpfl = QStringLiteral("grp");
        // Width 12 is what singles out Amount for the totals and the grouping, so a change to that
        // width has to be made in the condition below as well.
        for (const auto &[caption, field, width] :
             {std::tuple{"Code", "code", 6}, std::tuple{"Item", "name", 10}, std::tuple{"Amount", "amt", 12}})
            addPrnCol(cols, QString::fromLatin1(caption), QString::fromLatin1(field), width,
                      width == 12 ? totalled : PrnColOptions{});
        ReportRequest q = request(rs, cols);
        q.headings[1] = QStringLiteral("MARCH");
        q.footers[0] = QStringLiteral("Checked by");
        q.footers[1] = QStringLiteral("Signed");
        auto viewer =
            std::make_shared<PagedReportViewer>(q, LabelColl::build(q.columns), ReportStyle{}, true);
        const QString text = dump(viewer->report().pages().first());
        written.insert(QString::fromLatin1(c.name), text);
        if (!update) {
            EXPECT_EQ(golden.value(QString::fromLatin1(c.name)).toStdString(), text.toStdString());
        }
    }
    if (update) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // QMap goes by key, so the sections are stored as grouped, over the page, plain, whatever
        // order the cases ran in.
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            f.write((QStringLiteral("== ") + it.key() + QLatin1Char('\n') + it.value()).toUtf8());
    }
}

DRAV_DB_TEST_KINDS(ViewerTextBox);
