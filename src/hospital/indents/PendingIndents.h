#pragma once

#include "billing/salebill/SaleHeadChecks.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace drav {

class Connection;

// One item of one indent with what is still to be billed of it.
struct PendingIndentLine {
    QString indentNo;
    QDate odate;
    QString icode;
    QString name;
    double orderQty = 0;
    double pendingQty = 0;
};

// The patient's open indent lines (one per indent and item, repeated items summed), less what the patient's
// sale bills drew against each (bill rows found by number and transaction code, so a sale and a return under
// one number count once). Cancelled indents and lines with nothing left (0.0005 or less) are not offered.
// Ordered by indent number, then item code; numbers and codes compare trimmed and ignoring case.
QList<PendingIndentLine> pendingIndentLines(const QString &patno, Connection *conn = nullptr);

// A chosen line as the bill forms take it.
PendOrder toPendOrder(const PendingIndentLine &line);
// And as the answer of the picker's named window: "icode", "iname", "qty", "indentno".
QVariantMap pendOrderAnswer(const PendOrder &order);

} // namespace drav
