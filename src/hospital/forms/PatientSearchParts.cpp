/*
 * Places the search windows' captions and boxes, builds their sex, age and visit date choices, and
 * turns those choices and the grid's current row into values a search can use. The widgets belong
 * to the parent passed in; ParamGrid only counts the next free place while a window is being
 * built.
 */
#include "hospital/forms/PatientSearchParts.h"

#include "core/Utility.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace drav {

// The layout is installed on the group box, which owns it, so the box must have no layout yet and
// the ParamGrid itself may be a short-lived local.
ParamGrid::ParamGrid(QGroupBox *params) : m_params(params), m_grid(new QGridLayout(params)) {}

// Pairs start at columns 0, 2 and 4; after the third m_col reaches 6 and the next pair starts a
// new row.
QLabel *ParamGrid::place(const QString &caption, QWidget *box)
{
    auto *l = new QLabel(caption, m_params);
    l->setBuddy(box);
    m_grid->addWidget(l, m_row, m_col);
    m_grid->addWidget(box, m_row, m_col + 1);
    m_col += 2;
    if (m_col >= 6) newRow();
    return l;
}

QLineEdit *ParamGrid::line(const char *name, const QString &caption)
{
    auto *e = named(new QLineEdit(m_params), name);
    place(caption, e);
    return e;
}

// Moves the row on but leaves m_col alone, so a part-filled row has to be closed with newRow()
// first.
void ParamGrid::wideRow(QWidget *w)
{
    m_grid->addWidget(w, m_row++, 0, 1, 6);
}

void ParamGrid::wideRow(QLayout *l)
{
    m_grid->addLayout(l, m_row++, 0, 1, 6);
}

void ParamGrid::newRow()
{
    m_col = 0;
    ++m_row;
}

QComboBox *sexBox(QWidget *parent)
{
    auto *box = named(new QComboBox(parent), "cmbsex");
    box->setEditable(true);
    box->addItems({QString(), QStringLiteral("M"), QStringLiteral("F")});
    return box;
}

QComboBox *ageBox(QWidget *parent)
{
    auto *box = named(new QComboBox(parent), "cmbage");
    box->addItems({QStringLiteral("Don't Remeber"), QStringLiteral("Below 14 yrs"),
                   QStringLiteral("15-30 yrs"), QStringLiteral("31-50 yrs"), QStringLiteral("51 and above")});
    return box;
}

// The cast needs ageBox's items to stand in the order of AgeGroup: "31-50 yrs" is index 3 and
// gives AgeGroup(3). No selection, index -1, counts as the first item.
AgeGroup ageOf(const QComboBox *box)
{
    return AgeGroup(std::max(0, box->currentIndex()));
}

VisitWindow VisitDateOptions::window() const
{
    return today->isChecked()   ? VisitWindow::Today
           : week->isChecked()  ? VisitWindow::Week
           : month->isChecked() ? VisitWindow::Month
           : year->isChecked()  ? VisitWindow::Year
           : range->isChecked() ? VisitWindow::Range
                                : VisitWindow::AllDates;
}

// Checks none of the options; the caller picks the starting one, and until then window() answers
// AllDates.
VisitDateOptions makeVisitDateOptions(QWidget *parent, AllDatesPlace place)
{
    VisitDateOptions o;
    o.frame = named(new QGroupBox(QStringLiteral("Remember Previous Visit Date"), parent), "Frame2");
    auto *row = new QHBoxLayout(o.frame);
    const auto option = [&](const char *name, const QString &caption) {
        auto *b = named(new QRadioButton(caption, o.frame), name);
        row->addWidget(b);
        return b;
    };
    const auto allDates = [&] { o.allDates = option("optalldates", QStringLiteral("Don't Remember")); };
    if (place == AllDatesPlace::First) allDates();
    o.today = option("optToday", QStringLiteral("To&day"));
    o.week = option("optweek", QStringLiteral("Within a week"));
    o.month = option("optmonth", QStringLiteral("Within a month"));
    o.year = option("optyear", QStringLiteral("Within a year"));
    if (place == AllDatesPlace::AfterYear) allDates();
    o.range = option("optspecificdis", QStringLiteral("Specify Date Range"));
    o.from = named(new DateBox(o.frame), "tdatefrom");
    o.to = named(new DateBox(o.frame), "tdateto");
    row->addWidget(o.from);
    row->addWidget(o.to);
    o.from->hide();
    o.to->hide();
    // The two boxes are captured as pointers by value, because o is a local that is gone when the
    // signal arrives.
    QObject::connect(o.range, &QRadioButton::toggled, o.frame, [from = o.from, to = o.to](bool on) {
        if (!on) return;
        from->show();
        to->show();
    });
    return o;
}

void wireResultKeys(Grid *grid, QDialog *form, std::function<void()> choose)
{
    QObject::connect(grid, &Grid::keyPress, form, [choose = std::move(choose)](int key) {
        if (key == 13) choose();
    });
}

QString shortDate(const QVariant &value)
{
    return value.isNull() ? QString() : toDateTime(value).toString(QStringLiteral("dd/MMM/yy"));
}

// Row 0 holds the captions, and a cell of spaces counts as no key.
QString currentKey(const Grid *grid, int col)
{
    const int row = grid->row();
    if (row < 1 || row >= grid->rows()) return {};
    return grid->textMatrix(row, col).trimmed();
}

} // namespace drav
