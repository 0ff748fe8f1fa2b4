#pragma once

#include <QGroupBox>

namespace drav {

class BillGridEngine;
class Grid;
class NumberBox;

// The tax of one line of a bill's grid, for reading: percentage, taxable amount and tax, each to two places.
// Hidden until asked for (Alt+F8 on the bill forms); its "&Ok" hides it again.
class TaxDetailsFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit TaxDetailsFrame(QWidget *parent = nullptr);

    // Hides the frame when it is shown. Otherwise shows the tax of the grid's current line, or says why
    // there is none to show: a bill without items, or the keyboard not on the grid itself.
    void toggle(const Grid &grid, const BillGridEngine &engine);

    NumberBox *percentBox() const { return m_percent; }
    NumberBox *taxableBox() const { return m_taxable; }
    NumberBox *taxBox() const { return m_tax; }

private:
    NumberBox *m_percent = nullptr;
    NumberBox *m_taxable = nullptr;
    NumberBox *m_tax = nullptr;
};

} // namespace drav
