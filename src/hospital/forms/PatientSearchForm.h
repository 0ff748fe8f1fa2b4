#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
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
struct PatientSearchCriteria;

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
    QString selpcode() const { return m_selpcode; }

    void search();
    void chooseCurrent();
    void showVisits();

    QLineEdit *codeBox() const { return m_txtcode; }
    QLineEdit *nameBox() const { return m_txtname; }
    QLineEdit *barcodeBox() const { return m_txtbarcode; }
    QLineEdit *consultantBox() const { return m_txtconsinch; }
    QLabel *consultantLabel() const { return m_lblconsinch; }
    QComboBox *sortBox() const { return m_sortcombo; }
    QRadioButton *weekOption() const { return m_optweek; }
    QRadioButton *allDatesOption() const { return m_optalldates; }
    QPushButton *settingsButton() const { return m_lblsetting; }
    QGroupBox *settingsFrame() const { return m_framesettings; }
    QRadioButton *settingsWeekOption() const { return m_optsetweek; }
    QPushButton *saveSettingsButton() const { return m_cmdsaveset; }
    Grid *grid() const { return m_grid; }

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    PatientSearchCriteria criteria() const;
    void fillGrid(Recordset &rows);
    bool checkConsultant();
    void openSettings();
    void saveSettings();

    Connection &m_conn;
    QString m_opdType;
    bool m_quit = false;
    QString m_selpcode;

    QLineEdit *m_txtcode, *m_txtname, *m_txtGuardianName, *m_txtssno, *m_taddr1, *m_tphone, *m_txtconsinch,
        *m_txtbarcode, *m_txtpolicy, *m_txtpanelid;
    QComboBox *m_cmbsex, *m_cmbage, *m_cmbTop200, *m_sortcombo;
    QCheckBox *m_chkamt;
    NumberBox *m_zqfamt, *m_zqtoamt;
    QLabel *m_lblconsinch, *m_label4;
    QRadioButton *m_optOPD, *m_optIPD, *m_optAny;
    QRadioButton *m_optToday, *m_optweek, *m_optmonth, *m_optyear, *m_optalldates, *m_optspecificdis;
    DateBox *m_tdatefrom, *m_tdateto;
    QPushButton *m_cmdshow, *m_cmdcancel, *m_lblsetting, *m_cmdsaveset;
    QGroupBox *m_framesettings;
    QRadioButton *m_optsettoday, *m_optsetweek, *m_optsetmonth, *m_optsetyear;
    Grid *m_grid;
};

// "Patient Previous Visit Details" (frmPatientBillDetails): one patient's particulars and visits, read on
// the connection given. Esc or Exit closes it.
class PatientVisitsForm : public QDialog {
    Q_OBJECT
public:
    PatientVisitsForm(const QString &pcode, Connection &conn, QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }
    QLabel *nameLabel() const { return m_lblName; }

private:
    QLabel *m_lblCode, *m_lblName, *m_lbladdress, *m_lblPhone;
    Grid *m_grid;
};

// Makes getPatientInfo open this form when typed text names no patient.
void installPatientSearchForm();

} // namespace drav
