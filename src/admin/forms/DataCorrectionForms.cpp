#include "admin/forms/DataCorrectionForms.h"

#include "admin/forms/FormButtons.h"
#include "admin/forms/PeriodBoxes.h"
#include "core/Prompt.h"
#include "core/links/HospConn.h"
#include "core/picklist/LookupCore.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

PriceTaxForm::PriceTaxForm(Connection &conn, QWidget *parent) : QWidget(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmupdatemrp"));
    setWindowTitle(QStringLiteral("Form3"));
    auto *top = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Select Purchage Bill From"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *period = new QHBoxLayout(frame);
    const PeriodBoxes boxes =
        addLabelledPeriod(this, frame, period, QStringLiteral("fromdate"), QStringLiteral("todate"));
    m_from = boxes.from;
    m_to = boxes.to;
    top->addWidget(frame);
    auto *row = new QHBoxLayout;
    m_modify = enterButton("Command1", "Modify MRP And RPACK", this);
    auto *cancel = enterButton("Command2", "Cancel", this);
    row->addWidget(m_modify);
    row->addWidget(cancel);
    top->addLayout(row);
    new FormKeys(this);
    connect(m_modify, &QPushButton::clicked, this, [this] { guarded([this] { modify(); }); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    m_from->setFocus();
}

void PriceTaxForm::modify()
{
    raisePricesForTax(m_conn, m_from->value().date(), m_to->value().date());
    msgBox(QStringLiteral("MRP and RPACK is updated"));
}

PatientCodeForm::PatientCodeForm(Connection &conn, Connection &hosp, QWidget *parent)
    : QWidget(parent), m_conn(conn), m_hosp(hosp)
{
    setObjectName(QStringLiteral("frmpatientbalance"));
    setWindowTitle(QStringLiteral("Form3"));
    auto *top = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid);
    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("labshow"));
    top->addWidget(m_progress);
    auto *row = new QHBoxLayout;
    m_show = enterButton("cmdshow", "show", this);
    m_update = enterButton("cmdUpdate", "Update Patient Code", this);
    auto *exit = enterButton("cmdexit", "Exit", this);
    for (QPushButton *b : {m_show, m_update, exit})
        row->addWidget(b);
    top->addLayout(row);
    resize(520, 420);
    new FormKeys(this);
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showCodes(); }); });
    connect(m_update, &QPushButton::clicked, this, [this] { guarded([this] { updateCodes(); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    blankGrid();
    m_show->setFocus();
}

void PatientCodeForm::blankGrid()
{
    m_grid->setRows(2);
    m_grid->setCols(2);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    m_grid->setTextMatrix(0, 0, QStringLiteral("PCODE"));
    m_grid->setTextMatrix(0, 1, QStringLiteral("PATNO"));
    m_grid->setTextMatrix(1, 0, QString());
    m_grid->setTextMatrix(1, 1, QString());
    m_grid->setColWidth(0, 2000);
    m_grid->setColWidth(1, 2000);
}

void PatientCodeForm::showCodes()
{
    blankGrid();
    const QStringList numbers = billPatientNumbers(m_conn);
    m_progress->setText(QStringLiteral("*") + QString::number(numbers.size()));
    const QList<PatientCode> codes = hospitalPatientCodes(m_hosp, numbers);
    m_grid->setRows(2 + int(codes.size()));
    int r = 1;
    for (const PatientCode &c : codes) {
        m_grid->setTextMatrix(r, 0, c.pcode);
        m_grid->setTextMatrix(r, 1, c.patno);
        ++r;
    }
}

void PatientCodeForm::updateCodes()
{
    QList<PatientCode> codes;
    for (int r = 1; r < m_grid->rows(); ++r)
        codes.append({m_grid->textMatrix(r, 0), m_grid->textMatrix(r, 1)});
    m_progress->clear();
    writePatientCodes(m_conn, codes);
    msgBox(QStringLiteral("Successfully updated"));
}

OddCodesForm::OddCodesForm(Connection &conn, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmnamecheck"));
    setWindowTitle(QStringLiteral("Form3"));
    auto *top = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid);
    resize(420, 400);
    QStringList codes;
    guarded([&] { codes = oddItemCodes(conn); });
    m_grid->setCols(2);
    m_grid->setRows(2 + int(codes.size()));
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    for (int i = 0; i < codes.size(); ++i)
        m_grid->setTextMatrix(1 + i, 0, codes.at(i));
    m_grid->setFocus();
}

StoreGroupsForm::StoreGroupsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmimportStore"));
    setWindowTitle(QStringLiteral("Import from ZEZEROR"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Select groups to import"), this));
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid);
    auto *status = new QLabel(this);
    status->setObjectName(QStringLiteral("lblStatus"));
    top->addWidget(status);
    auto *row = new QHBoxLayout;
    m_select = enterButton("cmdSelect", "Select", this);
    auto *import = enterButton("Command1", "Import", this);
    auto *all = new QCheckBox(QStringLiteral("All"), this);
    all->setObjectName(QStringLiteral("cmdAll"));
    import->setEnabled(false);
    all->setEnabled(false);
    row->addWidget(m_select);
    row->addWidget(import);
    row->addWidget(all);
    top->addLayout(row);
    resize(480, 420);
    new FormKeys(this);
    connect(m_select, &QPushButton::clicked, this, [this] { guarded([this] { selectGroups(); }); });
    loadGrid({});
    m_select->setFocus();
}

void StoreGroupsForm::loadGrid(const QList<QPair<QString, QString>> &groups)
{
    m_grid->setCols(2);
    m_grid->setRows(std::max(2, 1 + int(groups.size())));
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    m_grid->setTextMatrix(0, 0, QStringLiteral("Code"));
    m_grid->setTextMatrix(0, 1, QStringLiteral("Name"));
    for (int i = 0; i < groups.size(); ++i) {
        m_grid->setTextMatrix(1 + i, 0, groups.at(i).first);
        m_grid->setTextMatrix(1 + i, 1, groups.at(i).second);
    }
}

void StoreGroupsForm::selectGroups()
{
    if (!connectHospDb()) return;
    LookupRequest req;
    req.conn = &hospConn();
    req.table = QStringLiteral("IGROUP");
    req.keyColumn = QStringLiteral("Code");
    req.listQuery = QStringLiteral("select Code,Name from igroup");
    req.sortColumn = QStringLiteral("Name");
    req.wanted = {QStringLiteral("Code"), QStringLiteral("Name")};
    req.caption = QStringLiteral("Select Groups to import from ZE-Zeror");
    req.multiple = true;
    req.alwaysOpen = true;
    QStringList chosen;
    req.chosen = &chosen;
    const LookupResult r = openLookup(req);
    if (!r.code.trimmed().isEmpty() && !chosen.contains(r.code)) chosen.prepend(r.code);
    if (r.escaped || chosen.isEmpty()) return;
    loadGrid(storeGroups(hospConn(), chosen));
}

} // namespace drav
