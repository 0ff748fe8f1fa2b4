#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace drav {

class ExpiryPanel;
class Grid;
class GridSearchForm;

// Form1, "Dravolin": the first child window of the main window. It shows the admitted patients of the linked
// hospital product (F7 holds or releases one), the item expiry summary, the version and user captions and the
// change-of-password and release-notes links.
class StartPage : public QWidget {
    Q_OBJECT
public:
    explicit StartPage(QWidget *parent = nullptr);
    // Reads the settings, fills the patient list when linked and the expiry panel when switched on.
    void load();
    bool linked() const { return m_linked; }

    QLabel *LBLVERCAP = nullptr, *lblcloginuser = nullptr, *lbluser = nullptr;
    QLabel *lblchangepassword = nullptr, *Label4 = nullptr, *Label8 = nullptr;
    QLabel *Label2 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    QFrame *Picture1 = nullptr;
    QRadioButton *optdischargeorder = nullptr, *optall = nullptr;
    QPushButton *cmdrefresh = nullptr;
    Grid *fg1 = nullptr;
    ExpiryPanel *Frame1 = nullptr;

    void LoadPatients();
    // F7 on the current row: hold or release the patient.
    void holdOrRelease();
    // Sorts by a list column (the double-click of the list).
    void sortBy(int column);
    // F3: the search window over the patient list, modeless; null when the page is not linked or the
    // hospital database cannot be reached.
    GridSearchForm *searchPatients();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_sortColumn = QStringLiteral("bills.patno");
    bool m_descending = false; // flipped before each load, so the first list is descending
    bool m_linked = false;
};

} // namespace drav
