#pragma once

#include "hospital/indents/RoomBoard.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace drav {

class DateBox;

// "Room Status": every room of the hospital as one button, vacant ones told from taken ones, each explained
// in its tooltip and, while it has the focus, in the details panel; filters by category and floor, a sort,
// F2 Refresh and F8 Cancel. A click (or Enter) picks a room after the question, unless only viewing.
class RoomStatusForm : public QDialog {
    Q_OBJECT
public:
    explicit RoomStatusForm(QWidget *parent = nullptr);

    // Inputs, read when the dialog is first shown.
    bool viewOnly = false;
    QStringList occupiedRooms;
    bool babyCaught = false;
    bool emergencyOnly = false;
    QString panelCode;
    // Results.
    QString roomCode;
    bool quit = false;

    const QList<QPushButton *> &roomButtons() const { return m_buttons; }
    QScrollArea *board() const { return m_board; }
    QString detailsText() const;
    // Builds the board with the filters as they stand (F2).
    void refresh();
    // Empties the board (F8).
    void clearBoard();
    void pick(QPushButton *button);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadFilters();
    void showDetails(QPushButton *button);

    bool m_loaded = false;
    bool m_tablesLacking = false; // the hospital's database cannot give the board: said once, nothing read
    bool m_colourMode = true;
    QList<RoomEntry> m_rooms;
    QList<QPushButton *> m_buttons;
    DateBox *m_date = nullptr;
    QComboBox *m_category = nullptr;
    QStringList m_categoryCodes;
    QComboBox *m_floor = nullptr;
    QComboBox *m_sort = nullptr;
    QCheckBox *m_onlyVacant = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_details = nullptr;
    QScrollArea *m_board = nullptr;
    QWidget *m_boardPanel = nullptr;
};

} // namespace drav
