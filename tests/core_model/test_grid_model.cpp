// The lines under the grid, checked against a plain table of texts over sequences of edits.
#include "core/model/GridModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace drav::test {

namespace {

Recordset threeRecords()
{
    Recordset rs;
    rs.appendField(QStringLiteral("code"), ColumnKind::Text, 10);
    rs.appendField(QStringLiteral("amt"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("dt"), ColumnKind::Date);
    for (int i = 0; i < 3; ++i) {
        rs.addNew();
        rs.setValue(QStringLiteral("code"), QStringLiteral("C%1").arg(i));
        rs.setValue(QStringLiteral("amt"), 12.5 * i);
        rs.setValue(QStringLiteral("dt"), QDateTime(QDate(2019, 4, 15 + i), QTime(0, 0)));
    }
    return rs;
}

// What the model must hold, kept the simple way.
struct Table {
    QList<QStringList> heading{{"code", "amt", "dt"}};
    QList<QStringList> rows{
        {"C0", "0.00", "15/04/2019"}, {"C1", "12.50", "16/04/2019"}, {"C2", "25.00", "17/04/2019"}};
    int cols = 3;

    QStringList blank() const { return QStringList(cols); }
};

struct Op {
    enum Kind { Text, Insert, Remove, Rows, Cols, Heading, Clear };
    Op(Kind k, int a = 0, int b = 0, const char *text = "")
        : kind(k), a(a), b(b), text(QString::fromUtf8(text))
    {
    }
    Kind kind;
    int a;
    int b;
    QString text;
};

void apply(const Op &op, GridModel &m, Table &t)
{
    const bool inRows = op.a >= 0 && op.a < t.rows.size();
    switch (op.kind) {
    case Op::Text:
        m.setText(op.a, op.b, op.text);
        if (inRows && op.b >= 0 && op.b < t.cols) t.rows[op.a][op.b] = op.text;
        break;
    case Op::Insert:
        m.insertRows(op.a, op.b);
        if (op.a >= 0 && op.a <= t.rows.size() && op.b > 0)
            for (int i = 0; i < op.b; ++i)
                t.rows.insert(op.a, t.blank());
        break;
    case Op::Remove:
        m.removeRows(op.a, op.b);
        if (op.a >= 0 && op.b > 0 && op.a + op.b <= t.rows.size()) t.rows.remove(op.a, op.b);
        break;
    case Op::Rows:
        m.setRowCount(op.a);
        while (t.rows.size() < op.a)
            t.rows << t.blank();
        t.rows.resize(op.a);
        break;
    case Op::Cols:
        m.setColumnCount(op.a);
        t.cols = op.a;
        for (QStringList &r : t.rows)
            r.resize(op.a);
        for (QStringList &h : t.heading)
            h.resize(op.a);
        break;
    case Op::Heading:
        m.setHeadingLines(op.a);
        while (t.heading.size() < op.a)
            t.heading << (t.rows.isEmpty() ? t.blank() : t.rows.takeFirst());
        while (t.heading.size() > op.a)
            t.rows.prepend(t.heading.takeLast());
        break;
    case Op::Clear:
        m.clearCells();
        for (QStringList &r : t.rows)
            r = t.blank();
        for (QStringList &h : t.heading)
            h = t.blank();
        break;
    }
}

struct EditCase {
    const char *name;
    QList<Op> ops;
};

void PrintTo(const EditCase &c, std::ostream *os)
{
    *os << c.name;
}

QStringList g_warnings;

// The model tester reports a broken notification (rows announced but not there, a wrong parent) as a warning.
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) g_warnings << message;
}

class GridModelEdits : public ::testing::TestWithParam<EditCase> {};

// The same lines made by a text source: the heading set first, then three lines whose text the source
// makes as they are read.
void startFromTextSource(GridModel &m)
{
    const Table t;
    m.setColumnCount(t.cols);
    m.setHeadingLines(1);
    for (int c = 0; c < t.cols; ++c)
        m.setHeadingText(0, c, t.heading[0][c]);
    m.setTextSource({.rows = int(t.rows.size()),
                     .columns = t.cols,
                     .text = [t](int r, int c) { return t.rows.value(r).value(c); },
                     .alignment = {}});
}

