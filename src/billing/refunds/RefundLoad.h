#pragma once

#include "billing/refunds/RefundEngine.h"

#include <QString>

namespace drav {

class Connection;

// The head of a sale bill as a refund reads it: who it was for and whether it is cancelled.
struct RefundedSaleBill {
    bool found = false;
    QString hospSale;
    QString patNo;
    QString partyCode;
    QString partyName;
    QString patientName;
    QString roomNo;
    QString taxCategory;
    QString taxForm;
    bool cancelled = false;
};

// The sale bill of that number ("SA"); `found` false when there is none.
RefundedSaleBill readRefundedSaleBill(Connection &conn, const QString &saleBillNo);

// Why a sale bill cannot be refunded by this kind of refund for this patient; empty when it can.
QString saleBillRefusal(const RefundedSaleBill &h, const QString &saleBillNo, RefundKind kind,
                        const QString &regNo);

// What sale returns and refunds other than `refundNo` took back of an item batch against a sale bill.
double refundedOfBatch(Connection &conn, const QString &saleBillNo, const QString &icode,
                       const QString &batch, const QString &refundNo);

} // namespace drav
