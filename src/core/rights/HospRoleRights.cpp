/*
 * Decides whether the logged-in user holds a hospital right and words the refusal when he does
 * not. chkRoleTransRight takes a transaction code through two stages: first the master row that
 * can open the right to everybody, then the roles granted the right, each checked for the user by
 * chkUserInRole. All these queries run on the one hospital connection, which has to be open
 * beforehand. roleRightRefusal does no checking; it only puts the name from the built-in table
 * into a fixed sentence, so a caller asks for the right first and for the text afterwards.
 */
#include "core/rights/HospRoleRights.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/links/HospConn.h"

namespace drav {

namespace {

// The hospital product's right names by transaction code (1-160); a null entry has no name.
const char *const kRightNames[] = {
    "Allow to Cancel Receipts",                              // 1
    "Allow to Modify Receipts",                              // 2
    "Allow to Cancel Bills",                                 // 3
    "Allow to Modify Bills",                                 // 4
    "Allow to Change Panel of Patient",                      // 5
    "Allow to Discharge Patients",                           // 6
    "Allow to Cancel Discharge",                             // 7
    "Allow to Issue Discharge Order",                        // 8
    "Allow to Cancel Discharge Order",                       // 9
    "Allow to Change Consultant of Patient",                 // 10
    "Allow to Change Room of Patient",                       // 11
    "Allow to Give Concession on Bills",                     // 12
    "Allow to Give Concession on Receipts",                  // 13
    "Allow to Refund Advance",                               // 14
    "Allow to Cancel Advance Receipts",                      // 15
    "Allow to Modify Advance Receipts",                      // 16
    "Allow to Modify Service Rates in Bills",                // 17
    "Allow to Add Services after Discharge",                 // 18
    "Allow to Delete Services from Bills",                   // 19
    "Allow to Modify Patient Registration",                  // 20
    "Allow to Cancel Patient Registration",                  // 21
    "Allow to Merge Patient Registrations",                  // 22
    "Allow to Modify Admission Date",                        // 23
    "Allow to Modify Discharge Date",                        // 24
    "Allow to Unlock Bills",                                 // 25
    "Allow to Lock Bills",                                   // 26
    "Allow to Print Duplicate Bills",                        // 27
    "Allow to Print Duplicate Receipts",                     // 28
    "Allow to Change Bill Date",                             // 29
    "Allow to Change Receipt Date",                          // 30
    "Allow to Enter Back Dated Bills",                       // 31
    "Allow to Enter Back Dated Receipts",                    // 32
    "Allow to Modify Panel Rates",                           // 33
    "Allow to Modify Service Master",                        // 34
    "Allow to Modify Consultant Master",                     // 35
    "Allow to Modify Panel Master",                          // 36
    "Allow to Modify Room Master",                           // 37
    "Allow to Modify Department Master",                     // 38
    "Allow to Transfer Patient between Departments",         // 39
    "Allow to Transfer Amount between Patients",             // 40
    "Allow to Write Off Balance of Patient",                 // 41
    "Allow to Choose Panel Services from All Departments",   // 42
    "Allow to Choose Services of Other Panels",              // 43
    "Allow to Bill Services without Consultant",             // 44
    "Allow to Change Consultant Share",                      // 45
    "Allow to Pay Consultant Share",                         // 46
    "Allow to Cancel Consultant Payment",                    // 47
    "Allow to View Consultant Share Report",                 // 48
    "Allow to View Collection Report of All Users",          // 49
    "Allow to View Daily Cash Summary",                      // 50
    "Allow to View Outstanding Report",                      // 51
    "Allow to View Panel Outstanding Report",                // 52
    "Allow to Run Panel Billing",                            // 53
    "Allow to Cancel Panel Bills",                           // 54
    "Allow to Receive Panel Payments",                       // 55
    "Allow to Cancel Panel Payments",                        // 56
    "Allow to Run Laboratory Module",                        // 57
    "Allow to Modify Laboratory Results",                    // 58
    "Allow to Authorise Laboratory Results",                 // 59
    "Allow to Cancel Laboratory Authorisation",              // 60
    "Allow to Print Laboratory Reports",                     // 61
    "Allow to Run Radiology Module",                         // 62
    "Allow to Modify Radiology Reports",                     // 63
    "Allow to Authorise Radiology Reports",                  // 64
    "Allow to Run Operation Theatre Module",                 // 65
    "Allow to Modify Operation Notes",                       // 66
    "Allow to Run Nursing Module",                           // 67
    "Allow to Modify Nursing Notes",                         // 68
    "Allow to Run Medical Records Module",                   // 69
    "Allow to Issue Medical Records",                        // 70
    "Allow to Run Appointment Module",                       // 71
    "Allow to Cancel Appointments",                          // 72
    "Allow to Run Out Patient Module",                       // 73
    "Allow to Run In Patient Module",                        // 74
    "Allow to Run Emergency Module",                         // 75
    "Allow to Run Day Care Module",                          // 76
    "Allow to Run Blood Bank Module",                        // 77
    "Allow to Issue Blood",                                  // 78
    "Allow to Cancel Blood Issue",                           // 79
    "Allow to Run Dietary Module",                           // 80
    "Allow to Run Store Module",                             // 81
    "Allow to Issue Items from Store",                       // 82
    "Allow to Cancel Store Issues",                          // 83
    "Allow to Run Purchase Module",                          // 84
    "Allow to Approve Purchase Orders",                      // 85
    "Allow to Cancel Purchase Orders",                       // 86
    "Allow to Run Accounts Module",                          // 87
    "Allow to Post Vouchers",                                // 88
    "Allow to Cancel Vouchers",                              // 89
    "Allow to Run Payroll Module",                           // 90
    "Allow to Run Reports Module",                           // 91
    "Allow to Export Reports",                               // 92
    "Allow to Run Utilities",                                // 93
    "Allow to Change System Settings",                       // 94
    "Allow to Create Users",                                 // 95
    "Allow to Change Passwords of Users",                    // 96
    "Allow to Change Group Authorizations",                  // 97
    "Allow to Take Backup",                                  // 98
    "Allow to Restore Backup",                               // 99
    "Allow to Close Financial Year",                         // 100
    "Allow to Change Lock Date",                             // 101
    "Allow to Enter Transactions before Lock Date",          // 102
    "Allow to Modify Transactions of Other Users",           // 103
    "Allow to Delete Transactions of Other Users",           // 104
    "Allow to Give Credit to Patients\r\nwithout Guarantor", // 105
    "Allow to Admit Patient without Advance",                // 106
    "Allow to Discharge Patient with Balance",               // 107
    "Allow to Discharge Patient without Pharmacy Clearance", // 108
    "Allow to Issue Gate Pass",                              // 109
    "Allow to Cancel Gate Pass",                             // 110
    "Allow to Hold Patient",                                 // 111
    "Allow to Release Held Patient",                         // 112
    "Allow to Change Package of Patient",                    // 113
    "Allow to Bill Package Services Separately",             // 114
    "Allow to Modify Package Master",                        // 115
    "Allow to Cancel Packages",                              // 116
    nullptr,                                                 // 117
    "Allow to Issue Indent to Pharmacy",                     // 118
    "Allow to Cancel Indent to Pharmacy",                    // 119
    "Allow to Return Items to Pharmacy",                     // 120
    "Allow to Accept Pharmacy Return\r\nafter Discharge",    // 121
    "Allow to View Pharmacy Bills",                          // 122
    "Allow to Modify Pharmacy Bills",                        // 123
    "Allow to Run Insurance Module",                         // 124
    "Allow to Send Insurance Claims",                        // 125
    "Allow to Cancel Insurance Claims",                      // 126
    "Allow to Settle Insurance Claims",                      // 127
    "Allow to Run Dialysis Module",                          // 128
    "Allow to Run Physiotherapy Module",                     // 129
    "Allow to Run Dental Module",                            // 130
    "Allow to Run Eye Module",                               // 131
    "Allow to Run Maternity Module",                         // 132
    "Allow to Register Births",                              // 133
    "Allow to Register Deaths",                              // 134
    "Allow to Run Mortuary Module",                          // 135
    "Allow to Run Ambulance Module",                         // 136
    "Allow to Bill Ambulance Charges",                       // 137
    "Allow to Run Housekeeping Module",                      // 138
    "Allow to Run Laundry Module",                           // 139
    nullptr,                                                 // 140
    nullptr,                                                 // 141
    nullptr,                                                 // 142
    nullptr,                                                 // 143
    nullptr,                                                 // 144
    "Allow to Run Feedback Module",                          // 145
    nullptr,                                                 // 146
    nullptr,                                                 // 147
    nullptr,                                                 // 148
    nullptr,                                                 // 149
    "Allow to Send SMS to Patients",                         // 150
    "Allow to Send Mail to Patients",                        // 151
    "Allow to View Audit Trail",                             // 152
    "Allow to Clear Audit Trail",                            // 153
    "Allow to Run Query Tools",                              // 154
    "Allow to Import Data",                                  // 155
    "Allow to Export Data",                                  // 156
    "Allow to Run Telemedicine Module",                      // 157
    "Allow to Run Home Care Module",                         // 158
    nullptr,                                                 // 159
    "Allow to Run Health Checkup Module",                    // 160
};

} // namespace

// Describes to the schema registry just the columns that the checks below read, not whole tables.
// A query here that starts to use another column of these tables should have that column added to
// the specs as well, so that the description and the SQL stay in step.
void registerHospRoleTables()
{
    // The initialiser of a function-local static runs on the first call only, which lets this
    // function be called repeatedly without adding the tables twice. Should an addTable call
    // throw, the static stays uninitialised and the next call runs the whole block again.
    static const bool done = [] {
        auto &reg = SchemaRegistry::instance();
        // Each spec gives the column name, a comma, and then the column's SQL definition. This
        // table holds the switch that opens a right to everyone: transcode is the right and value
        // is compared with 1.
        reg.addTable(tableFromSpecs(
            QStringLiteral("ZU_Role_Right_Mast"),
            {QStringLiteral("transcode,transcode integer null"), QStringLiteral("value,value integer null")},
            TableScope::External));
        // One row grants one right to one role, so a right given to three roles has three rows
        // with the same transcode. The Role text is what chkUserInRole later looks for as a role
        // code.
        reg.addTable(tableFromSpecs(QStringLiteral("ZU_Role_Right_tr"),
                                    {QStringLiteral("transcode,transcode integer null"),
                                     QStringLiteral("Role,Role varchar(10) null")},
                                    TableScope::External));
        reg.addTable(tableFromSpecs(QStringLiteral("RoleMaster"),
                                    {QStringLiteral("code,code varchar(10) null")}, TableScope::External));
        // The width of usercode, 10 characters, is the width to which chkUserInRole pads the user
        // name. The two have to agree, or the comparison finds no member.
        reg.addTable(tableFromSpecs(QStringLiteral("UserInRole"),
                                    {QStringLiteral("Rolecode,Rolecode varchar(10) null"),
                                     QStringLiteral("usercode,usercode varchar(10) null")},
                                    TableScope::External));
        return true;
    }();
    (void)done;
}

// Looks the name up by position, with code 1 at index 0 and code 160 at index 159. The null
// entries therefore have to keep their places: without the one for 117, code 118 would show the
// name that belongs to 119 and the later names would shift as well. A new right goes into the slot
// of its own code, with null entries filling any gap before it.
QString getRoleRightName(int transCode)
{
    // The count comes from the array itself, so names appended at the end are reachable without
    // changing a number here.
    constexpr int count = int(sizeof(kRightNames) / sizeof(kRightNames[0]));
    // The range is tested before the array is read, since || stops at the first true condition.
    // Codes 0 and 161 fail the range test, while 117 passes it and is turned away by its null
    // entry, before fromLatin1 could be given a null pointer.
    if (transCode < 1 || transCode > count || !kRightNames[transCode - 1]) return {};
    return QString::fromLatin1(kRightNames[transCode - 1]);
}

// Asks the database for a single row instead of fetching the member list. The name is padded on
// the left, so "CASHIER" is sent as three spaces followed by the seven letters. Only the user name
// is adjusted: the role code goes in exactly as given, with no trimming or change of case. The
// function does not test whether the hospital link is open; chkRoleTransRight does that before it
// gets here.
bool chkUserInRole(const QString &userName, const QString &roleCode)
{
    // The hospital product keeps user codes right-justified in 10 characters; a longer name stays whole.
    const QString padded = userName.rightJustified(10, QLatin1Char(' '));
    // The outer select requires the role to exist in RoleMaster, so a membership row left behind
    // for a deleted role grants nothing. With exists, several identical membership rows count the
    // same as one.
    SqlResult r =
        hospConn().run(QStringLiteral("select 1 from RoleMaster where code = ? and exists (select 1 "
                                      "from UserInRole where UserInRole.Rolecode = RoleMaster.code "
                                      "and UserInRole.usercode = ?)"),
                       {roleCode, padded});
    // The selected 1 is only a placeholder; the answer is whether a row came back at all.
    return r.next();
}

// Stops at the first proof that the right is held, and every path without such proof ends in
// false. The manager level plays no part here, unlike in the pharmacy's own rights: a manager
// needs the open switch or a role like any other user. Each call reads the tables anew, so a
// changed grant counts from the next check.
bool chkRoleTransRight(int transCode)
{
    // Without the hospital database no right can be shown to be held (the caller opened the link and said why
    // it could not).
    if (!isHospConnOpen()) return false;
    Connection &hosp = hospConn();
    {
        // The column name value is a keyword in standard SQL, so it is quoted in the manner of the
        // connected database. The transaction code is bound as a parameter.
        SqlResult open =
            hosp.run(QStringLiteral("select ") + hosp.dialect().quoteIdent(QStringLiteral("value")) +
                         QStringLiteral(" from ZU_Role_Right_Mast where transcode = ?"),
                     {transCode});
        // Only a value of exactly 1 opens the right to everyone. A missing master row or another
        // number does not refuse yet; it sends the check on to the roles. Only the first row is
        // looked at.
        if (open.next() && toNumber(open.value(0)) == 1.0) return true;
    }
    // The role codes are collected first, and the inner block ends the life of the result before
    // chkUserInRole runs its own queries on the same connection. Calling it inside the reading
    // loop would have two results in use there at once.
    QStringList roles;
    {
        SqlResult r =
            hosp.run(QStringLiteral("select Role from ZU_Role_Right_tr where transcode = ?"), {transCode});
        while (r.next())
            roles << toText(r.value(0));
    }
    // One role that holds the user is enough, so the order of the roles does not affect the
    // answer, only the number of queries. With two roles and the user in the second, two
    // membership queries run.
    for (const QString &role : roles)
        if (chkUserInRole(app().userName, role)) return true;
    // Reached when the right has no roles, or when none of its roles holds the user.
    return false;
}

// Names the right as getRoleRightName spells it. The names for 105 and 121 contain a line break,
// so their message runs over an extra line. For a code without a name, such as 117, the quotes
// stay empty and the rest of the sentence is unchanged.
QString roleRightRefusal(int transCode)
{
    return QStringLiteral("You are not allow to perform this transaction '") + getRoleRightName(transCode) +
           QStringLiteral("' Please consult your system administrator, to check the settings for this "
                          "transcation under Utilities->Security Settings->Group Authorizations and mark you "
                          "under the group who is allowed this transaction ");
}

} // namespace drav