TEST_P(GridModelEdits, AgreesWithAPlainTable)
{
    for (const bool fromText : {false, true}) {
        SCOPED_TRACE(fromText ? "text source" : "recordset");
        g_warnings.clear();
        const QtMessageHandler before = qInstallMessageHandler(collectWarnings);
        GridModel m;
        auto tester = std::make_unique<QAbstractItemModelTester>(
            &m, QAbstractItemModelTester::FailureReportingMode::Warning);
        if (fromText)
            startFromTextSource(m);
        else
            m.fill(threeRecords());
        Table t;
        for (const Op &op : GetParam().ops)
            apply(op, m, t);

        ASSERT_EQ(m.rowCount(), t.rows.size());
        ASSERT_EQ(m.columnCount(), t.cols);
        ASSERT_EQ(m.headingLines(), t.heading.size());
        for (int c = 0; c < t.cols; ++c) {
            QStringList lines;
            for (int h = 0; h < t.heading.size(); ++h) {
                EXPECT_EQ(m.headingText(h, c), t.heading[h][c]) << "heading " << h << "," << c;
                lines << t.heading[h][c];
            }
            EXPECT_EQ(m.headerData(c, Qt::Horizontal).toString(), lines.join(QLatin1Char('\n')));
            for (int r = 0; r < t.rows.size(); ++r) {
                EXPECT_EQ(m.text(r, c), t.rows[r][c]) << "cell " << r << "," << c;
                EXPECT_EQ(m.index(r, c).data().toString(), t.rows[r][c]) << "shown " << r << "," << c;
            }
        }
        tester.reset();
        qInstallMessageHandler(before);
        EXPECT_EQ(g_warnings, QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GridModelEdits,
    ::testing::Values(
        EditCase{"FilledAsRead", {}},
        // An empty text written over a record's value stays empty.
        EditCase{"WritesOverFilledCells",
                 {{Op::Text, 1, 0, "X"}, {Op::Text, 2, 2, ""}, {Op::Text, 0, 1, "9"}}},
        // Records stay with their lines when lines come and go around them.
        EditCase{"LinesInsertedAmongRecords",
                 {{Op::Insert, 1, 2}, {Op::Text, 1, 0, "new"}, {Op::Remove, 0, 1}, {Op::Insert, 4, 1}}},
        // A column dropped and added again comes back blank, not with the records' old values.
        EditCase{"ColumnsShrinkAndGrowBlank", {{Op::Cols, 1}, {Op::Cols, 4}, {Op::Text, 0, 3, "*"}}},
        EditCase{"HeadingTakesAndGivesBackLines",
                 {{Op::Heading, 2}, {Op::Text, 0, 1, "a"}, {Op::Heading, 0}, {Op::Heading, 1}}},
        EditCase{"HeadingLinesBeyondTheRows", {{Op::Rows, 0}, {Op::Heading, 3}, {Op::Heading, 1}}},
        EditCase{"RowsTruncateAndExtend", {{Op::Rows, 1}, {Op::Rows, 4}, {Op::Text, 3, 1, "z"}}},
        EditCase{"ClearDropsTheRecords", {{Op::Clear}, {Op::Text, 0, 0, "a"}, {Op::Insert, 3, 1}}},
        EditCase{"OutOfRangeIgnored",
                 {{Op::Text, 9, 0, "x"},
                  {Op::Text, 0, 9, "x"},
                  {Op::Text, -1, 0, "x"},
                  {Op::Remove, 2, 5},
                  {Op::Insert, 9, 1},
                  {Op::Remove, -1, 1}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GridModelFill, NumbersRightAlignedAndValuesKept)
{
    GridModel m;
    m.fill(threeRecords());
    EXPECT_EQ(m.columnAlignment(0), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(m.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // Type-ahead and checks read the record's value, not the text shown.
    EXPECT_EQ(m.index(1, 1).data(GridModel::ValueRole).toDouble(), 12.5);
    m.setText(1, 1, QStringLiteral("7"));
    EXPECT_EQ(m.index(1, 1).data(GridModel::ValueRole).toString(), QStringLiteral("7"));
}

// A text source makes a cell's text only when it is read, so a large register costs the lines shown; the
// column alignment stays unless the source gives the cell its own, and clearing or a fill forgets the source.
TEST(GridModelTextSource, MakesOnlyTheCellsReadAndKeepsTheLook)
{
    GridModel m;
    m.setColumnCount(2);
    m.setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    const int rows = 500000;
    m.setTextSource({.rows = rows,
                     .columns = 2,
                     .text = [](int r, int c) { return QStringLiteral("%1:%2").arg(r).arg(c); },
                     .alignment =
                         [](int r, int c) {
                             return r == 7 && c == 0 ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment();
                         }});
    ASSERT_EQ(m.rowCount(), rows);
    EXPECT_EQ(m.sourceTextsMade(), 0);
    EXPECT_EQ(m.index(rows - 1, 1).data().toString(), QStringLiteral("499999:1"));
    EXPECT_EQ(m.index(3, 0).data(GridModel::ValueRole).toString(), QStringLiteral("3:0"));
    EXPECT_EQ(m.sourceTextsMade(), 2);
    EXPECT_EQ(m.index(3, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(m.index(7, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // A written cell and the look of a cell are the cell's own.
    m.setText(5, 0, QStringLiteral("mine"));
    m.setBackColor(6, 1, 0xff00ff00u);
    EXPECT_EQ(m.text(5, 0), QStringLiteral("mine"));
    EXPECT_EQ(m.text(6, 1), QStringLiteral("6:1"));
    EXPECT_EQ(m.backColor(6, 1), 0xff00ff00u);
    // A smaller source replaces the lines and what was written on them.
    m.setTextSource(
        {.rows = 2, .columns = 2, .text = [](int r, int) { return QString::number(r); }, .alignment = {}});
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(m.backColor(1, 1), 0u);
    m.clearCells();
    EXPECT_EQ(m.text(1, 0), QString());
    m.setTextSource(
        {.rows = 2, .columns = 2, .text = [](int, int) { return QStringLiteral("x"); }, .alignment = {}});
    m.fill(threeRecords());
    EXPECT_EQ(m.text(1, 0), QStringLiteral("C1"));
}

TEST(GridModelLook, ColoursBoldAndFixedColumns)
{
    GridModel m;
    m.setColumnCount(3);
    m.setRowCount(2);
    m.setFixedColumns(1);
    const QModelIndex cell = m.index(1, 2);
    EXPECT_FALSE(cell.data(GridModel::BackRole).isValid());
    EXPECT_FALSE(cell.data(GridModel::BoldRole).toBool());
    m.setBackColor(1, 2, 0xffc80000u);
    m.setForeColor(1, 2, 0xff0000ffu);
    m.setBold(1, 2, true);
    m.setFontFamily(1, 2, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(cell.data(GridModel::BackRole).toUInt(), 0xffc80000u);
    EXPECT_EQ(cell.data(GridModel::ForeRole).toUInt(), 0xff0000ffu);
    EXPECT_TRUE(cell.data(GridModel::BoldRole).toBool());
    EXPECT_EQ(cell.data(GridModel::FontFamilyRole).toString(), QStringLiteral("Liberation Sans"));
    // The look belongs to the cell: a line inserted above carries it down.
    m.insertRows(0, 1);
    EXPECT_EQ(m.backColor(2, 2), 0xffc80000u);
    EXPECT_EQ(m.backColor(1, 2), 0u);
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(m.flags(m.index(0, 1)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(m.index(0, 0).data(GridModel::FixedColumnRole).toBool());
}

} // namespace

} // namespace drav::test
