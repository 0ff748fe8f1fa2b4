#pragma once

#include "billing/refunds/RefundEngine.h"
#include "core/picklist/LookupCore.h"

#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// What a refund window reads besides the refund itself: the saved refunds it steps through and lists, the
// sale bills a refund may go against, and the tax categories, their forms and the sale accounts it offers.

// The saved refund after (or, `forward` false, before) `shown` among the window's own (the indoor patients'
// or the counter's, cash or credit); with nothing shown the first (or last). Empty when there is none.
QString adjacentRefundNo(RefundKind kind, bool credit, const QString &shown, bool forward,
                         Connection *conn = nullptr);

// The list of the window's saved refunds by number and date.
LookupRequest savedRefundsList(RefundKind kind, bool credit, Connection *conn = nullptr);

// The list of sale bills a refund of the kind may go against: issues to admitted patients for the indoor
// refund, counter sales for the counter's.
LookupRequest refundSaleBillsList(RefundKind kind, const QString &typed, Connection *conn = nullptr);

// The tax categories, and the sale or sale-return accounts, to choose from.
LookupRequest refundTaxCategoryList(const QString &typed);
LookupRequest refundSaleAccountList(const QString &typed);

// The forms (form1 to form5) a tax category may be quoted against, blanks left out.
QStringList refundTaxForms(const QString &category, Connection *conn = nullptr);

} // namespace drav
