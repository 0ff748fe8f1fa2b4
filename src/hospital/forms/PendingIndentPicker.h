#pragma once

#include "hospital/indents/PendingIndents.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;

namespace drav {

class Grid;

// "Choose Order to Adjust": the patient's pending indent lines. Enter or a double click marks a line, Ctrl+A
// inverts every mark, F3 finds the next line by the chosen criterion, F5 hands back the marked lines; Esc
// and the close box hand back nothing.
class PendingIndentPicker : public QDialog {
    Q_OBJECT
public:
    explicit PendingIndentPicker(const QString &patno, QWidget *parent = nullptr);
    // The marked lines in grid order, once OK was pressed; empty otherwise.
    const QList<PendOrder> &chosen() const { return m_chosen; }
    Grid *grid() const { return m_grid; }
    QComboBox *criterion() const { return m_criterion; }
    QLineEdit *searchText() const { return m_search; }
    void accept() override;
    void search();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggleMark(int row);
    void paintRow(int row, const QColor &colour);

    Grid *m_grid = nullptr;
    QComboBox *m_criterion = nullptr;
    QLineEdit *m_search = nullptr;
    QList<PendingIndentLine> m_lines;
    QList<PendOrder> m_chosen;
};

// Opens the picker modally and returns the chosen lines (empty after Esc or with nothing marked).
QList<PendOrder> pickPendingIndents(const QString &patno, QWidget *parent = nullptr);
// Installs the picker as the window the sale and indoor-patient bill forms open with Ctrl+F3 ("frmPending").
void installPendingIndentPicker();

} // namespace drav
