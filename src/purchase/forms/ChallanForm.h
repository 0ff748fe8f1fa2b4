#pragma once

#include "masters/forms/StockDocumentForm.h"
#include "purchase/challans/Challan.h"

namespace drav {

class Shell;

// "Challan Purchase": goods a supplier delivers with a challan ("PC"), received into stock when saved.
// Browses, lists, adds, edits, deletes and cancels challans; a line's amount is Qty × Rate and its MRP
// follows Rate/ Pack ÷ Packing; F6 empties a line, which is then not saved.
class ChallanForm : public StockDocumentForm {
    Q_OBJECT
public:
    explicit ChallanForm(Connection &conn, QWidget *parent = nullptr);

    enum Col { Item, Name, Batch, Expiry, RatePack, Packing, Mrp, Rate, Qty, Amt, ColCount };

    QLineEdit *partyChallanBox() const { return m_partyNo; }
    QString totalAmount() const;
    QString totalQty() const;
    ChallanDraft draft() const;

    void add() override;
    void edit() override;
    bool save() override;
    void showDocument(const QString &billNo) override { showChallan(billNo); }
    void showChallan(const QString &billNo);
    void list() override;
    void remove() override;
    void cancelBillCmd() override;

private:
    void setEntry(bool on) override;
    void clear();
    bool checkItem(int row, QString &text);
    // An expiry before the challan's date is asked about, No the default; No keeps the keyboard there.
    bool checkExpiry(int row, const QString &text);
    void reloadMrp(int row, double rpack, double packing);
    void refreshRow(int row);
    void emptyRow(int row);

    QLineEdit *m_partyNo = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_qty = nullptr;
    QLabel *m_qtyCaption = nullptr;
    QLabel *m_hint = nullptr;
};

// Binds "Challan Purchase" (mnuchallanpur) of the main window to the challan form.
void registerChallanCommands(Shell &window);

} // namespace drav
