#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// The panel's rate for the item when the panel has a row for it (even 0), else the item's sale rate;
// 0 for an unknown item.
double getPanelItemRate(const QString &itemCode, const QString &panelCode, Connection *conn = nullptr);

// The item's tax percentage on a date, its surcharge percentage in surchargeOut. An item marked for dated
// tax ("issatetax" 1) takes them from the Drav_Date_ItemTax row whose window (both ends included, to the
// minute; a blank end runs on without end) holds the date; where windows overlap, the one that began last
// wins. Without a covering row, or without the mark, the item's own percentages hold. An unknown item gives 0
// and leaves surchargeOut.
double getItemTaxPerc(const QString &itemCode, const QDateTime &onDate, double &surchargeOut,
                      Connection *conn = nullptr);

// A dated tax window's percentages.
struct DatedItemTax {
    double tax = 0;
    double surcharge = 0;
};

// Every dated tax window (Drav_Date_ItemTax), read in one statement, answering as getItemTaxPerc chooses
// among them: for a report that reads many item rows and may run no other statement while it reads them.
class DatedItemTaxes {
public:
    explicit DatedItemTaxes(Connection *conn = nullptr);
    // The percentages of the item's window that holds the date; none without one.
    std::optional<DatedItemTax> on(const QString &itemCode, const QDateTime &onDate) const;

    struct Window {
        QDateTime from;
        QDateTime to; // invalid: no end
        DatedItemTax rates;
    };

private:
    QHash<QString, QList<Window>> m_windows; // by the item's code, trimmed and upper-cased
};

// The report line window's check before printing a document with a report key: printing is never refused.
inline bool returnTrue(const QString & /*reportType*/, const QString & /*reportKey*/)
{
    return true;
}

} // namespace drav
