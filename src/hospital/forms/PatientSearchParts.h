#pragma once

#include "hospital/forms/Named.h"
#include "hospital/patients/PatientSearch.h"

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;

// What the patient search and the OPD searches share: the parameters' grid of captions and boxes, the sex
// and age boxes, the "Remember Previous Visit Date" options, the result grid's keys and the choice handed
// back.

// The search parameters placed three caption-and-box pairs a row.
class ParamGrid {
public:
    explicit ParamGrid(QGroupBox *params);
    // A caption (the box's buddy) and its box in the next place; answers the caption.
    QLabel *place(const QString &caption, QWidget *box);
    QLineEdit *line(const char *name, const QString &caption);
    // The next widget or layout takes a whole row.
    void wideRow(QWidget *w);
    void wideRow(QLayout *l);
    // Places from the start of the next row.
    void newRow();
    QGridLayout *layout() const { return m_grid; }
    int row() const { return m_row; }
    int col() const { return m_col; }

private:
    QWidget *m_params;
    QGridLayout *m_grid;
    int m_row = 0;
    int m_col = 0;
};

// "Sex" ("cmbsex", editable: blank, M, F) and "Age" ("cmbage": the age ranges, "Don't Remeber" first).
QComboBox *sexBox(QWidget *parent);
QComboBox *ageBox(QWidget *parent);
AgeGroup ageOf(const QComboBox *box);

// "Remember Previous Visit Date" ("Frame2"): the windows of the last visit and a date range whose two
// boxes show once the range is chosen (and stay).
struct VisitDateOptions {
    QGroupBox *frame = nullptr;
    QRadioButton *allDates = nullptr, *today = nullptr, *week = nullptr, *month = nullptr, *year = nullptr,
                 *range = nullptr;
    DateBox *from = nullptr, *to = nullptr;
    VisitWindow window() const;
};
// The options in their window's order: "Don't Remember" first, or after "Within a year".
enum class AllDatesPlace { First, AfterYear };
VisitDateOptions makeVisitDateOptions(QWidget *parent, AllDatesPlace place);

// The result grid's keys: Enter chooses the current row, Esc cancels.
void wireResultKeys(Grid *grid, QDialog *form, std::function<void()> choose);

// A date cell as the result grids show it ("dd/MMM/yy"); empty when there is none.
QString shortDate(const QVariant &value);

// The key in column `col` of the grid's current row, empty on the heading or a row without one.
QString currentKey(const Grid *grid, int col);

} // namespace drav
