#pragma once

#include "purchase/challans/Challan.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class CellEditor;
class Connection;
class DateBox;
class Grid;
class MainWindow;

// "Challan Purchase": goods a supplier delivers with a challan ("PC"), received into stock when saved.
// Browses, lists, adds, edits, deletes and cancels challans; a line's amount is Qty × Rate and its MRP
// follows Rate/ Pack ÷ Packing; F6 empties a line, which is then not saved.
class ChallanForm : public QDialog {
    Q_OBJECT
public:
    explicit ChallanForm(Connection &conn, QWidget *parent = nullptr);

    enum Col { Item, Name, Batch, Expiry, RatePack, Packing, Mrp, Rate, Qty, Amt, ColCount };

    Grid *grid() const { return m_grid; }
    QLineEdit *numberBox() const { return m_number; }
    QLineEdit *partyBox() const { return m_party; }
    QLabel *partyName() const { return m_partyName; }
    QLineEdit *partyChallanBox() const { return m_partyNo; }
    DateBox *dateBox() const { return m_date; }
    QString totalAmount() const;
    QString totalQty() const;
    QString cancelledMark() const;
    bool inEntry() const { return m_inEntry; }
    ChallanDraft draft() const;

    void add();
    void edit();
    bool save();
    void cancelEntry();
    void showChallan(const QString &billNo);
    void move(bool forward);
    void list();
    void remove();
    void cancelBillCmd();
    Q_INVOKABLE bool hasTypedChanges() const { return m_inEntry; }
    Q_INVOKABLE bool saveTypedChanges() { return save(); }

private:
    void setEntry(bool on);
    void clear();
    bool checkItem(int row, QString &text);
    void checkParty();
    void reloadMrp(int row, double rpack, double packing);
    void refreshRow(int row);
    void emptyRow(int row);

    Connection &m_conn;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_party = nullptr;
    QLabel *m_partyName = nullptr;
    QLineEdit *m_partyNo = nullptr;
    DateBox *m_date = nullptr;
    QLabel *m_cancelled = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_qty = nullptr;
    QLabel *m_qtyCaption = nullptr;
    QLabel *m_hint = nullptr;
    Grid *m_grid = nullptr;
    CellEditor *m_editor = nullptr;
    QList<QPushButton *> m_viewButtons;
    QList<QPushButton *> m_entryButtons;
    bool m_inEntry = false;
    bool m_adding = false;
    QString m_previous;
};

// Binds "Challan Purchase" (mnuchallanpur) of the main window to the challan form.
void registerChallanCommands(MainWindow &window);

} // namespace drav
