#pragma once

#include "reports/registers/RegisterCore.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

namespace drav {

class Connection;

// ---- Which drugs are on Schedule H1: the flag Ish1 of items and of generics ----

struct H1MarkRow {
    QString code;
    QString name;
    bool marked = false;
    bool loadedMark = false; // as read, so that a save writes only what the user changed
};

struct H1Marks {
    QList<H1MarkRow> items;    // by name
    QList<H1MarkRow> generics; // by name
};

// Whether the logged-on user may mark drugs ("Schedule H1 Master"; managers pass).
bool mayMarkH1(Connection *conn = nullptr);
// Every item and generic with its flag (1 marks; anything else does not).
H1Marks loadH1Marks(Connection *conn = nullptr);
// Writes the flags of the rows whose mark changed, in one transaction, after checking the right again;
// throws AppError when the right is missing or a write fails (then nothing is changed). The count written.
int saveH1Marks(const H1Marks &marks, Connection *conn = nullptr);

// ---- The register of their sales ----

enum class H1Grouping { Date, Item };

struct H1RegisterOptions {
    QDate from;
    QDate to;
    H1Grouping grouping = H1Grouping::Date;
};

struct H1Line {
    QDateTime date;
    QString patient;
    QString regNo;
    QString consultant;
    QString icode;
    QString itemName;
    QString batch;
    QString billNo;
    double qty = 0;
};

// The sale lines ("SA" only) of flagged items, or items of flagged generics, in the days given, each line
// with its own bill (number and code).
QVector<H1Line> runH1Register(const H1RegisterOptions &options, Connection *conn = nullptr);

// Print widths in characters; 0 leaves the column out.
struct H1Widths {
    int date = 8;
    int regNo = 0;
    int patient = 12;
    int consultant = 12;
    int icode = 0;
    int itemName = 12;
    int batch = 0;
    int billNo = 0;
    int qty = 5;
};

// The printed register: grouped on "Grp" (the day or the item name) with Qty totals per group.
RegisterReport h1RegisterReport(const QVector<H1Line> &lines, const H1RegisterOptions &options,
                                const H1Widths &widths);

} // namespace drav

// A year's lines grow their list in place.
Q_DECLARE_TYPEINFO(drav::H1Line, Q_RELOCATABLE_TYPE);
