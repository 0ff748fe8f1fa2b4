#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace drav {

class Grid;

// "Search Data" (frmSearchonGrid): finds a value in one column of another form's grid. Find searches from the
// first row, Find Next from the row after the current one, both wrapping; the found cell becomes current and
// is coloured. Nothing found leaves the grid where it was.
class GridSearchForm : public QDialog {
    Q_OBJECT
public:
    GridSearchForm(Grid *grid, QWidget *parentForm, const QColor &useColor = {}, QWidget *parent = nullptr);

    QComboBox *columnBox() const { return m_columns; }
    QLineEdit *findBox() const { return m_find; }
    // The grid columns offered, in the order of the combo box.
    const QList<int> &columns() const { return m_cols; }
    // True when a cell was found.
    bool search(bool fromTop);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<Grid> m_grid;
    QColor m_color;
    int m_captionRow = 0;
    QList<int> m_cols;
    QComboBox *m_columns = nullptr;
    QLineEdit *m_find = nullptr;
};

// Opens the search window over the grid's form, modal or modeless, with the keyboard; an invalid colour
// means light grey.
GridSearchForm *showGridSearch(Grid *grid, QWidget *parentForm, bool modal, const QColor &color = {});

} // namespace drav
