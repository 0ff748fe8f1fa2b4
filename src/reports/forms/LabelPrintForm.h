#pragma once

#include "reports/documents/LabelPrint.h"

#include <QDialog>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace drav {

class NumberBox;

// "LAbel Printing Form" (newlprn): item labels on a sheet layout. The items are typed as codes separated by
// commas or chosen from the item list ("&Items"); the layout comes from the label layouts; the starting row
// and column say where the first free label of the first sheet is. "Pre&view" shows the sheets, "&Print"
// prints them.
class LabelPrintForm : public QWidget {
    Q_OBJECT
public:
    explicit LabelPrintForm(QWidget *parent = nullptr);

    QLineEdit *layoutBox() const { return m_layout; }
    QLineEdit *itemsBox() const { return m_items; }
    NumberBox *rowBox() const { return m_row; }
    NumberBox *colBox() const { return m_col; }
    NumberBox *perItemBox() const { return m_perItem; }
    QPushButton *previewButton() const { return m_preview; }
    QPushButton *printButton() const { return m_print; }

    LabelJob job() const;
    // Builds the sheets and shows or prints them; false when nothing was sent (the reason was shown).
    bool run(bool preview);

private:
    QLineEdit *m_layout = nullptr;
    QLineEdit *m_items = nullptr;
    NumberBox *m_row = nullptr;
    NumberBox *m_col = nullptr;
    NumberBox *m_perItem = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_print = nullptr;
};

// The small dialog that asks for the label layout and the first free place when a print names no layout
// (frmlabelget): "&OK" takes the boxes, "&Cancel", Esc and the close box print nothing.
class LabelGetDialog : public QDialog {
    Q_OBJECT
public:
    explicit LabelGetDialog(QWidget *parent = nullptr);
    QLineEdit *nameBox() const { return m_name; }
    NumberBox *rowBox() const { return m_row; }
    NumberBox *colBox() const { return m_col; }

private:
    QLineEdit *m_name = nullptr;
    NumberBox *m_row = nullptr;
    NumberBox *m_col = nullptr;
};

// Builds the labels of a job and shows or prints them; false when nothing was sent (the reason was shown).
bool sendLabels(const LabelJob &job, bool preview);

// A bill's hand-over of its items to label printing: a layout name of blanks only asks for the layout and
// the first free place (a box left blank or not a number gives 0: the first label of the sheet); otherwise
// a starting row or column below 1 counts as 1. The labels print at once.
bool printLabels(const QString &layout, const QStringList &itemCodes, int startRow, int startCol,
                 int perItem);

} // namespace drav
