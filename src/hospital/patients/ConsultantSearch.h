#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// A consultant found by the search.
struct ConsultantDetails {
    QString code;
    QString name;
    QString grp; // department
    double rate = 0;
    QString typ; // consultant type
};

enum class PatientKindFilter { Any, Admitted, Outdoor };

struct ConsultantQuery {
    QString typed;          // what the user typed
    bool multiple = false;  // the list lets the user choose several
    QString speciality;     // blank: any
    QString doctorType;     // blank: any
    bool exactOnly = false; // never show a list
    QString service;        // service whose allowed consultants limit the search; blank: none
    bool includeNotInUse = false;
    bool attendingToday = false; // only with "lstopappda"
    PatientKindFilter patientKind = PatientKindFilter::Any;
};

struct ConsultantAnswer {
    std::optional<ConsultantDetails> first;
    QList<ConsultantDetails> more; // further consultants chosen (multiple)
};

// Finds the consultant of the typed code when one passes the filters; otherwise lets the user pick from a
// list of those that do (after a speciality list with "SYCHCONS"). All tables are read on the connection.
ConsultantAnswer searchConsultant(const ConsultantQuery &query, Connection &conn);

// The column list of "sylstocrn" when every entry is a known column of consmast (C), DMAST (D) or SPLMAST
// (S), optionally renamed ("D.Name as Dept"); empty when it is blank or any entry is not.
QString consultantColumnList(const QString &setting);

} // namespace drav
