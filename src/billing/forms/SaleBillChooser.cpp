#include "billing/forms/SaleBillChooser.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace drav {

SaleBillChooser::SaleBillChooser(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmchooseSaleBill"));
    auto *top = new QVBoxLayout(this);
    auto *range = new QGroupBox(QStringLiteral("Date Range"), this);
    range->setObjectName(QStringLiteral("FramedateRange"));
    auto *rl = new QGridLayout(range);
    const auto option = [&](const char *name, const char *caption, int col) {
        auto *o = new QRadioButton(QString::fromLatin1(caption), range);
        o->setObjectName(QString::fromLatin1(name));
        rl->addWidget(o, 0, col);
        return o;
    };
    m_all = option("optall", "All", 0);
    m_today = option("optToday", "Today", 1);
    m_days7 = option("opt7day", "Last 7 Days", 2);
    m_days30 = option("opt30Days", "Last 30 Days", 3);
    m_specific = option("optspecific", "Specific Range", 4);
    m_from = new DateBox(range);
    m_from->setObjectName(QStringLiteral("zqfrom"));
    m_to = new DateBox(range);
    m_to->setObjectName(QStringLiteral("zqto"));
    rl->addWidget(m_from, 1, 0, 1, 2);
    rl->addWidget(m_to, 1, 2, 1, 2);
    top->addWidget(range);

    auto *texts = new QGridLayout;
    m_billNo = new QLineEdit(this);
    m_billNo->setObjectName(QStringLiteral("txtBillno"));
    fitToColumn(m_billNo, QStringLiteral("bill"), QStringLiteral("billno"));
    m_patient = new QLineEdit(this);
    m_patient->setObjectName(QStringLiteral("txtpatname"));
    m_show = new QPushButton(QStringLiteral("F5: Show"), this);
    m_show->setObjectName(QStringLiteral("cmdShow"));
    texts->addWidget(new QLabel(QStringLiteral("Bill No Like"), this), 0, 0);
    texts->addWidget(m_billNo, 0, 1);
    texts->addWidget(new QLabel(QStringLiteral("Patient Name Like"), this), 0, 2);
    texts->addWidget(m_patient, 0, 3);
    texts->addWidget(m_show, 0, 4);
    top->addLayout(texts);

    m_list = new QTableWidget(0, 4, this);
    m_list->setObjectName(QStringLiteral("fg1"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Billno"), QStringLiteral("Date"),
                                       QStringLiteral("Client"), QStringLiteral("Amount")});
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->verticalHeader()->hide();
    m_list->setColumnWidth(0, 100);
    m_list->setColumnWidth(1, 100);
    m_list->setColumnWidth(2, 233);
    m_list->setColumnWidth(3, 100);
    top->addWidget(m_list, 1);
    top->addWidget(new QLabel(QStringLiteral("Double Click to Select     Esc: Cancel"), this));

    m_today->setChecked(true);
    m_from->setEnabled(false);
    m_to->setEnabled(false);
    connect(m_specific, &QRadioButton::toggled, this, [this](bool on) {
        m_from->setEnabled(on);
        m_to->setEnabled(on);
    });
    connect(m_show, &QPushButton::clicked, this, &SaleBillChooser::showData);
    // Enter on a row (the grid's activation) or a double-click chooses it; Enter never runs Show.
    m_show->setAutoDefault(false);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { choose(row); });
    connect(m_list, &QTableWidget::activated, this, [this](const QModelIndex &i) { choose(i.row()); });
    resize(620, 460);
}

void SaleBillChooser::setBills(TxCode tc, BillPayKind kind, const QString &caption)
{
    m_tc = tc;
    m_kind = kind;
    setWindowTitle(caption);
}

void SaleBillChooser::showData()
{
    SaleBillListFilter f{
        .tc = m_tc, .kind = m_kind, .billNoLike = m_billNo->text(), .partyLike = m_patient->text()};
    const QDate today = getServerDate().date();
    if (m_today->isChecked()) {
        f.firstDay = f.lastDay = today;
    } else if (m_days7->isChecked() || m_days30->isChecked()) {
        f.firstDay = today.addDays(m_days7->isChecked() ? -7 : -30);
        f.lastDay = today;
    } else if (m_specific->isChecked()) {
        f.firstDay = m_from->value().date();
        f.lastDay = m_to->value().date();
    }
    QList<SaleBillListRow> rows;
    try {
        rows = listSaleBills(f);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    m_list->setUpdatesEnabled(false);
    m_list->setRowCount(0);
    m_list->setRowCount(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const SaleBillListRow &r = rows[i];
        const QStringList cells{r.billNo, r.date.date().toString(QStringLiteral("dd/MMM/yyyy")), r.partyName,
                                fmtAmount(r.amount, {.kind = AmtStandard, .showZero = true, .decimals = 2})};
        for (int c = 0; c < cells.size(); ++c)
            m_list->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    m_list->setUpdatesEnabled(true);
    if (!rows.isEmpty()) {
        m_list->setCurrentCell(0, 0);
        m_list->setFocus();
    }
}

void SaleBillChooser::choose(int row)
{
    const QTableWidgetItem *item = m_list->item(row, 0);
    if (!item || item->text().trimmed().isEmpty()) return;
    m_billCode = item->text().trimmed();
    accept();
}

void SaleBillChooser::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        showData();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_billCode.clear();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace drav
