/*
 * Searches one column of a grid that belongs to another form, from a small window of its own. The
 * constructor offers the grid's visible, captioned columns, and the buttons and the F3 and F4 keys
 * all end in search(), which moves the grid's cursor to the hit. The grid is held by a guarded
 * pointer, since a modeless window can outlive it. showGridSearch decides who deletes the window.
 */
#include "ui/picklist/GridSearchForm.h"

#include "core/Prompt.h"
#include "core/picklist/PickQuery.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

GridSearchForm::GridSearchForm(Grid *grid, QWidget *parentForm, const QColor &useColor, QWidget *parent)
    : QDialog(parent), m_grid(grid), m_color(useColor.isValid() ? useColor : QColor(200, 200, 200))
{
    setObjectName(QStringLiteral("frmSearchonGrid"));
    setWindowTitle(QStringLiteral("Search Data"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *top = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Search For"), this);
    auto *row = new QHBoxLayout(frame);
    m_columns = new QComboBox(frame);
    m_columns->setObjectName(QStringLiteral("cmbcolumns"));
    m_find = new QLineEdit(frame);
    m_find->setObjectName(QStringLiteral("txtfind"));
    auto *find = new QPushButton(QStringLiteral("Fi&nd(F4)"), frame);
    auto *next = new QPushButton(QStringLiteral("Find Next(F3)"), frame);
    auto *cancel = new QPushButton(QStringLiteral("Cancel(Esc)"), frame);
    for (QWidget *w :
         {static_cast<QWidget *>(m_columns), static_cast<QWidget *>(m_find), static_cast<QWidget *>(find),
          static_cast<QWidget *>(next), static_cast<QWidget *>(cancel)})
        row->addWidget(w);
    top->addWidget(frame);
    connect(find, &QPushButton::clicked, this, [this] { search(true); });
    connect(next, &QPushButton::clicked, this, [this] { search(false); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The window has nothing to search once its form is gone, so it closes with it.
    if (parentForm) connect(parentForm, &QObject::destroyed, this, &QDialog::reject);
    if (m_grid)
        for (int c = 0; c < m_grid->cols(); ++c) {
            const QString caption = m_grid->textMatrix(m_captionRow, c).trimmed();
            if (m_grid->colWidth(c) <= 0 || m_grid->isColHidden(c) || caption.isEmpty()) continue;
            // m_cols runs parallel to the combo box: with grid column 1 hidden, entry 1 of the box
            // stands for grid column 2. Add to both or to neither.
            m_cols << c;
            m_columns->addItem(caption);
        }
    // Qt selects the first item added to an empty combo box; clearing that makes search() ask for
    // a column until one is chosen.
    m_columns->setCurrentIndex(-1);
    new FormKeys(this);
}

bool GridSearchForm::search(bool fromTop)
{
    // The guarded pointer turns null when the grid is destroyed, and the window then closes
    // instead of searching.
    if (!m_grid) {
        reject();
        return false;
    }
    const int index = m_columns->currentIndex();
    if (index < 0 || index >= m_cols.size()) {
        msgBox(QStringLiteral("Choose the column to search in"));
        return false;
    }
    const int col = m_cols.at(index);
    // Row 0 holds the captions, so data rows run from 1 to rows() - 1, and a grid with captions
    // alone ends here without a message.
    const int last = m_grid->rows() - 1;
    if (last < 1) return false;
    int start = 1;
    if (!fromTop) {
        // With the cursor on row 4 of 10, Find Next looks at rows 5 to 10 here and at 1 to 4 in
        // the second loop, so the current row comes last.
        start = std::max(1, m_grid->row());
        if (start < last) ++start;
    }
    const QString typed = m_find->text();
    int found = -1;
    for (int r = start; r <= last && found < 0; ++r)
        if (cellMatches(m_grid->textMatrix(r, col), typed)) found = r;
    // The wrapped part; after Find it has no rows, as start is 1.
    for (int r = 1; r < start && found < 0; ++r)
        if (cellMatches(m_grid->textMatrix(r, col), typed)) found = r;
    if (found < 0) {
        msgBox(QStringLiteral("Sorry! The Entered Value Does not exist. Please Change and Retry"),
               MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    m_grid->setCurrent(found, col);
    if (found > 1) m_grid->setTopRow(found);
    m_grid->setCellBackColor(found, col, m_color);
    return true;
}

void GridSearchForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F3:
        search(false);
        return;
    case Qt::Key_F4:
        search(true);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

GridSearchForm *showGridSearch(Grid *grid, QWidget *parentForm, bool modal, const QColor &color)
{
    auto *form = new GridSearchForm(grid, parentForm, color, parentForm);
    // A modal window is deleted below, so it must not delete itself on closing as well. A modeless
    // one does delete itself, so the returned pointer is good only until it closes.
    form->setAttribute(Qt::WA_DeleteOnClose, !modal);
    if (modal) {
        showModal(form);
        delete form;
        return nullptr;
    }
    // Over the form whose grid it searches, with the keyboard on the column to search in; the form takes
    // the keyboard back when it closes.
    showOver(form, parentForm);
    form->columnBox()->setFocus();
    return form;
}

} // namespace drav
