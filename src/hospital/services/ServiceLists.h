#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// Department codes from an opener's list, written either as quoted SQL ('D1','D2') or in braces
// ({D1}{D2}); blanks are dropped and each code is kept once, in order.
QStringList parseDeptList(const QString &text);

// The departments the picker offers: the opener's list, and the panel's departments too when the user may
// not choose from all departments (or the opener insists). Empty: no restriction.
QStringList offeredDepartments(const QStringList &openerDepts, const QStringList &panelDepts,
                               bool mayChooseAllDepts, bool forcePanelDepts);

enum class ServiceSort { Code, Name, ShortName };
enum class ServiceListKind { All, Department, Lab, Medicine, Consultant, Surgery };

// What narrows every service list of the picker.
struct ServiceFilter {
    bool showNotInUse = false;
    QStringList withPanelCodeFor; // only services with a panel code of one of these panels (in use or not)
    QString patientPanel;         // the panel's excluded services go, and its included ones only when asked
    QString opdIpdType;           // departments applicable to this kind of patient ("A", blank: every kind)
    QStringList departments;      // offered departments; empty: every one
};

struct ServiceListRequest {
    ServiceListKind kind = ServiceListKind::All;
    QString dept;             // Department: this one and its sub-departments
    bool ownOnly = false;     // Department: without its sub-departments (the opener's own department)
    QStringList surgeryDepts; // Surgery
    QString surgeryType;      // blank: any
    ServiceSort sort = ServiceSort::Name;
    bool ascending = true;
};

struct ServiceRow {
    QString code, name;
    double rate = 0, ipdRate = 0;
    QString department, panelCode, shortName, remarks;
};

// The services of one list, on the connection that holds the hospital's tables.
QList<ServiceRow> listServices(Connection &conn, const ServiceFilter &filter,
                               const ServiceListRequest &request);

struct RecentService {
    QString code, name;
};
constexpr int kRecentServiceCount = 6;
// The patient's billed services of the list's kind (repeats kept), at most six. The "All" list has none.
QList<RecentService> recentServices(Connection &conn, const ServiceFilter &filter,
                                    const ServiceListRequest &request, const QString &patNo);

struct DepartmentRow {
    QString code, name;
    int type = 0; // 2 medicines, 3 consultants
};
// Departments in use that apply to the kind of patient, limited to `codes` when given, by name.
QList<DepartmentRow> listDepartments(Connection &conn, const QStringList &codes, const QString &opdIpdType);
// The surgery types (code and name).
QList<DepartmentRow> surgeryTypes(Connection &conn);
// Whether any lab department (of `codes` when given) exists; whether any medicine department does.
bool hasLabDepartment(Connection &conn, const QStringList &codes);
bool hasMedicineDepartment(Connection &conn, const QStringList &codes, const QString &opdIpdType);

// The admitted patient's line and consultant in charge, for the picker's heading.
struct PatientHeading {
    QString name;
    QString consultantCode, consultantTitle; // title: "pre name"; blank when none is in charge
};
PatientHeading patientHeading(Connection &conn, const QString &patNo);

// The name of a service, or the code itself when the master has none.
QString serviceName(Connection &conn, const QString &code);

// The services chosen, in the order chosen; codes compare trimmed, so a code kept with trailing blanks is
// found and taken out by the code shown without them.
class ChosenServices {
public:
    ChosenServices() = default;
    explicit ChosenServices(const QStringList &codes);
    bool contains(const QString &code) const;
    // Adds the code; false when it was there already.
    bool choose(const QString &code);
    // Takes the code out; false (and nothing changes) when it was not there.
    bool unchoose(const QString &code);
    void clear();
    int count() const { return int(m_codes.size()); }
    const QStringList &codes() const { return m_codes; }
    // A value typed beside a chosen service (the edit column), handed back with it.
    void setValue(const QString &code, const QString &value);
    QMap<QString, QString> values() const;

private:
    int indexOf(const QString &code) const;
    QStringList m_codes;
    QMap<QString, QString> m_values; // by trimmed code
};

// Rows whose text in one column compares with a value as the group selection asks: the cell cut to the
// value's length, both in capitals; numbers (both sides numeric) compare as numbers.
enum class GroupOp { Equal, Less, LessEqual, Greater, GreaterEqual };
bool groupMatch(const QString &cell, GroupOp op, const QString &value);

} // namespace drav
