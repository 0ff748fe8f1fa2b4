#include "shell/forms/ConsigneeForm.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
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
    const Recordset rs =
        openRecordset(QStringLiteral("select vdate, acode, drcr, amt, narr from accounts "
                                     "where vcode = ? and tc = 'CE' order by drcr desc, acode"),
                      {txtvno->text().trimmed()});
    grid->setRedraw(false);
    grid->clearCells();
    grid->setCols(5);
    grid->setFixedRows(1);
    grid->setRows(1 + rs.recordCount());
    const char *const heads[] = {"Date", "Ledger", "Dr/Cr", "Amount", "Narration"};
    for (int c = 0; c < 5; ++c)
        grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
    for (int r = 0; r < rs.recordCount(); ++r) {
        grid->setTextMatrix(r + 1, 0, fmtDate(toDateTime(rs.valueAt(r, 0)), QStringLiteral("dd/MMM/yyyy")));
        for (int c = 1; c < 5; ++c)
            grid->setTextMatrix(r + 1, c, toText(rs.valueAt(r, c)).trimmed());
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
