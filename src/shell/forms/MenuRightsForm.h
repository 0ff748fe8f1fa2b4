#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace drav {

class MainWindow;

// Frmright, "User Menu Options": the menu items a manager hides from one user. The grid lists every item of
// the main window (caption, name, "Hide"); "OK" stores the user's "Y" marks in one transaction.
class MenuRightsForm : public QWidget {
    Q_OBJECT
public:
    explicit MenuRightsForm(MainWindow *window, QWidget *parent = nullptr);
    // The controls tests and the start routine work through; each keeps its objectName.
    QLineEdit *userBox() const { return m_userName; }
    QTableWidget *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }

    // Looks the typed user up and shows that user's stored marks (and only those).
    bool validateUser();
    void save();
    // One row per menu item of the main window, its marks blank.
    void fillMenuGrid();

    // Wide enough for the caption and name columns at 1024x768; the frame sizes a child by its hint.
    QSize sizeHint() const override { return {760, 520}; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QLineEdit *m_userName = nullptr; // "User Name "
    QTableWidget *m_grid = nullptr;  // Caption, Name, Hide, Index
    QPushButton *m_ok = nullptr;     // "OK"
    QPushButton *m_cancel = nullptr; // "Cancel"
    MainWindow *m_window;
    QString m_user; // the user whose marks the grid shows
};

// A typed user name that userrole holds stays; any other opens the pick list of users ("Search form",
// over `listQuery`), whose choice replaces the text (empty when the list is left). True when the box then
// names a user; an empty box asks nothing.
bool pickTypedUser(QLineEdit *box, const QString &listQuery);

} // namespace drav
