#pragma once

#include "hospital/indents/StoreBatches.h"

#include <QDialog>

class QCheckBox;
class QLabel;

namespace drav {

class Grid;
class Shell;

// The batch chosen in the store batch picker; `chosen` false after Cancel or the close box.
struct StoreBatchChoice {
    bool chosen = false;
    QString batchNo;
    QDate expiry;
    double qty = 0;
    double mrp = 0;
    QString itemCode;
    QString itemName;
    double qtyPerPack = 0;
    bool isItemBatchWise = false;
    double taxp = 0; // the linked store's tax percentage of the medicine
};

// "Medicine Batch No": the batches of one medicine in one hospital store with balance, expiry, MRP and pack
// size, and, when asked, those of other medicines of the same salt. Enter, a double click or OK chooses from
// the grid worked in; expiries three months or less ahead show white on blue.
class BatchDetailForm : public QDialog {
    Q_OBJECT
public:
    BatchDetailForm(const StoreBatchRequest &request, bool alternatives, QWidget *parent = nullptr);

    const StoreBatchChoice &choice() const { return m_choice; }
    Grid *batches() const { return m_batches; }
    Grid *generics() const { return m_generics; }
    QCheckBox *zeroBalance() const { return m_zero; }
    void refresh();
    void chooseFrom(Grid *grid);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadBatches();
    void loadGenerics();

    StoreBatchRequest m_request;
    bool m_alternatives = false;
    bool m_batchWise = false;
    QList<StoreBatchRow> m_rows;
    QList<StoreBatchRow> m_genericRows;
    Grid *m_active = nullptr;
    QLabel *m_code = nullptr;
    QLabel *m_name = nullptr;
    Grid *m_batches = nullptr;
    QLabel *m_genericCaption = nullptr;
    Grid *m_generics = nullptr;
    QCheckBox *m_zero = nullptr;
    StoreBatchChoice m_choice;
};

// "Medicine Batch No" (view only, an item pick list first), "Room Status" (view only) and "Search Receipt No"
// on the main window's menus.
void registerHospitalPickerCommands(Shell &window);

} // namespace drav
