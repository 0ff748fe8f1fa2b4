#pragma once

#include "billing/counter/CounterPatients.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;
class Grid;
class Shell;
class NumberBox;

// "Search For Existing Patient": finds a counter patient by parts of the code, name, sex, address, city or
// phone number; a double-click (or Enter) on a patient chooses it. After the dialog closes, `selpcode` is
// empty when nothing was chosen; otherwise the other results hold the chosen patient and what the patient
// still owes.
class CounterPatientSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit CounterPatientSearchDialog(QWidget *parent = nullptr);

    QString selpcode;
    QString selpName;
    QString selPSex;
    int selPAge = 0;
    QString selPAddr;
    double patientPreviousBalance = 0;

    // Lists the patients matching the fields; "No Data found" keeps the list as it was.
    void search();
    // Takes the grid's current row as the choice; a row without a code chooses nothing.
    void choose();

    Grid *grid() const { return m_grid; }
    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *addressBox() const { return m_address; }
    QLineEdit *cityBox() const { return m_city; }
    QLineEdit *phoneBox() const { return m_phone; }
    QComboBox *sexBox() const { return m_sex; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *addNewButton() const { return m_addNew; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void fill();
    void sortBy(int col);

    QList<CounterPatient> m_rows;
    QLineEdit *m_code = nullptr, *m_name = nullptr, *m_address = nullptr, *m_city = nullptr,
              *m_phone = nullptr;
    QComboBox *m_sex = nullptr;
    Grid *m_grid = nullptr;
    QPushButton *m_show = nullptr, *m_addNew = nullptr, *m_cancel = nullptr;
};

// "New Patient": a counter patient; the code shown is a proposal, the code is given at save.
class NewPatientDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewPatientDialog(QWidget *parent = nullptr);

    // The code the patient was saved under; empty until saved.
    QString savedCode() const { return m_saved; }
    void save();

    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    QComboBox *sexBox() const { return m_sex; }
    QLineEdit *ageBox() const { return m_age; }
    QPushButton *saveButton() const { return m_save; }

private:
    QString m_saved;
    QLineEdit *m_code = nullptr, *m_name = nullptr, *m_age = nullptr, *m_address1 = nullptr,
              *m_address2 = nullptr, *m_address3 = nullptr, *m_phone = nullptr, *m_mobile = nullptr,
              *m_city = nullptr, *m_state = nullptr;
    QComboBox *m_sex = nullptr;
    QPushButton *m_save = nullptr, *m_exit = nullptr;
};

// "New Ledger For Patient": a ledger of group "DEBTOR" for a patient.
class NewLedgerPatientForm : public QWidget {
    Q_OBJECT
public:
    explicit NewLedgerPatientForm(QWidget *parent = nullptr);

    void save();

    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    QPushButton *okButton() const { return m_ok; }

private:
    QLineEdit *m_code = nullptr, *m_name = nullptr, *m_address1 = nullptr, *m_address2 = nullptr,
              *m_address3 = nullptr, *m_phone = nullptr;
    QPushButton *m_ok = nullptr, *m_close = nullptr;
};

// "Create New receipt For Drav Patient": one receipt of a counter patient against the patient's bills, the
// amount now paid typed against each bill. `totalBalance` is the patient's total balance: the opener's until
// bills are listed, then the sum of their balances.
class CounterReceiptForm : public QDialog {
    Q_OBJECT
public:
    explicit CounterReceiptForm(const QString &patcode = {}, double givenBalance = 0,
                                QWidget *parent = nullptr);

    double totalBalance = 0;
    double totpaid = 0;

    void loadBills();
    void save();
    // The sum of the current payments against bills, shown under the grid.
    void paidTotal();

    Grid *grid() const { return m_grid; }
    QLineEdit *codeBox() const { return m_code; }
    QLabel *nameLabel() const { return m_name; }
    QComboBox *modeBox() const { return m_mode; }
    QLineEdit *chequeBox() const { return m_cheque; }
    DateBox *dateBox() const { return m_date; }
    QLabel *balanceLabel() const { return m_balTotal; }
    QLabel *paidLabel() const { return m_paidTotal; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *saveButton() const { return m_save; }

private:
    bool checkCode();
    void showChequeBox();
    void editCell(int key);

    QList<CounterBill> m_bills;
    QLineEdit *m_code = nullptr, *m_cheque = nullptr;
    QLabel *m_name = nullptr, *m_chequeCaption = nullptr, *m_balTotal = nullptr, *m_paidTotal = nullptr;
    QComboBox *m_mode = nullptr;
    DateBox *m_date = nullptr;
    Grid *m_grid = nullptr;
    NumberBox *m_editor = nullptr;
    QPushButton *m_show = nullptr, *m_save = nullptr;
};

// "Receipt List": the receipts of a range of days; new counter receipts are taken from here.
class ReceiptListForm : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptListForm(QWidget *parent = nullptr);

    void showReceipts();

    Grid *grid() const { return m_grid; }
    DateBox *fromBox() const { return m_from; }
    DateBox *toBox() const { return m_to; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *newButton() const { return m_new; }

private:
    DateBox *m_from = nullptr, *m_to = nullptr;
    Grid *m_grid = nullptr;
    QPushButton *m_show = nullptr, *m_new = nullptr;
};

// Makes openNamedForm("frmSearchPatient") and openNamedForm("frmCreateNewRecpt") show these windows.
void installCounterPatientOpeners();
// "New Ledger For Patient" (with the right of the ledger master) and "Receipt List".
void registerCounterPatientCommands(Shell &window);

} // namespace drav
