#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// One hospital service handed back to a caller.
struct ServiceDetails {
    QDate servDate;
    QString code, name, grp, grpName, typ;
    double rate = 0, qty = 0, amount = 0, taxAmount = 0, concessionAmount = 0, perc = 0;
    int gridSno = 0, gridNo = 0;
    int dontShowInLab = 0;
    QString groupCode, groupName;
    int isNotApproval = 0;
    double afterDiscountServiceAmount = 0;
    int isCopyReferByAsTreatingInOpd = 0;
    double serviceChargeOpd = 0, serviceChargeIpd = 0;
    bool headAdded = false;
    QString headCode;
    int isLinkedRow = 0;
    QString isLinkedWithPackCode, batchNo;
};

// A consultant's share settings, kept as a plain record.
struct ConsultantShare {
    QString code, name, amt, descr, defPer;
    int hasCutFor = 0;
    QString effectiveCode;
    QStringList dateWiseFormula;
    QString ledger, costCentre;
    bool shareOnSpecificTime = false;
    bool useAmtForPanelDeduction = false;
    bool hideCuts = false;
    QString useForOpd, useForIpd, overallAmt;
    bool noCutsOnSelectedDepartments = false;
    QStringList noCutDepartments;
    bool noCutWorkingAsSelfInCharge = false;
    bool noCutWorkingAsSelfInChargeForSurgery = false;
    double tmpAmt = 0;
};

// What the department-wise choice is opened with, and what loading settles.
struct DeptChoiceRequest {
    QString panelCode;
    QStringList departments; // the opener's departments; empty: every one
    bool multi = false;
    bool mayChooseAllDepts = false; // hospital right 42
};
struct DeptChoice {
    DeptChoiceRequest request;
    QString panelCode;         // the panel whose rates apply (its "apply rate for" panel)
    QStringList allowedDepts;  // the opener's list, narrowed to the panel's departments without right 42
    bool panelLimited = false; // the panel's departments limit the choice
};
DeptChoice prepareDeptChoice(Connection &conn, const DeptChoiceRequest &request);

// The service a given code stands for when it can be taken at once: a service in use, in a department in
// use and allowed (no package in single choice); else the one service the panel's own code names, under the
// same rules. Blank when the user must choose.
QString serviceTakenAtOnce(Connection &conn, const DeptChoice &choice, const QString &code);

struct DeptRow {
    QString code, name;
};
// Departments in use, allowed, holding a service in use; by code.
QList<DeptRow> choiceDepartments(Connection &conn, const DeptChoice &choice);

struct DeptServices {
    QList<DeptRow> services; // code and name
    bool fellBack = false;   // the department had no service in use: every allowed service is listed
};
// The services in use of one department (blank: of every department offered). Single choice lists no
// package.
DeptServices choiceServices(Connection &conn, const DeptChoice &choice, const QString &dept,
                            const QStringList &offeredDepts);

// The first chosen service and the rest, each package replaced by its lines, in order.
struct ChosenDetails {
    ServiceDetails first; // blank code: nothing chosen
    QList<ServiceDetails> rest;
};
ChosenDetails collectChosenServices(Connection &conn, const QStringList &codes);

} // namespace drav
