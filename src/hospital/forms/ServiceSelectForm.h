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
class QVBoxLayout;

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
    QLineEdit *codeBox() const { return m_serviceCode; }

    Grid *grid() const { return m_grid; }
    Grid *selectedGrid() const { return m_selectedGrid; }
    QComboBox *departmentBox() const { return m_department; }
    QComboBox *surgeryTypeBox() const { return m_surgeryType; }
    QGroupBox *selectedFrame() const { return m_selectedFrame; }
    QGroupBox *fastAccessFrame() const { return m_fastAccessFrame; }
    QLineEdit *fastAccessBox(int slot) const { return m_fastAccessDept[slot]; }
    QLabel *fastAccessName(int slot) const { return m_fastAccessDeptName[slot]; }
    QPushButton *fastAccessButton(int slot) const { return m_fastAccess[slot]; }
    QPushButton *recentButton(int i) const { return m_recentServices[i]; }
    QPushButton *consultantButton() const { return m_consultantButton; }
    QLabel *patientLabel() const { return m_patientLabel; }
    // The type-to-find prefix and the index of the sorted column it is looked up in (F12 shows it).
    QLabel *typedLabel() const { return m_typedLabel; }
    Grid *indexGrid() const { return m_indexGrid; }
    // "Advanced Search" (F4): services of the list whose name holds the text; a click or key on a result
    // chooses or un-chooses that service.
    QGroupBox *advancedFrame() const { return m_advancedFrame; }
    QLineEdit *advancedText() const { return m_advancedText; }
    Grid *advancedGrid() const { return m_advancedGrid; }
    void toggleAdvanced();
    void advancedSearch();
    void chooseFromAdvanced();
    int indexColumn() const { return m_indexCol; }

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The window's parts in the order they are built, which is the tab order.
    void buildHead(QVBoxLayout *top);
    void buildChoosing(QVBoxLayout *top);
    void buildLists(QVBoxLayout *top);
    void buildFastAccessFrame(QVBoxLayout *top);
    void buildRecentServices(QVBoxLayout *top);
    void buildGrids(QVBoxLayout *top);
    void buildSelected(QVBoxLayout *top);
    void buildButtons(QVBoxLayout *top);
    void wireChoosing();
    void wireLists();
    void wireGrids();
    void setUpGrids();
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
    QString m_typedKey;
    TypeAheadModel::Index m_index;

    QLabel *m_patientLabel, *m_consultantCaption;
    QPushButton *m_consultantButton;
    QComboBox *m_department, *m_surgeryType;
    QLabel *m_typeCaption;
    QPushButton *m_go;
    QRadioButton *m_sortByCode, *m_sortByName, *m_sortByShortName;
    QPushButton *m_labList, *m_medicineList, *m_consultantList, *m_allList, *m_fastAccessSetting;
    QPushButton *m_fastAccess[kFastAccessSlots];
    QGroupBox *m_fastAccessFrame;
    QLineEdit *m_fastAccessDept[kFastAccessSlots];
    QLabel *m_fastAccessDeptName[kFastAccessSlots];
    QPushButton *m_recentServices[kRecentServiceCount];
    Grid *m_grid;
    Grid *m_indexGrid;
    QGroupBox *m_advancedFrame;
    QLineEdit *m_advancedText;
    Grid *m_advancedGrid;
    QLabel *m_typedLabel;
    QGroupBox *m_selectedFrame;
    Grid *m_selectedGrid;
    QPushButton *m_okButton, *m_cancelButton;
    QLineEdit *m_typeAhead, *m_serviceCode;
    QList<DepartmentRow> m_depts;
};

// Opens the picker for an admitted patient as a rate inquiry: the IPD number is asked first, and the
// services chosen are listed with their rates; nothing is saved.
void runServiceRateInquiry(Connection &conn);

} // namespace drav
