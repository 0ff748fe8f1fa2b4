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
    // The controls tests and the start routine work through; each keeps its objectName.
    QRadioButton *allOption() const { return m_optall; }
    QPushButton *refreshButton() const { return m_cmdrefresh; }
    Grid *patientGrid() const { return m_fg1; }
    ExpiryPanel *expiryPanel() const { return m_frame1; }
    // Reads the settings, fills the patient list when linked and the expiry panel when switched on.
    void load();
    bool linked() const { return m_linked; }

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
    QLabel *m_lBLVERCAP = nullptr;
    QLabel *m_lblcloginuser = nullptr;
    QLabel *m_lbluser = nullptr;
    QLabel *m_lblchangepassword = nullptr;
    QLabel *m_label4 = nullptr;
    QLabel *m_label8 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label5 = nullptr;
    QLabel *m_label6 = nullptr;
    QFrame *m_picture1 = nullptr;
    QRadioButton *m_optdischargeorder = nullptr;
    QRadioButton *m_optall = nullptr;
    QPushButton *m_cmdrefresh = nullptr;
    Grid *m_fg1 = nullptr;
    ExpiryPanel *m_frame1 = nullptr;
    QString m_sortColumn = QStringLiteral("bills.patno");
    bool m_descending = false; // flipped before each load, so the first list is descending
    bool m_linked = false;
};

} // namespace drav
