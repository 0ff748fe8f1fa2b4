#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

class QObject;

namespace drav {

class Connection;

// One field of a laboratory test result, as the lab product describes it. A plain record: nothing here
// checks, converts or computes its members. The comments editor reads and writes `remarkswithTEST`.
struct LabTestField {
    // Public fields.
    int pgno = 0;
    QVariantList collspec;
    QString shortResult;
    QObject *cultureResult = nullptr;
    QVariantList cultmedcoll;
    QObject *unitcontrol = nullptr;
    QString unit;
    QString wordfilename;
    bool hasWord = false;
    QString file1, file2, file3, file4, file5, file6;
    QString tipfile1, tipfile2, tipfile3, tipfile4, tipfile5, tipfile6;
    int inWorksheetViewRowno = 0;
    int inWorksheetViewColno = 0;
    QString inWorksheetViewPatname;
    QString inWorksheetViewTestName;
    bool inWorksheetViewisUpdated = false;
    QString inWorksheetViewRefName;
    QString shortname;
    QString createUser;
    QString moduser;
    QDateTime modDate;
    QDateTime firstresdate;
    bool labCancel = false;
    QString remarkswithTEST;
    QDateTime expectedReportingDate;
    QString testlibmethod;
    QString labtestmethod;
    double reportDays = 0;
    QDateTime bookingdate;
    QString groupUnder;
    int abnormalCase = 0;
    bool isCritical = false;
    QString prvValueforTest;
    bool islong = false;
    int isKit = 0;
    QString kitCode;
    int isMachPerf = 0;
    bool machPerf = false;
    QDateTime sampledate;
    bool issampledrawn = false;
    QString pcode;
    QString zutestcode;
    QString worksheetNarration;
    bool isdoubleunit = false;
    QString doubleunitformula;
    bool isBold = false;
    bool imageChanged = false;
    QVariantList collTabularData;
    // Properties.
    QString condition, ismain, defaultTable;
    QString int10, int9, int8, int7;
    QString comments;
    QString value;
    QObject *currentControl = nullptr;
    QObject *lowControl = nullptr;
    QObject *highControl = nullptr;
    QObject *labelControl = nullptr;
    QString performed;
    QString int6, int5, int4, int3, int2, int1;
    QString option5, option4, option3, option2, option1;
    QString defaultValue;
    int no = 0;
    QString lcode, bcode, caption, labNo, formula, highValue, lowValue, upperBound, lowerBound, tval, typtest,
        typ;
    int width = 0;
    int height = 0;
    QString fieldName;
    int lft = 0;
    int top = 0;
    QString imageString;
};

// A further detail text with its caption, handed to the comments editor.
struct CaptionedDetail {
    QString det;
    QString detCap;
};

// One line of the details list: its caption and its text (kept as given, plain or rich text).
struct LabDetailRow {
    QString caption;
    QString text;
};

// A detail's plain text: rich text without its formatting, any other text unchanged.
QString detailPlainText(const QString &detail);
// True when at least one numbered detail holds text.
bool hasNumberedDetails(const std::array<QString, 10> &details);

// The details list of a test: each numbered detail that holds text, captioned from the test's `testlib` row
// (its name1 ... name10) or by its number; without such a row, the further details with their own captions
// (or "12"). The list keeps its blank bookkeeping rows: a blank row follows the numbered details unless the
// last is detail 10, and the last row of the list is the one no detail occupies. The test code is bound; a
// database without `testlib` reads as a test without a row.
QList<LabDetailRow> labDetailRows(const QString &testCode, const std::array<QString, 10> &details,
                                  const std::optional<QList<CaptionedDetail>> &further,
                                  Connection *conn = nullptr);

// Whether OK must stop for the consultant note: the short-remarks panel in use, the setting `syconsnote` on
// and the note blank.
bool consultantNoteMissing(bool showTestRemarks, const QString &note);
// What OK hands back for the comment: empty when it is blank, otherwise as typed.
QString commentResult(const QString &typed);

// The lab product's test library, read by the comments editor (the code and the ten detail captions).
void registerLabTables();

} // namespace drav
