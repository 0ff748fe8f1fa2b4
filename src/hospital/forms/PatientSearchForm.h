#pragma once

#include "hospital/forms/PatientSearchParts.h"
#include "hospital/patients/OpdSearch.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace drav {

class Connection;
class Recordset;
class DateBox;
class Grid;
class NumberBox;

// Which search the window is: the hospital's patients, every OPD visit, or the OPD card visits.
enum class PatientSearchKind { Patients, OpdVisits, OpdCards };

// What an opener fixes before the search opens. Only the OPD visit search reads the patient's code and the
// three limits below; both the patient and the OPD visit search read the OPD type.
struct PatientSearchSetup {
    QString pcode; // only this patient's visits; searched at once
    QString opdType;
    bool emergencyOnly = false;
    bool notDischargedOnly = false;
    bool withDeductionEntries = false;
    bool focusOnName = false;
};

// The three search windows, one class. In each F2 searches, Enter or a double click on a row with a key
// chooses it, Esc, "Esc: &Cancel" and the close box cancel.
// - "Search for Existing Patient" (frmSrchPatient) finds a hospital patient by any mix of criteria and hands
//   back the patient's code; F7 shows the patient's previous visits; a manager's "Settings" chooses the
//   visit window it opens on.
// - "Search for Existing OPD Patient" (visits, handing back the OPD number) and "Search OPD Card Patient"
//   (card visits, handing back the card number): the rows found start at row 2, under a blank row whose
//   double click sorts them on the current column. The visit search keeps its column widths under the tag
//   "GRSEARCHPAT" ("Save Layout", "Reset Layout") and restores them after every search.
class PatientSearchForm : public QDialog {
    Q_OBJECT
public:
    explicit PatientSearchForm(Connection &conn, PatientSearchKind kind = PatientSearchKind::Patients,
                               const PatientSearchSetup &setup = {}, QWidget *parent = nullptr);

    PatientSearchKind kind() const { return m_kind; }
    // What the opener proposes, shown in the fields (the patient search).
    void setProposed(const QString &name, const QString &guardian = {}, const QString &mobile = {});
    void setOpdType(const QString &opdType) { m_setup.opdType = opdType; }

    bool quit() const { return m_quit; }
    QString chosenCode() const { return m_chosenCode; }

    void search();
    void chooseCurrent();
    // The patient search: the current patient's previous visits.
    void showVisits();
    // The OPD searches: sorts the rows found on one column, ascending, ignoring case.
    void sortOn(int col);
    // The OPD visit search's column widths.
    void saveLayout();
    void resetLayout();

    Grid *grid() const { return m_grid; }
    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *opdNoBox() const { return m_opdNo; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *barcodeBox() const { return m_barcode; }
    QLineEdit *consultantBox() const { return m_consultant; }
    QLabel *consultantLabel() const { return m_consultantName; }
    QComboBox *sortBox() const { return m_sortOrder; }
    QRadioButton *todayOption() const { return m_dates.today; }
    QRadioButton *weekOption() const { return m_dates.week; }
    QRadioButton *allDatesOption() const { return m_dates.allDates; }
    QPushButton *settingsButton() const { return m_settingsButton; }
    QGroupBox *settingsFrame() const { return m_settingsFrame; }
    QRadioButton *settingsWeekOption() const { return m_defaultWeek; }
    QPushButton *saveSettingsButton() const { return m_saveSettings; }
    QLabel *heading() const { return m_heading; }
    // "Searching": shown while the OPD search reads the visits.
    QGroupBox *searchingFrame() const { return m_searching; }

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    static constexpr int kOpdCols = 15;
    bool opd() const { return m_kind != PatientSearchKind::Patients; }
    bool visits() const { return m_kind == PatientSearchKind::OpdVisits; }
    // The window's parts, built in this order so the tab order follows it.
    void buildHeading(QVBoxLayout *top);
    void buildResults(QVBoxLayout *top);
    QHBoxLayout *buildButtons();
    void wireKeys();
    void showStartState();
    // The patient search's parts (PatientSearchForm.cpp).
    QGroupBox *buildPatientParams();
    QHBoxLayout *buildPatientKinds(QGroupBox *params);
    QGroupBox *buildSettings();
    void showDefaultWindow();
    PatientSearchCriteria patientCriteria() const;
    void findHospitalPatients();
    void fillPatientRows(Recordset &rows);
    void openSettings();
    void saveSettings();
    // The OPD searches' parts (PatientSearchFormOpd.cpp).
    QGroupBox *buildOpdParams();
    QHBoxLayout *buildOpdKinds(QGroupBox *params);
    void addLayoutButtons(QHBoxLayout *bottom);
    OpdSearchCriteria opdCriteria() const;
    void findOpdVisits();
    void fillOpdRows(Recordset &rows);
    void showLines();
    void defaultLayout();
    void restoreLayout();
    void storeLayout(const QString &done);
    bool checkConsultant();

    Connection &m_conn;
    PatientSearchKind m_kind;
    PatientSearchSetup m_setup;
    bool m_quit = false;
    QString m_chosenCode;

    // Boxes a search does not have stay null.
    QLineEdit *m_code = nullptr, *m_opdNo = nullptr, *m_billNo = nullptr, *m_opdCardNo = nullptr,
              *m_patientCode = nullptr, *m_name = nullptr, *m_guardian = nullptr, *m_ssNo = nullptr,
              *m_address = nullptr, *m_phone = nullptr, *m_consultant = nullptr, *m_barcode = nullptr,
              *m_policyNo = nullptr, *m_panelId = nullptr;
    QComboBox *m_sex = nullptr, *m_ageRange = nullptr, *m_rowLimit = nullptr, *m_sortOrder = nullptr;
    QCheckBox *m_byAmount = nullptr;
    NumberBox *m_fromAmount = nullptr, *m_toAmount = nullptr;
    QLabel *m_heading = nullptr, *m_consultantName = nullptr, *m_ssNoCaption = nullptr;
    VisitDateOptions m_dates;
    // The patient search's visit kind; the OPD searches' panel and visit type.
    QRadioButton *m_opd = nullptr, *m_ipd = nullptr, *m_anyKind = nullptr;
    QRadioButton *m_regular = nullptr, *m_panel = nullptr, *m_anyPanel = nullptr;
    QRadioButton *m_general = nullptr, *m_cardPatient = nullptr, *m_anyType = nullptr;
    QPushButton *m_settingsButton = nullptr, *m_saveSettings = nullptr;
    QGroupBox *m_settingsFrame = nullptr;
    QRadioButton *m_defaultToday = nullptr, *m_defaultWeek = nullptr, *m_defaultMonth = nullptr,
                 *m_defaultYear = nullptr;
    Grid *m_grid = nullptr;
    QGroupBox *m_searching = nullptr; // "frameserach"
    QList<QStringList> m_lines;       // the OPD searches: the cells of the rows found, in the order shown
};

// "Patient Previous Visit Details" (frmPatientBillDetails): one patient's particulars and visits, read on
// the connection given. Esc or Exit closes it.
class PatientVisitsForm : public QDialog {
    Q_OBJECT
public:
    PatientVisitsForm(const QString &pcode, Connection &conn, QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }
    QLabel *nameLabel() const { return m_nameLabel; }

private:
    QLabel *m_codeLabel, *m_nameLabel, *m_addressLabel, *m_phoneLabel;
    Grid *m_grid;
};

// Makes getPatientInfo open this form when typed text names no patient.
void installPatientSearchForm();

} // namespace drav
