#pragma once

#include "masters/forms/StockDocumentForm.h"
#include "masters/stock/StockAdjustment.h"

namespace drav {

// "Stock Adjustment": documents "SZ" of quantities of an item's batches received ("R") or issued ("I")
// against a party on a date. Browses, lists, adds, edits, deletes and cancels them; F6 marks a line to be
// left out, F7 fills a line's batch.
class StockAdjustmentForm : public StockDocumentForm {
    Q_OBJECT
public:
    explicit StockAdjustmentForm(Connection &conn, QWidget *parent = nullptr);

    enum Col { Code, Name, Batch, Expiry, RI, Qty, Balance, ColCount };

    AdjustmentDraft draft() const;

    void add() override;
    void edit() override;
    bool save() override;
    void showDocument(const QString &billNo) override { showAdjustment(billNo); }
    void showAdjustment(const QString &billNo);
    void list() override;
    void remove() override;
    void cancelBillCmd() override;
    // F7 on a line: its batch and expiry (the typed batch's expiry, else the picker's choice).
    void chooseBatch(int row);

private:
    void clear();
    bool checkItem(int row, QString &text);
    void toggleRemoved(int row);
    bool rowRemoved(int row) const;
    bool lineLeftOut(int row) const override { return rowRemoved(row); }
};

StockAdjustmentForm *openStockAdjustmentForm(Connection &conn, QWidget *parent = nullptr);

} // namespace drav
