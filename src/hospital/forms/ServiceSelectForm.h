#pragma once

#include "core/model/TypeAheadModel.h"
#include "hospital/services/FastAccess.h"
#include "hospital/services/ServiceLists.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class Connection;
class Grid;

// What the opener of the service picker sets.
struct ServiceSelectSetup {
    QString patNo;                // admitted patient; blank: none
    QString panelCode;            // the patient's panel
    QString deptList;             // departments offered: 'D1','D2' or {D1}{D2}; blank: all
    QStringList panelDepts;       // the panel's departments
    bool forcePanelDepts = false; // offer the panel's departments even to a user who may choose from all
    bool mayChooseAllDepts = true;
    QString deptCode;   // a department to open on (its own services)
    QString opdIpdType; // applicability of departments; blank: any
    bool showNotInUse = false;
    QStringList withPanelCodeFor;
    bool surgery = false; // with surgeryDepts: only their services
    QStringList surgeryDepts;
    bool majorMinor = false; // the surgery-type filter
    bool multiSel = true;
    bool editColumn = false;
    QStringList chosen; // codes chosen before opening, shown marked
    QString userName;   // whose fast-access departments
    QString tagName; // the service grid's tag: its column widths and sort column are saved under it at close
};

// "Multiple Select ...": the services of a department or of a kind, marked with Enter or a click (a blue
// bold row with "*"), handed back in the order chosen. F5 or "F5:&Ok" keeps the choice, Esc asks and then
// empties it; in single selection the first toggle closes the picker.
class ServiceSelectForm : public QDialog {
    Q_OBJECT
public:
    ServiceSelectForm(Connection &conn, const ServiceSelectSetup &setup, QWidget *parent = nullptr);
    ~ServiceSelectForm() override;

    // The chosen codes, in the order chosen; empty after Cancel.
    QStringList chosen() const { return m_chosen.codes(); }
    // Values typed in the edit column, by code, for the services still chosen.
    QMap<QString, QString> editedValues() const { return m_chosen.values(); }
    bool accepted() const { return m_ok; }

    // Toggles the grid's current row.
    void toggleCurrent();
    void chooseDepartment(int index);
    void showList(ServiceListKind kind, const QString &dept = {}, int button = -1);
    void setSort(ServiceSort sort);
    void chooseRecent(const QString &code, const QString &name);
    void selectAll();
    void unselectAll();
    void groupSelect(int col, GroupOp op, const QString &value);
    void openFastAccessSetting();
    void saveFastAccessSetting();
    void filterSurgeryType();
    void askGroupSelect();
    // A typed service code: taken at once when usable, else chosen department-wise ("Choose the Service").
    void chooseByCode();
    QLineEdit *codeBox() const { return m_txtcode; }

    Grid *grid() const { return m_grid; }
    Grid *selectedGrid() const { return m_fgselserv; }
    QComboBox *departmentBox() const { return m_cmbdept; }
    QComboBox *surgeryTypeBox() const { return m_cmbtype; }
    QGroupBox *selectedFrame() const { return m_frame3; }
    QGroupBox *fastAccessFrame() const { return m_frmfadpt; }
    QLineEdit *fastAccessBox(int slot) const { return m_txtdp[slot]; }
    QLabel *fastAccessName(int slot) const { return m_lbldp[slot]; }
    QPushButton *fastAccessButton(int slot) const { return m_cmdfs[slot]; }
    QPushButton *recentButton(int i) const { return m_lblrus[i]; }
    QPushButton *consultantButton() const { return m_lblmci; }
    QLabel *patientLabel() const { return m_label2; }
    // The type-to-find prefix and the index of the sorted column it is looked up in (F12 shows it).
    QLabel *typedLabel() const { return m_label1; }
    Grid *indexGrid() const { return m_fgindex; }
    // "Advanced Search" (F4): services of the list whose name holds the text; a click or key on a result
    // chooses or un-chooses that service.
    QGroupBox *advancedFrame() const { return m_frameadvanced; }
    QLineEdit *advancedText() const { return m_txtsearch; }
    Grid *advancedGrid() const { return m_fgadv; }
    void toggleAdvanced();
    void advancedSearch();
    void chooseFromAdvanced();
    int indexColumn() const { return m_indexCol; }

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    void loadList(const ServiceListRequest &request);
    void fillGrid(const QList<ServiceRow> &rows);
    void markRow(int row, bool chosen);
    void refreshSelected();
    void showRecent(const ServiceListRequest &request);
    void setFastAccessButtons(const QStringList &offered);
    bool checkFastAccessBox(int slot);
    void colourButtons(QPushButton *active);
    void askCancel();
    void finish(bool ok);
    void saveLayout();
    QString sortColumn() const;
    int codeRow(const QString &code) const;
    int markerCol() const;
    void rebuildIndex();
    void typeAhead(QChar ch);
    void clearTyped();
    void blankAdvanced();

    Connection &m_conn;
    ServiceSelectSetup m_setup;
    ServiceFilter m_filter;
    ServiceListRequest m_request;
    ChosenServices m_chosen;
    bool m_ok = false;
    bool m_closing = false;
    int m_indexCol = 1;
    QString m_prkey;
    TypeAheadModel::Index m_index;

    QLabel *m_label2, *m_label3;
    QPushButton *m_lblmci;
    QComboBox *m_cmbdept, *m_cmbtype;
    QLabel *m_lbltype;
    QPushButton *m_cmdGO;
    QRadioButton *m_optsc, *m_optsn, *m_OptSrtName;
    QPushButton *m_cmdlablist, *m_cmdmedlist, *m_cmdconstlist, *m_cmdalllist, *m_lblLoggedinUsers;
    QPushButton *m_cmdfs[kFastAccessSlots];
    QGroupBox *m_frmfadpt;
    QLineEdit *m_txtdp[kFastAccessSlots];
    QLabel *m_lbldp[kFastAccessSlots];
    QPushButton *m_lblrus[kRecentServiceCount];
    Grid *m_grid;
    Grid *m_fgindex;
    QGroupBox *m_frameadvanced;
    QLineEdit *m_txtsearch;
    Grid *m_fgadv;
    QLabel *m_label1;
    QGroupBox *m_frame3;
    Grid *m_fgselserv;
    QPushButton *m_cmdOk, *m_cmdcnl;
    QLineEdit *m_zqtext, *m_txtcode;
    QList<DepartmentRow> m_depts;
};

// Opens the picker for an admitted patient as a rate inquiry: the IPD number is asked first, and the
// services chosen are listed with their rates; nothing is saved.
void runServiceRateInquiry(Connection &conn);

} // namespace drav
