#pragma once

#include "hospital/services/DeptServiceChoice.h"

#include <QDialog>

class QLabel;

namespace drav {

class Grid;

// "Choose the Service" (frmAddServiceDepartmentwise): a code that names a usable service is taken at once;
// otherwise the departments offered and the services of the one clicked, marked in the "Select" column
// (one row in single choice). "Ok" hands back the first chosen service and the rest, each package as its
// lines; "Cancel", Esc and the close box hand back nothing.
class ServiceSelectDeptForm : public QDialog {
    Q_OBJECT
public:
    ServiceSelectDeptForm(Connection &conn, const DeptChoiceRequest &request, const QString &code,
                          QWidget *parent = nullptr);

    // True when the given code was taken without the lists: the opener need not show the form.
    bool takenAtOnce() const { return m_takenAtOnce; }
    bool okPressed() const { return m_ok; }
    const ChosenDetails &result() const { return m_result; }
    const DeptChoice &choice() const { return m_choice; }

    void listDepartment(int row);
    void toggleMark(int row);
    void pressOk();

    Grid *departmentGrid() const { return m_departments; }
    Grid *serviceGrid() const { return m_services; }

private:
    Connection &m_conn;
    DeptChoice m_choice;
    QStringList m_listedDepts;
    bool m_takenAtOnce = false;
    bool m_ok = false;
    ChosenDetails m_result;
    Grid *m_departments;
    Grid *m_services;
    QLabel *m_departmentCode;
};

} // namespace drav
