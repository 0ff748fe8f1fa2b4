#pragma once

#include "masters/stock/StockAdjustment.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class CellEditor;
class Connection;
class DateBox;
class Grid;

// "Stock Adjustment": documents "SZ" of quantities of an item's batches received ("R") or issued ("I")
// against a party on a date. Browses, lists, adds, edits, deletes and cancels them; F6 marks a line to be
// left out.
class StockAdjustmentForm : public QDialog {
    Q_OBJECT
public:
    explicit StockAdjustmentForm(Connection &conn, QWidget *parent = nullptr);

    enum Col { Code, Name, Batch, Expiry, RI, Qty, Balance, ColCount };

    Grid *grid() const { return m_grid; }
    QLineEdit *numberBox() const { return m_number; }
    QLineEdit *partyBox() const { return m_party; }
    DateBox *dateBox() const { return m_date; }
    bool inEntry() const { return m_inEntry; }
    QString cancelledMark() const;
    AdjustmentDraft draft() const;

    void add();
    void edit();
    bool save();
    void cancelEntry();
    void showAdjustment(const QString &billNo);
    void move(bool forward);
    void remove();
    void cancelBillCmd();
    Q_INVOKABLE bool hasTypedChanges() const { return m_inEntry; }
    Q_INVOKABLE bool saveTypedChanges() { return save(); }

private:
    void setEntry(bool on);
    void clear();
    bool checkItem(int row, QString &text);
    void toggleRemoved(int row);
    bool rowRemoved(int row) const;

    Connection &m_conn;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_party = nullptr;
    QLabel *m_partyName = nullptr;
    DateBox *m_date = nullptr;
    QLabel *m_cancelled = nullptr;
    Grid *m_grid = nullptr;
    CellEditor *m_editor = nullptr;
    QList<QPushButton *> m_viewButtons;
    QList<QPushButton *> m_entryButtons;
    bool m_inEntry = false;
    bool m_adding = false;
    QString m_previous;
};

StockAdjustmentForm *openStockAdjustmentForm(Connection &conn, QWidget *parent = nullptr);

} // namespace drav
