/*
 * Shows the tax figures of a bill grid's current line in a frame that toggle() opens and closes.
 * The figures are read from the engine at the moment of opening and are not refreshed while the
 * frame stays open, so another line needs it closed and opened again.
 */
#include "billing/forms/TaxDetailsFrame.h"

#include "billing/grid/BillGridEngine.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace drav {

TaxDetailsFrame::TaxDetailsFrame(QWidget *parent) : QGroupBox(QStringLiteral("Tax Details"), parent)
{
    setObjectName(QStringLiteral("frametaxdetails"));
    auto *layout = new QHBoxLayout(this);
    // Adds a caption and its box to the row, so the order of the calls below is the order on
    // screen.
    const auto field = [&](const char *name, const QString &caption) {
        auto *box = new NumberBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setDecimalPlaces(2);
        box->setReadOnly(true);
        layout->addWidget(new QLabel(caption, this));
        layout->addWidget(box);
        return box;
    };
    m_percent = field("txttaxper", QStringLiteral("Tax Percentage %"));
    m_taxable = field("txttaxableamt", QStringLiteral("Taxable Amount"));
    m_tax = field("txttaxamt", QStringLiteral("Tax Amount"));
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdoktaxdet"));
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    // Without an explicit hide, Qt would show the frame together with its parent.
    hide();
}

void TaxDetailsFrame::toggle(const Grid &grid, const BillGridEngine &engine)
{
    if (isVisible()) {
        hide();
        return;
    }
    const int row = grid.row();
    // Row 1 is the first line; a single row with a blank first cell counts as an empty bill.
    if (engine.rowCount() <= 1 && grid.textMatrix(1, 0).trimmed().isEmpty()) {
        msgBox(QStringLiteral("There are no items in the list to display the tax."));
        return;
    }
    // A cell being edited is not the line's settled figures.
    if (QApplication::focusWidget() != &grid || row < 1) {
        msgBox(QStringLiteral("No Entry Selected to display the Tax details."));
        return;
    }
    const auto put = [&](NumberBox *box, const char *key) {
        // The engine keeps text, so it is turned into a number and rounded first: 17.996 shows as
        // 18.00.
        box->setValue(roundTo(toNumber(engine.text(row, QString::fromLatin1(key))), 2));
    };
    put(m_percent, "ItemTaxperInclude");
    put(m_taxable, "ItemTaxableAmt");
    put(m_tax, "ItemTaxAmt");
    show();
}

} // namespace drav
