#pragma once

#include "reports/registers/PurchaseItemRegister.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QHash>
#include <QWidget>

class QGroupBox;
class QLineEdit;

namespace drav {

class DateBox;
class Shell;

// The purchase registers' window: the period, the party and item code ranges its arrangement has, daily
// totals (date-wise), the "Additional Fields" (F6) and "Define Widths" (F5) frames, and the print frame that
// prints the register. Values are kept when the print frame closes the window; Esc closes it at once.
class PurchaseRegisterForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit PurchaseRegisterForm(PurchaseRegisterArrangement arrangement, QWidget *parent = nullptr);

    void PrintReport(QList<int> &options) override;
    // The register's options as the fields stand.
    PurchaseItemRegisterOptions options() const;

    QLineEdit *box(const QString &name) const { return m_boxes.value(name); }
    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    QGroupBox *additionalFields() const { return m_additional; }
    QGroupBox *widthFields() const { return m_widths; }
    VunPrintFrame *printFrame() const { return m_print; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A width box (`width`) holds a column's width in characters.
    QLineEdit *addBox(QWidget *parent, const char *name, int maxLength = 0, bool width = false);
    void lookUp(QLineEdit *box);

    PurchaseRegisterArrangement m_arrangement;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QHash<QString, QLineEdit *> m_boxes;
    QGroupBox *m_additional = nullptr;
    QGroupBox *m_widths = nullptr;
    VunPrintFrame *m_print = nullptr;
    bool m_units = false;
    bool m_looking = false;
};

// The five purchase registers of "&Inventory Reports › Stock Registers › Purchase Registers".
void registerPurchaseItemRegisterCommands(Shell &window);

} // namespace drav
