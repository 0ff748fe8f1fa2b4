#pragma once

#include "hospital/panels/PanelItemDiscounts.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace drav {

class Grid;

// An item's discount and rate for every panel; Save replaces the item's rows at once and closes.
class PanelDiscountForm : public QDialog {
    Q_OBJECT
public:
    PanelDiscountForm(const QString &code, const QString &name, double rate, QWidget *parent = nullptr);

    void loadData();
    // False when the save was refused or failed (shown); the form then stays open.
    bool saveData();
    QList<PanelDiscountRow> rows() const;
    Grid *grid() const { return m_grid; }

private:
    QString m_code;
    double m_rate = 0;
    Grid *m_grid = nullptr;
    QLineEdit *m_editor = nullptr;
};

// Every item with its code, name and rate; typing finds an item by the start of its code or name, a
// double-click (or Enter) opens its panel discounts.
class ItemListForm : public QWidget {
    Q_OBJECT
public:
    explicit ItemListForm(QWidget *parent = nullptr);

    void loadData();
    void typeKey(int keyAscii);
    void openDiscounts();
    Grid *grid() const { return m_grid; }
    QString typed() const { return m_typed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_order = QStringLiteral("code");
    QString m_typed;
    Grid *m_grid = nullptr;
    QLabel *m_label = nullptr;
};

} // namespace drav
