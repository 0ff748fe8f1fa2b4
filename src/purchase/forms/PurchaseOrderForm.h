#pragma once

#include "purchase/orders/PurchaseOrder.h"
#include "ui/keyboard/TypedChanges.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace drav {

class CellEditor;
class DateBox;
class Grid;
class Shell;
class NumberBox;
class ZeroQtyYes;

// "Purchase Order": browses the saved purchase orders (Back, Next, List), adds and edits them with their
// lines in the grid (item code, description, quantity, scheme quantity, rate, amount) and one sales tax for
// the whole order, and saves them with OK.
class PurchaseOrderForm : public QWidget, public TypedChanges {
    Q_OBJECT
public:
    explicit PurchaseOrderForm(QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    // Shows the saved order; false when there is none of that number.
    bool loadOrder(const QString &billno);
    bool isEntering() const;
    // The order as the screen holds it.
    PurchaseOrder currentOrder() const;
    // Item codes picked together and still waiting for their lines.
    const QStringList &queuedItems() const { return m_queued; }
    // An order being keyed with a line asks before its window closes; Yes saves it as OK does.
    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;

private:
    void buildControls();
    void setEntering(bool entering);
    void addOrder();
    void editOrder();
    void cancelEntry();
    void move(bool next);
    void listOrders();
    // The save of OK, run by its save command once the road let it through.
    bool ok();
    void clearLines();
    bool checkVendor();
    bool checkTaxCategory();
    bool checkItem(int row, QString &text);
    void refreshRow(int row);
    void recompute();
    void newLine();
    void editNarration();
    void addItemsBelowReorder();
    QString pickItem(const QString &typed);
    void addRow();
    void printShown(bool preview);
    void listTaxForms(const QString &category);
    void enterQueuedItem();

    bool m_adding = false;
    QString m_lastBillNo;
    QString m_narration;
    QLineEdit *m_vendorCode = nullptr;
    QLineEdit *m_vendorName = nullptr;
    QLineEdit *m_orderNo = nullptr;
    DateBox *m_date = nullptr;
    DateBox *m_delivery = nullptr;
    QCheckBox *m_final = nullptr;
    Grid *m_grid = nullptr;
    CellEditor *m_cells = nullptr;
    ZeroQtyYes *m_zeroYes = nullptr; // lives with the cell editor
    QLineEdit *m_taxCategory = nullptr;
    NumberBox *m_taxPercent = nullptr;
    QLineEdit *m_taxAmount = nullptr;
    QLineEdit *m_gross = nullptr;
    QLineEdit *m_net = nullptr;
    QLineEdit *m_totalQty = nullptr;
    QWidget *m_browse = nullptr;
    QWidget *m_enter = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_addRow = nullptr;
    QComboBox *m_taxForms = nullptr;
    QStringList m_queued;
};

// The purchase order window, vendor rates and the pending order report on the main window's menu.
void registerPurchaseOrderCommands(Shell &window);

} // namespace drav
