#pragma once

#include "accounts/receipts/Collection.h"

#include <QMap>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace drav {

class DateBox;
class Grid;
class NumberBox;

// "Payment Collection Report": the receipts of a range with the bills they paid, and the credit sale bills;
// receipts are marked for cancellation with F11 and cancelled together with "Save Changes".
class ReceiptCollectionForm : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptCollectionForm(QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    Grid *creditGrid() const { return m_credit; }
    DateBox *fromBox() const { return m_from; }
    DateBox *toBox() const { return m_to; }
    QCheckBox *cancelledBox() const { return m_showCancelled; }
    QPushButton *saveButton() const { return m_save; }

    void show_();
    void clear();
    void toggle(int row);
    void expandAll(bool open);
    void markForCancel(int row);
    void saveCancellations();
    void printReport(int kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enableFilters(bool on);
    int receiptRowOf(int row) const;

    Collection m_shown;
    QList<int> m_receiptRows;       // grid row of each receipt
    QMap<QString, QString> m_marks; // receipt number -> reason
    QSet<QString> m_expanded;
    QStringList m_users;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QCheckBox *m_withTime = nullptr;
    QCheckBox *m_showCancelled = nullptr;
    QRadioButton *m_allUsers = nullptr;
    QRadioButton *m_someUsers = nullptr;
    QPushButton *m_select = nullptr;
    QPushButton *m_showBt = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_print = nullptr;
    QWidget *m_widthPanel = nullptr;
    QList<NumberBox *> m_widths;
    QTabWidget *m_tabs = nullptr;
    Grid *m_grid = nullptr;
    Grid *m_credit = nullptr;
};

} // namespace drav
