#pragma once

#include "reports/bills/BillLayoutStore.h"

#include <QWidget>

class QTableWidget;

namespace drav {

// "bitems" ("Bill Items"): the bill heads one transaction code uses, ticked, in their print order
// (Ctrl+Up and Ctrl+Down move a head). Save replaces them in one transaction.
class BillItemsForm : public QWidget {
    Q_OBJECT
public:
    explicit BillItemsForm(TxCode code, QWidget *parent = nullptr);
    bool save();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveRow(int from, int to);
    TxCode m_tc;
    QTableWidget *m_heads = nullptr;
    bool m_dirty = false;
};

} // namespace drav
