#pragma once

#include "accounts/books/Listings.h"

#include <QWidget>

class QLineEdit;

namespace drav {

class Grid;

// "LedgerList" (frmledgerlist): the ledgers of one group, or of all groups, with phones and addresses.
// A double-click on a column orders the list by it; typing in the code or name column steps to the next
// row starting with that letter, wrapping round to the top.
class LedgerListForm : public QWidget {
    Q_OBJECT
public:
    explicit LedgerListForm(QWidget *parent = nullptr);

    void setGroup(const QString &group);
    void showList();
    void sortBy(int column);
    void search(const QString &typed);

    Grid *grid() const { return m_grid; }

private:
    QLineEdit *m_group = nullptr;
    Grid *m_grid = nullptr;
    LedgerListOrder m_order = LedgerListOrder::Code;
};

} // namespace drav
