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
    QRadioButton *allOption() const { return m_allAdmitted; }
    QPushButton *refreshButton() const { return m_refresh; }
    Grid *patientGrid() const { return m_patients; }
    ExpiryPanel *expiryPanel() const { return m_expiry; }
    // Reads the settings, fills the patient list when linked and the expiry panel when switched on.
    void load();
    bool linked() const { return m_linked; }

    // Fills the patient list from the hospital's database; false, told in words, when the read fails.
    bool LoadPatients();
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
    QLabel *m_version = nullptr;
    QLabel *m_currentUser = nullptr;
    QLabel *m_login = nullptr;
    QLabel *m_changePassword = nullptr;
    QLabel *m_releaseNotes = nullptr;
    QLabel *m_showExpiry = nullptr;
    QLabel *m_website = nullptr;
    QLabel *m_developedByLabel = nullptr;
    QLabel *m_developer = nullptr;
    QFrame *m_patientPanel = nullptr;
    QRadioButton *m_dischargeOrdered = nullptr;
    QRadioButton *m_allAdmitted = nullptr;
    QPushButton *m_refresh = nullptr;
    Grid *m_patients = nullptr;
    ExpiryPanel *m_expiry = nullptr;
    QString m_sortColumn = QStringLiteral("bills.patno");
    bool m_descending = false; // flipped before each load, so the first list is descending
    bool m_linked = false;
};

} // namespace drav
