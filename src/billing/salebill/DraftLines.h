#pragma once

#include "billing/grid/BillLines.h"
#include "billing/salebill/SaleBillDraft.h"

namespace drav {

// A bill's item rows read as grid lines (item code, description, quantity, amount), for the hospital link's
// checks and postings that read a grid. Read-only: writes are ignored.
class DraftLines : public BillLines {
public:
    explicit DraftLines(const SaleBillDraft &bill) : m_bill(bill) {}
    TxCode tc() const override { return m_bill.tc; }
    QString billNo() const override { return m_bill.billNo; }
    QDate billDate() const override { return m_bill.date.date(); }
    QString partyCode() const override { return m_bill.partyCode; }
    QString panelCode() const override { return m_bill.panelCode; }
    bool hasColumn(const QString &key) const override;
    int rowCount() const override { return int(m_bill.lines.size()); }
    int currentRow() const override { return 1; }
    QString text(int row, const QString &key) const override;
    void setText(int, const QString &, const QString &) override {}
    int insertRowAfter(int row) override { return row; }
    void removeRow(int) override {}
    void recalcRow(int) override {}

private:
    const SaleBillDraft &m_bill;
};

} // namespace drav
