#pragma once

#include "hospital/forms/PatientSearchParts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class Connection;
class Recordset;
class DateBox;
class Grid;
class NumberBox;

// "Search for Existing Patient" (frmSrchPatient): finds a hospital patient by any mix of criteria on the
// connection it is given and hands back the chosen patient's code. F2 searches, Enter or a double click on a
// row chooses it, F7 shows the patient's previous visits, Esc and the close box cancel.
class PatientSearchForm : public QDialog {
    Q_OBJECT
public:
    explicit PatientSearchForm(Connection &conn, QWidget *parent = nullptr);

    // What the opener proposes, shown in the fields.
    void setProposed(const QString &name, const QString &guardian = {}, const QString &mobile = {});
    void setOpdType(const QString &opdType) { m_opdType = opdType; }

    bool quit() const { return m_quit; }
    QString chosenCode() const { return m_chosenCode; }

    void search();
    void chooseCurrent();
    void showVisits();

    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *barcodeBox() const { return m_barcode; }
    QLineEdit *consultantBox() const { return m_consultant; }
    QLabel *consultantLabel() const { return m_consultantName; }
    QComboBox *sortBox() const { return m_sortOrder; }
    QRadioButton *weekOption() const { return m_dates.week; }
    QRadioButton *allDatesOption() const { return m_dates.allDates; }
    QPushButton *settingsButton() const { return m_settingsButton; }
    QGroupBox *settingsFrame() const { return m_settingsFrame; }
    QRadioButton *settingsWeekOption() const { return m_defaultWeek; }
    QPushButton *saveSettingsButton() const { return m_saveSettings; }
    Grid *grid() const { return m_grid; }

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QGroupBox *buildParams();
    QHBoxLayout *buildKinds(QGroupBox *params);
    QGroupBox *buildSettings();
    QHBoxLayout *buildButtons();
    void showDefaultWindow();
    PatientSearchCriteria criteria() const;
    void fillGrid(Recordset &rows);
    bool checkConsultant();
    void openSettings();
    void saveSettings();

    Connection &m_conn;
    QString m_opdType;
    bool m_quit = false;
    QString m_chosenCode;

    QLineEdit *m_code, *m_name, *m_guardianName, *m_ssNo, *m_address, *m_phone, *m_consultant, *m_barcode,
        *m_policyNo, *m_panelId;
    QComboBox *m_sex, *m_ageRange, *m_rowLimit, *m_sortOrder;
    QCheckBox *m_byAmount;
    NumberBox *m_fromAmount, *m_toAmount;
    QLabel *m_consultantName, *m_ssNoCaption;
    QRadioButton *m_opd, *m_ipd, *m_anyKind;
    VisitDateOptions m_dates;
    QPushButton *m_show, *m_cancel, *m_settingsButton, *m_saveSettings;
    QGroupBox *m_settingsFrame;
    QRadioButton *m_defaultToday, *m_defaultWeek, *m_defaultMonth, *m_defaultYear;
    Grid *m_grid;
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
