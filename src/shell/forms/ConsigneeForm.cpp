#include "shell/forms/ConsigneeForm.h"

#include "accounts/vouchers/ConsigneeVoucher.h"
#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "ui/Guarded.h"
#include "ui/grid/Grid.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace drav {

ConsigneeForm::ConsigneeForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FRMCONSIGNE"));
    setWindowTitle(QStringLiteral("Form1"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    txtvno = new QLineEdit(this);
    txtvno->setObjectName(QStringLiteral("txtvno"));
    txtvno->setReadOnly(true);
    top->addRow(QStringLiteral("Voucher No"), txtvno);
    layout->addLayout(top);
    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("grid"));
    layout->addWidget(grid, 1);
    resize(560, 320);
}

void ConsigneeForm::loadConsignees()
{
    const QList<ConsigneeLine> lines = consigneeVoucherLines(txtvno->text());
    grid->setRedraw(false);
    grid->clearCells();
    grid->setCols(5);
    grid->setFixedRows(1);
    grid->setRows(1 + int(lines.size()));
    const char *const heads[] = {"Date", "Ledger", "Dr/Cr", "Amount", "Narration"};
    for (int c = 0; c < 5; ++c)
        grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
    for (int r = 0; r < lines.size(); ++r) {
        const ConsigneeLine &l = lines[r];
        grid->setTextMatrix(r + 1, 0, fmtDate(l.date, QStringLiteral("dd/MMM/yyyy")));
        grid->setTextMatrix(r + 1, 1, l.ledger);
        grid->setTextMatrix(r + 1, 2, l.drcr);
        grid->setTextMatrix(r + 1, 3, l.amount);
        grid->setTextMatrix(r + 1, 4, l.narration);
    }
    grid->setRedraw(true);
}

ConsigneeForm *openConsignee(const QString &voucherNo, QWidget *parent)
{
    auto *form = new ConsigneeForm(parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->txtvno->setText(voucherNo);
    guarded([&] { form->loadConsignees(); });
    form->show();
    return form;
}

} // namespace drav
