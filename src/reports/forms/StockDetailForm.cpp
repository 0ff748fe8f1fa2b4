/*
 * Builds a modal window that lists the stock of one item, batch by batch, as on a given day. The
 * work is done in the constructor: it lays out the widgets, takes the columns from the stock
 * detail layout, runs the query once and fills the grid from its result. showItemStockDetail() is
 * the way in for a caller that has the item code but not the name.
 */
#include "reports/forms/StockDetailForm.h"

#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "ui/Guarded.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

StockDetailForm::StockDetailForm(const StockDetailRequest &request, const QString &itemName, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("sihanddeatail"));
    setWindowTitle(QStringLiteral("Detail stock in hand of ") + itemName);
    auto *top = new QVBoxLayout(this);
    m_heading = new QLabel(QStringLiteral("Detailed Stock in Hand as on ") +
                               fmtDate(request.asOn, QStringLiteral("dd/MMM/yyyy")) + QStringLiteral(" Of ") +
                               itemName,
                           this);
    m_heading->setObjectName(QStringLiteral("Label2"));
    top->addWidget(m_heading);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg2"));
    top->addWidget(m_grid, 1);
    auto *exitButton = new QPushButton(QStringLiteral("E&xit"), this);
    exitButton->setObjectName(QStringLiteral("exitcomm"));
    exitButton->setAutoDefault(false);
    top->addWidget(exitButton, 0, Qt::AlignRight);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    new FormKeys(this);
    resize(520, 360);

    const StockDetailLayout layout = stockDetailLayout();
    StockDetailRequest req = request;
    // The query has to return as many code fields as there are field headings, so the caller's
    // count is overwritten. With three headings the quantities start at column 3.
    req.codeFields = int(layout.fieldHeadings.size());
    QStringList heads = layout.fieldHeadings;
    heads << layout.quantityHeadings();
    m_grid->setCols(int(heads.size()));
    m_grid->setFixedRows(1);
    m_grid->setRows(2);
    m_grid->clearCells();
    for (int c = 0; c < heads.size(); ++c) {
        m_grid->setTextMatrix(0, c, heads.at(c));
        m_grid->setColWidth(c, c < req.codeFields ? 1200 : 1500);
    }
    guarded([&] { m_lines = itemStockDetail(req); });
    // At least one row stays under the heading: no batches give 2 rows, three batches give 4.
    m_grid->setRows(1 + std::max<int>(1, int(m_lines.size())));
    AmountFormat f;
    f.showZero = true;
    f.decimals = layout.decimals;
    for (int i = 0; i < m_lines.size(); ++i) {
        const BatchBalance &b = m_lines.at(i);
        const int row = i + 1;
        int c = 0;
        for (const QString &field : b.fields)
            m_grid->setTextMatrix(row, c++, field);
        m_grid->setTextMatrix(row, c++, fmtAmount(b.qty.qty, f));
        // c moves on only for a unit that is shown, which keeps each quantity under its own
        // heading.
        if (layout.showQty2) m_grid->setTextMatrix(row, c++, fmtAmount(b.qty.qty2, f));
        if (layout.showQty3) m_grid->setTextMatrix(row, c++, fmtAmount(b.qty.qty3, f));
        // A hidden batch still takes a grid row, so row i + 1 stands for m_lines[i].
        m_grid->setRowHiddenAt(row, b.hidden());
    }
    m_grid->setFocus();
}

void showItemStockDetail(const QString &icode, const QDate &asOn, const QString &billNo, const QString &tc,
                         QWidget *parent)
{
    QString name = getCodeField(icode, QStringLiteral("item"), QStringLiteral("name"));
    // An item without a name is titled by its code.
    if (name.trimmed().isEmpty()) name = icode;
    StockDetailForm form({.icode = icode, .asOn = asOn, .skipBillNo = billNo, .skipTc = tc}, name, parent);
    showModal(&form);
}

} // namespace drav
