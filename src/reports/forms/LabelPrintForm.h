#pragma once

#include "reports/documents/LabelPrint.h"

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

} // namespace drav
