#pragma once

#include "core/db/Recordset.h"
#include "core/picklist/PickOrders.h"
#include "ui/picklist/PickSetup.h"

#include <QDialog>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace drav {

class Grid;
struct PickFilters;

// What the single- and multiple-choice pick lists share: the rows of the opener's query in a grid, the
// offered orders, the hide and consultant filters, typing to jump in the current order, the status line and
// remembering the order once when the list closes. Esc cancels wherever the focus is.
class PickListBase : public QDialog {
    Q_OBJECT
public:
    bool escaped() const { return m_escaped; }
    QString currentOrder() const { return m_currentOrder; }
    QString typedKey() const { return m_typed; }
    Grid *grid() const { return m_grid; }
    QCheckBox *hideBox() const { return m_hide; }

    // Reopens the query in the current order, direction and filters.
    virtual void redrawGrid() = 0;

protected:
    PickListBase(const PickSetup &setup, const Recordset &rs, QWidget *parent);

    void createGrid(const QString &objectName);
    // The "Hide Not in Use" box (shown when the opener gives its condition) and the consultant filters,
    // added to `row`; a change reopens the rows.
    void addFilters(QBoxLayout *row, const QString &hideCaption, const QString &hideName);
    // Opens the query in `orderExpression` and `direction` with the filters as ticked; false (after saying
    // why) when it fails, the rows as they were.
    bool openRows(const QString &orderExpression, const QString &direction = {});
    // The grid row (from 1) that `typed` lands on in column `field` of rows sorted that way, the recordset
    // moved there; -1 when nothing begins with it.
    int landingRow(const QString &field, const QString &typed, bool ascending);
    // Typing to jump: `typed` (all that was typed) becomes the typed key. The cursor goes to the row whose
    // code is the whole text (any case) or, when none is, to the first row whose `field` begins with it; on
    // neither it stays, the status line says so, and the list chooses nothing until the text or the cursor
    // changes. True when it landed.
    // With `stayWhereItFits` (a Backspace) a current row that the shorter text still finds keeps the cursor,
    // unless the text is another row's whole code.
    bool landTyped(const QString &typed, const QString &field, bool ascending, bool stayWhereItFits = false);
    // Nothing typed, or the typed key found its row: the current row may be chosen.
    bool typedLanded() const { return !m_typedMissed; }
    void clearTyped();
    // Moves the cursor to the grid row the typing found.
    virtual void moveToTyped(int gridRow) = 0;
    // The typed key and the current order in the status line.
    void showTyped();
    void showOrder();
    // True the first time only: the list remembers its order and widths once, however it closes.
    bool firstClose();

    // The box whose typing opened the list takes the keys of its window pressed in the list (belongToBox of
    // ui/keyboard/ProgramKeys.h), but the function keys the list answers itself unmodified.
    void belongToTypingBox(const QList<int> &ownFunctionKeys);
    // Keys the form handles itself before typing is looked at; true when handled.
    virtual bool formKey(QObject *watched, QKeyEvent *key) = 0;
    // Whether keys on `watched` type ahead.
    virtual bool typesAhead(QObject *watched) const = 0;
    virtual void typeAhead(QChar ch) = 0;
    virtual void backspace();
    bool eventFilter(QObject *watched, QEvent *event) override;

    PickSetup m_setup;
    Recordset m_records;
    QList<PickOrder> m_orders;
    QString m_currentOrder;
    QString m_typed;
    bool m_loading = false;
    bool m_escaped = false;

    Grid *m_grid = nullptr;
    QList<QPushButton *> m_orderButtons;
    QCheckBox *m_hide = nullptr;
    QComboBox *m_speciality = nullptr;
    QComboBox *m_type = nullptr;
    QLabel *m_typedLabel = nullptr;
    QLabel *m_orderLabel = nullptr;

private:
    PickFilters filters() const;
    int codeRow(const QString &typed);
    bool currentRowFits(const QString &typed, const QString &field) const;
    QString codeColumn() const;

    bool m_closed = false;
    bool m_typedMissed = false;
    bool m_movingToTyped = false;
};

} // namespace drav
