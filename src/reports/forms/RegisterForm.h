#pragma once

#include "reports/registers/PurchaseRegister.h"
#include "reports/registers/RegisterCore.h"
#include "reports/registers/SaleRegister.h"
#include "reports/registers/TaxRegister.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class DateTimeBox;
class Grid;

// The sale, tax and purchase registers' window: the period, sale (or purchase) account, Include and Type
// choices, Show, &Cancel and E&xit, the register in a grid with its day totals and grand total, the lines
// under it (sale register), and the print frame. Show locks the choices until &Cancel. Code boxes check
// their code as the focus leaves them and offer their pick list; F5 shows the widths and display options.
enum class RegisterFormKind { Sale, Tax, Purchase };

class RegisterForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit RegisterForm(RegisterFormKind kind, QWidget *parent = nullptr);

    void showRegister();
    void cancelRegister();
    void PrintReport(QList<int> &options) override;

    DateTimeBox *fromDate() const { return m_from; }
    DateTimeBox *toDate() const { return m_to; }
    Grid *grid() const { return m_grid; }
    const RegisterTable &table() const { return m_table; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *cancelButton() const { return m_cancel; }

    QGroupBox *advanceFrame() const { return m_advance; }
    QGroupBox *widthFrame() const { return m_widthFrame; }
    // The users chosen with "Select User" (sale register).
    const QStringList &selectedUsers() const { return m_users; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setLocked(bool locked);
    void fillGrid();
    // The grid's text of a row of the table and a column, as it is shown.
    QString cellText(int row, int col) const;
    RegisterInclude include() const;
    SaleRegisterOptions saleOptions() const;
    TaxRegisterOptions taxOptions() const;
    PurchaseRegisterOptions purchaseOptions() const;
    RegisterBillType billType() const;
    std::array<QString, 4> heads() const;
    void buildAdvance(QLayout *top);
    void buildWidths(QLayout *top);
    void buildUsers(QLayout *row);
    void selectUsers();
    void switchKeyBox();
    void setDisplayEnabled(bool enabled);
    void lookUp(QLineEdit *box);
    void lookUpRegistration();
    void lookUpPatient();
    int width(const char *name) const;
    void setColumnWidths();
    SaleRegisterWidths saleWidths() const;
    TaxRegisterWidths taxWidths() const;
    PurchaseRegisterWidths purchaseWidths() const;

    RegisterFormKind m_kind;
    DateTimeBox *m_from = nullptr;
    DateTimeBox *m_to = nullptr;
    QLineEdit *m_account = nullptr;
    QRadioButton *m_all = nullptr;
    QRadioButton *m_sales = nullptr;
    QRadioButton *m_returns = nullptr;
    QRadioButton *m_typeAll = nullptr;
    QRadioButton *m_typeCash = nullptr;
    QRadioButton *m_typeCredit = nullptr;
    QRadioButton *m_mrdAll = nullptr; // sale register only: bills with or without an MRD number
    QRadioButton *m_mrdWith = nullptr;
    QRadioButton *m_mrdWithout = nullptr;
    QRadioButton *m_patAll = nullptr; // sale register only, where patient types are kept
    QRadioButton *m_patIpd = nullptr;
    QRadioButton *m_patOpd = nullptr;
    QRadioButton *m_patDept = nullptr;
    QCheckBox *m_summary = nullptr;
    // The advance options (sale and tax registers), the bill heads and print widths (F5), the consultant and
    // patient of the sale register, the vendor and order of the purchase register.
    QGroupBox *m_advance = nullptr;
    QCheckBox *m_billGross = nullptr;
    QCheckBox *m_cashCard = nullptr;
    QComboBox *m_afterDiscount = nullptr;
    QComboBox *m_orderByBill = nullptr;
    QGroupBox *m_widthFrame = nullptr;
    QList<QLineEdit *> m_heads;
    QList<QLineEdit *> m_widths;
    QCheckBox *m_withTime = nullptr; // sale register: "Require With Time"
    QCheckBox *m_amtBefore = nullptr;
    QCheckBox *m_amtAfter = nullptr;
    QCheckBox *m_mrdOnly = nullptr; // tax register: only bills with a registration number
    QLineEdit *m_ledger = nullptr;  // tax register: the bill's party ledger
    QRadioButton *m_userAll = nullptr;
    QRadioButton *m_userSelect = nullptr;
    QPushButton *m_selectUser = nullptr;
    QStringList m_users;
    QLabel *m_consName = nullptr;
    QLabel *m_patientName = nullptr;
    QList<QLabel *> m_keyLabels; // the captions of the MRD No, Reg No and Patient ID boxes
    bool m_linked = false;
    bool m_ipdLink = false;
    bool m_looking = false;
    QRadioButton *m_consAll = nullptr;
    QRadioButton *m_consSelect = nullptr;
    QLineEdit *m_consultant = nullptr;
    QGroupBox *m_basedOn = nullptr; // "Reg No/Patient ID" or "MRD No": which key box shows
    QRadioButton *m_baseMrd = nullptr;
    QLineEdit *m_mrdNo = nullptr;
    QLineEdit *m_regNo = nullptr;
    QLineEdit *m_patient = nullptr;
    QLineEdit *m_vendor = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_exit = nullptr;
    Grid *m_grid = nullptr;
    QList<QLabel *> m_lines;
    VunPrintFrame *m_print = nullptr;
    // What the last Show ran with; the print uses it with the rows it produced.
    SaleRegisterOptions m_saleShown;
    TaxRegisterOptions m_taxShown;
    PurchaseRegisterOptions m_purchaseShown;
    RegisterTable m_table;
    std::optional<SaleRegisterResult> m_sale;
    bool m_shown = false;
};

} // namespace drav
