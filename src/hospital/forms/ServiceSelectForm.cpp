#include "hospital/forms/ServiceSelectForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/formstate/TagMemo.h"
#include "core/model/GridModel.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/HospRoleRights.h"
#include "hospital/forms/ServiceSelectDeptForm.h"
#include "hospital/rates/ServiceRateEngine.h"
#include "ui/Guarded.h"
#include "ui/controls/FieldCheck.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/GridSearchForm.h"
#include "ui/picklist/Lookup.h"
#include "ui/picklist/PickListShared.h"
#include "ui/picklist/ShortListForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

template <class W> W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption, parent), QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

const QColor kChosen(0, 0, 255);
const QColor kSearchColour(196, 200, 227);
const char *const kHeads[] = {"Code",       "Name",      "Rate",      "IPDRate",
                              "DEPARTMENT", "PanelCode", "shortname", "Remarks"};
constexpr int kDataCols = int(std::size(kHeads));
constexpr int kShortNameCol = 6;

// "NAME[CODE]" -> CODE
QString bracketCode(const QString &item)
{
    const int open = item.indexOf(QLatin1Char('['));
    const int close = item.indexOf(QLatin1Char(']'));
    if (close <= open) return {};
    return item.mid(open + 1, close - open - 1).trimmed();
}

QString number(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

ServiceSelectForm::ServiceSelectForm(Connection &conn, const ServiceSelectSetup &setup, QWidget *parent)
    : QDialog(parent), m_conn(conn), m_setup(setup), m_chosen(setup.chosen)
{
    setObjectName(QStringLiteral("ZUServiceSelection"));
    setWindowTitle(QStringLiteral("Multiple Select ..."));
    auto *top = new QVBoxLayout(this);

    auto *head = new QHBoxLayout;
    m_label2 = named(new QLabel(QStringLiteral("IPD No:   "), this), QStringLiteral("Label2"));
    m_label3 = named(new QLabel(QStringLiteral("Consultant Incharge"), this), QStringLiteral("Label3"));
    m_lblmci = button(this, "lblmci", {});
    m_lblmci->hide();
    head->addWidget(m_label2);
    head->addStretch();
    head->addWidget(m_label3);
    head->addWidget(m_lblmci);
    top->addLayout(head);

    auto *choose = new QHBoxLayout;
    m_cmbdept = named(new QComboBox(this), QStringLiteral("cmbdept"));
    m_cmbdept->setMinimumWidth(260);
    auto *deptLabel = new QLabel(QStringLiteral("&Department"), this);
    deptLabel->setBuddy(m_cmbdept);
    choose->addWidget(deptLabel);
    choose->addWidget(m_cmbdept);
    m_txtcode = named(new QLineEdit(this), QStringLiteral("txtservcode"));
    m_txtcode->setMaximumWidth(120);
    auto *codeLabel = new QLabel(QStringLiteral("Service &Code"), this);
    codeLabel->setBuddy(m_txtcode);
    choose->addWidget(codeLabel);
    choose->addWidget(m_txtcode);
    auto *sorting = named(new QGroupBox(QStringLiteral("Sorting On"), this), QStringLiteral("Frame4"));
    auto *sl = new QHBoxLayout(sorting);
    m_optsc = named(new QRadioButton(QStringLiteral("Code"), sorting), QStringLiteral("optsc"));
    m_optsn = named(new QRadioButton(QStringLiteral("Name"), sorting), QStringLiteral("optsn"));
    m_OptSrtName =
        named(new QRadioButton(QStringLiteral("Short Name"), sorting), QStringLiteral("OptSrtName"));
    m_optsn->setChecked(true);
    for (QRadioButton *o : {m_optsc, m_optsn, m_OptSrtName})
        sl->addWidget(o);
    choose->addWidget(sorting);
    m_lbltype = named(new QLabel(QStringLiteral("Type"), this), QStringLiteral("lbltype"));
    m_cmbtype = named(new QComboBox(this), QStringLiteral("cmbtype"));
    m_cmdGO = button(this, "cmdGO", QStringLiteral("Go"));
    choose->addWidget(m_lbltype);
    choose->addWidget(m_cmbtype);
    choose->addWidget(m_cmdGO);
    choose->addStretch();
    top->addLayout(choose);

    auto *lists = named(new QGroupBox(QStringLiteral("Service"), this), QStringLiteral("Frame2"));
    auto *ll = new QHBoxLayout(lists);
    m_cmdconstlist = button(lists, "cmdconstlist", QStringLiteral("Consultant"));
    m_cmdmedlist = button(lists, "cmdmedlist", QStringLiteral("Medicine"));
    m_cmdlablist = button(lists, "cmdlablist", QStringLiteral("Lab/Investigation"));
    ll->addWidget(m_cmdconstlist);
    ll->addWidget(m_cmdmedlist);
    ll->addWidget(m_cmdlablist);
    for (int i = 0; i < kFastAccessSlots; ++i) {
        m_cmdfs[i] = button(lists, QStringLiteral("cmdfs%1").arg(i + 1).toLatin1().constData(),
                            QStringLiteral("FS%1").arg(i + 1));
        ll->addWidget(m_cmdfs[i]);
    }
    m_cmdalllist = button(lists, "cmdalllist", QStringLiteral("All"));
    ll->addWidget(m_cmdalllist);
    ll->addStretch();
    m_lblLoggedinUsers = button(lists, "lblLoggedinUsers", QStringLiteral("Fast Access Setting"));
    ll->addWidget(m_lblLoggedinUsers);
    top->addWidget(lists);

    m_frmfadpt = named(new QGroupBox(QStringLiteral("Choose Department"), this), QStringLiteral("frmfadpt"));
    auto *fl = new QGridLayout(m_frmfadpt);
    for (int i = 0; i < kFastAccessSlots; ++i) {
        m_txtdp[i] = named(new QLineEdit(m_frmfadpt), QStringLiteral("txtdp%1").arg(i + 1));
        m_lbldp[i] = named(new QLabel(m_frmfadpt), QStringLiteral("lbldp%1").arg(i + 1));
        auto *l = new QLabel(QStringLiteral("Department%1").arg(i + 1), m_frmfadpt);
        l->setBuddy(m_txtdp[i]);
        fl->addWidget(l, i / 2, (i % 2) * 3);
        fl->addWidget(m_txtdp[i], i / 2, (i % 2) * 3 + 1);
        fl->addWidget(m_lbldp[i], i / 2, (i % 2) * 3 + 2);
    }
    auto *save = button(m_frmfadpt, "Command5", QStringLiteral("Save"));
    auto *cancelSetting = button(m_frmfadpt, "Command6", QStringLiteral("Cancel"));
    fl->addWidget(save, 2, 4);
    fl->addWidget(cancelSetting, 2, 5);
    m_frmfadpt->hide();
    top->addWidget(m_frmfadpt);

    auto *recent = new QHBoxLayout;
    for (int i = 0; i < kRecentServiceCount; ++i) {
        m_lblrus[i] = button(this, QStringLiteral("lblrus%1").arg(i + 1).toLatin1().constData(), {});
        m_lblrus[i]->hide();
        recent->addWidget(m_lblrus[i]);
    }
    recent->addStretch();
    top->addLayout(recent);

    auto *grids = new QHBoxLayout;
    m_grid = named(new Grid(this), QStringLiteral("MSHFlexGrid1"));
    m_grid->setTag(setup.tagName.trimmed());
    grids->addWidget(m_grid, 1);
    m_fgindex = named(new Grid(this), QStringLiteral("fgindex"));
    m_fgindex->setFixedRows(0);
    m_fgindex->setFocusPolicy(Qt::NoFocus);
    m_fgindex->setMaximumWidth(Grid::twipsToPixels(5600));
    m_fgindex->hide();
    grids->addWidget(m_fgindex);
    m_frameadvanced =
        named(new QGroupBox(QStringLiteral("Advanced Search"), this), QStringLiteral("frameadvanced"));
    auto *al = new QGridLayout(m_frameadvanced);
    m_txtsearch = named(new QLineEdit(m_frameadvanced), QStringLiteral("txtsearch"));
    auto *searchLabel = new QLabel(QStringLiteral("Search for"), m_frameadvanced);
    searchLabel->setBuddy(m_txtsearch);
    auto *cmdadvs = button(m_frameadvanced, "cmdadvs", QStringLiteral("F7:  Go"));
    m_fgadv = named(new Grid(m_frameadvanced), QStringLiteral("fgadv"));
    al->addWidget(searchLabel, 0, 0);
    al->addWidget(m_txtsearch, 0, 1);
    al->addWidget(cmdadvs, 0, 2);
    al->addWidget(m_fgadv, 1, 0, 1, 3);
    m_frameadvanced->setMaximumWidth(Grid::twipsToPixels(5000));
    m_frameadvanced->hide();
    grids->addWidget(m_frameadvanced);
    top->addLayout(grids, 1);

    m_frame3 = named(new QGroupBox(QStringLiteral("Selected Services"), this), QStringLiteral("Frame3"));
    auto *sel = new QVBoxLayout(m_frame3);
    m_fgselserv = named(new Grid(m_frame3), QStringLiteral("fgselserv"));
    m_fgselserv->setMaximumHeight(110);
    sel->addWidget(m_fgselserv);
    top->addWidget(m_frame3);

    auto *bottom = new QHBoxLayout;
    m_label1 = named(new QLabel(this), QStringLiteral("Label1"));
    bottom->addWidget(m_label1);
    auto *all = button(this, "Command2", QStringLiteral("&Select All"));
    auto *none = button(this, "Command3", QStringLiteral("&Un Select All"));
    m_cmdOk = button(this, "Command1", QStringLiteral("F5:&Ok"));
    m_cmdcnl = button(this, "cmdcnl", QStringLiteral("Esc:Cancel"));
    bottom->addWidget(all);
    bottom->addWidget(none);
    bottom->addStretch();
    bottom->addWidget(named(new QLabel(QStringLiteral("F4: Advanced Search   F6: Group Select"), this),
                            QStringLiteral("Label5")));
    bottom->addWidget(m_cmdOk);
    bottom->addWidget(m_cmdcnl);
    top->addLayout(bottom);
    new FormKeys(this);

    FieldCheck::install(m_txtcode, [this] {
        guarded([&] { chooseByCode(); });
        return true;
    });
    connect(m_cmbdept, &QComboBox::activated, this, [this](int i) { guarded([&] { chooseDepartment(i); }); });
    connect(m_optsc, &QRadioButton::clicked, this, [this] { guarded([&] { setSort(ServiceSort::Code); }); });
    connect(m_optsn, &QRadioButton::clicked, this, [this] { guarded([&] { setSort(ServiceSort::Name); }); });
    connect(m_OptSrtName, &QRadioButton::clicked, this,
            [this] { guarded([&] { setSort(ServiceSort::ShortName); }); });
    connect(m_cmdlablist, &QPushButton::clicked, this,
            [this] { guarded([&] { showList(ServiceListKind::Lab, {}, 2); }); });
    connect(m_cmdmedlist, &QPushButton::clicked, this,
            [this] { guarded([&] { showList(ServiceListKind::Medicine, {}, 1); }); });
    connect(m_cmdconstlist, &QPushButton::clicked, this,
            [this] { guarded([&] { showList(ServiceListKind::Consultant, {}, 0); }); });
    connect(m_cmdalllist, &QPushButton::clicked, this,
            [this] { guarded([&] { showList(ServiceListKind::All, {}, 7); }); });
    for (int i = 0; i < kFastAccessSlots; ++i) {
        connect(m_cmdfs[i], &QPushButton::clicked, this, [this, i] {
            guarded([&] {
                showList(ServiceListKind::Department, m_cmdfs[i]->property("code").toString(), 3 + i);
            });
        });
        connect(m_txtdp[i], &QLineEdit::editingFinished, this,
                [this, i] { guarded([&] { checkFastAccessBox(i); }); });
    }
    for (int i = 0; i < kRecentServiceCount; ++i)
        connect(m_lblrus[i], &QPushButton::clicked, this, [this, i] {
            guarded([&] { chooseRecent(m_lblrus[i]->property("code").toString(), m_lblrus[i]->text()); });
        });
    connect(m_lblmci, &QPushButton::clicked, this, [this] {
        guarded([&] { chooseRecent(m_lblmci->property("code").toString(), m_lblmci->text()); });
    });
    connect(m_lblLoggedinUsers, &QPushButton::clicked, this,
            [this] { guarded([&] { openFastAccessSetting(); }); });
    connect(save, &QPushButton::clicked, this, [this] { saveFastAccessSetting(); });
    connect(cancelSetting, &QPushButton::clicked, this, [this] {
        m_frmfadpt->hide();
        setFocusIfEnabled(m_grid);
    });
    connect(m_cmdGO, &QPushButton::clicked, this, [this] { guarded([&] { filterSurgeryType(); }); });
    connect(all, &QPushButton::clicked, this, [this] { selectAll(); });
    connect(none, &QPushButton::clicked, this, [this] { unselectAll(); });
    connect(m_cmdOk, &QPushButton::clicked, this, [this] { finish(true); });
    connect(m_cmdcnl, &QPushButton::clicked, this, [this] { finish(false); });
    m_zqtext = named(new QLineEdit(this), QStringLiteral("ZQTEXT"));
    m_zqtext->hide();
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (m_setup.editColumn && m_grid->col() == m_grid->cols() - 2 && key != 27) {
            passKeyToControl(m_grid, m_zqtext, key);
            return;
        }
        if (key == 13) guarded([&] { toggleCurrent(); });
        if (key == 27) askCancel();
        if (key == 8) {
            m_prkey.chop(1);
            m_label1->setText(m_prkey);
        }
        if (key >= 32 && key <= 126) typeAhead(QChar(key));
    });
    connect(m_grid, &QTableView::clicked, this, [this] { guarded([&] { toggleCurrent(); }); });
    connect(m_fgselserv, &Grid::dblClick, this, [this] {
        guarded([&] {
            const int r = m_fgselserv->row(), c = m_fgselserv->col();
            if (r < 1) return;
            const int codeCol = c >= 2 ? 2 : 0;
            const QString code = m_fgselserv->textMatrix(r, codeCol).trimmed();
            if (code.isEmpty()) return;
            m_chosen.unchoose(code);
            const int row = codeRow(code);
            if (row > 0) markRow(row, false);
            refreshSelected();
            setFocusIfEnabled(m_grid);
            if (!m_setup.multiSel) finish(true);
        });
    });

    m_fgselserv->setFixedRows(1);
    m_fgselserv->setCols(4);
    const int widths[] = {0, 3800, 0, 3800};
    for (int c = 0; c < 4; ++c) {
        m_fgselserv->setTextMatrix(0, c, QString::fromLatin1(c % 2 ? "Name" : "Code"));
        m_fgselserv->setColWidth(c, widths[c]);
        m_fgselserv->setColHidden(c, widths[c] == 0);
    }
    connect(cmdadvs, &QPushButton::clicked, this, [this] { advancedSearch(); });
    connect(m_txtsearch, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.trimmed().size() >= 2) advancedSearch();
    });
    connect(m_fgadv, &QTableView::clicked, this, [this] { guarded([&] { chooseFromAdvanced(); }); });
    connect(m_fgadv, &Grid::keyPress, this, [this](int key) {
        if (key == 27) {
            toggleAdvanced();
            return;
        }
        guarded([&] { chooseFromAdvanced(); });
    });
    m_fgadv->setFixedRows(1);
    blankAdvanced();
    m_grid->setFixedRows(1);
    resize(1000, 700);
    load();
}

void ServiceSelectForm::load()
{
    m_filter.showNotInUse = m_setup.showNotInUse;
    m_filter.withPanelCodeFor = m_setup.withPanelCodeFor;
    m_filter.patientPanel = m_setup.panelCode.trimmed();
    m_filter.opdIpdType = m_setup.opdIpdType.trimmed();
    m_filter.departments = offeredDepartments(parseDeptList(m_setup.deptList), m_setup.panelDepts,
                                              m_setup.mayChooseAllDepts, m_setup.forcePanelDepts);

    const QString patNo = m_setup.patNo.trimmed();
    m_label2->setVisible(!patNo.isEmpty());
    bool consultantShown = false;
    if (!patNo.isEmpty()) {
        const PatientHeading h = patientHeading(m_conn, patNo);
        m_label2->setText(QStringLiteral("IPD No:   ") + patNo +
                          (h.name.isEmpty() ? QString() : QStringLiteral("\n  Name: ") + h.name));
        if (m_filter.departments.isEmpty() && m_setup.deptCode.trimmed().isEmpty() &&
            !h.consultantCode.isEmpty()) {
            m_lblmci->setText(h.consultantTitle);
            m_lblmci->setProperty("code", h.consultantCode);
            consultantShown = true;
        }
    }
    // Without a consultant in charge there is nothing to click.
    m_lblmci->setVisible(consultantShown);
    m_label3->setVisible(consultantShown);
    refreshSelected();

    const bool majorMinor = m_setup.majorMinor;
    m_lbltype->setVisible(majorMinor);
    m_cmbtype->setVisible(majorMinor);
    m_cmdGO->setVisible(majorMinor);
    m_cmbtype->addItem(QStringLiteral("All"));
    for (const DepartmentRow &t : surgeryTypes(m_conn))
        m_cmbtype->addItem(t.name + QLatin1Char('[') + t.code + QLatin1Char(']'));

    if (m_setup.surgery && !m_setup.surgeryDepts.isEmpty()) {
        for (const DepartmentRow &d : listDepartments(m_conn, m_setup.surgeryDepts, {})) {
            m_depts << d;
            m_cmbdept->addItem(d.name + QLatin1Char('[') + d.code + QLatin1Char(']'));
        }
        for (QPushButton *b : {m_cmdconstlist, m_cmdmedlist, m_cmdlablist})
            b->hide();
        for (QPushButton *b : m_cmdfs)
            b->hide();
        loadList({.kind = ServiceListKind::Surgery, .surgeryDepts = m_setup.surgeryDepts});
        return;
    }

    setFastAccessButtons(m_filter.departments);
    m_cmdlablist->setVisible(hasLabDepartment(m_conn, m_filter.departments));
    m_cmdmedlist->setVisible(hasMedicineDepartment(m_conn, m_filter.departments, m_filter.opdIpdType));
    m_cmbdept->addItem(QStringLiteral("Select Department"));
    m_depts = listDepartments(m_conn, m_filter.departments, m_filter.opdIpdType);
    for (const DepartmentRow &d : m_depts)
        m_cmbdept->addItem(d.name + QLatin1Char('[') + d.code + QLatin1Char(']'));
    if (m_depts.isEmpty() && !m_filter.departments.isEmpty())
        msgBox(QStringLiteral("None of the departments offered is in use."));

    const QString dept = m_setup.deptCode.trimmed();
    if (!dept.isEmpty()) {
        for (int i = 1; i < m_cmbdept->count(); ++i)
            if (bracketCode(m_cmbdept->itemText(i)).compare(dept, Qt::CaseInsensitive) == 0) {
                m_cmbdept->setCurrentIndex(i);
                break;
            }
        const ServiceListRequest r{.kind = ServiceListKind::Department, .dept = dept, .ownOnly = true};
        loadList(r);
        showRecent(r);
    } else if (!m_filter.departments.isEmpty() && m_depts.isEmpty()) {
        // The departments offered are none in use: an empty list, not every service.
        fillGrid({});
    } else {
        loadList({.kind = ServiceListKind::All});
    }
}

void ServiceSelectForm::loadList(const ServiceListRequest &request)
{
    m_request = request;
    m_request.sort = m_optsc->isChecked()        ? ServiceSort::Code
                     : m_OptSrtName->isChecked() ? ServiceSort::ShortName
                                                 : ServiceSort::Name;
    fillGrid(listServices(m_conn, m_filter, m_request));
}

int ServiceSelectForm::markerCol() const
{
    return m_grid->cols() - 1;
}

void ServiceSelectForm::fillGrid(const QList<ServiceRow> &rows)
{
    const int cols = kDataCols + (m_setup.editColumn ? 1 : 0) + 1;
    m_grid->setRedraw(false);
    m_grid->setRows(1);
    m_grid->setCols(cols);
    for (int c = 0; c < kDataCols; ++c)
        m_grid->setTextMatrix(0, c, QString::fromLatin1(kHeads[c]));
    for (int c = 2; c <= 5; ++c)
        m_grid->setColWidth(c, 1600);
    if (m_setup.editColumn) m_grid->setColWidth(cols - 2, 400);
    m_grid->setColWidth(1, 3500);
    m_grid->setColWidth(cols - 1, 300);
    m_grid->setRows(1 + int(rows.size()));
    int r = 1;
    for (const ServiceRow &s : rows) {
        const QString cells[] = {s.code,       s.name,      number(s.rate), number(s.ipdRate),
                                 s.department, s.panelCode, s.shortName,    s.remarks};
        for (int c = 0; c < kDataCols; ++c)
            m_grid->setTextMatrix(r, c, cells[c]);
        if (m_setup.editColumn) m_grid->setTextMatrix(r, cols - 2, m_chosen.values().value(s.code));
        markRow(r, m_chosen.contains(s.code));
        ++r;
    }
    m_grid->setRedraw(true);
    if (!rows.isEmpty()) m_grid->setCurrent(1, 1);
    clearTyped();
    rebuildIndex();
    setFocusIfEnabled(m_grid);
}

void ServiceSelectForm::blankAdvanced()
{
    m_fgadv->setRows(1);
    m_fgadv->setCols(3);
    const char *const heads[] = {"Code", "Name", "Rowno"};
    for (int c = 0; c < 3; ++c) {
        m_fgadv->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_fgadv->setColHidden(c, c != 1);
    }
    m_fgadv->setColWidth(1, 4600);
    m_fgadv->setRows(2);
}

void ServiceSelectForm::toggleAdvanced()
{
    m_frameadvanced->setVisible(!m_frameadvanced->isVisible());
    if (m_frameadvanced->isVisible())
        setFocusIfEnabled(m_txtsearch);
    else
        setFocusIfEnabled(m_grid);
}

// Every service of the list whose name holds the text, ignoring case, then one blank row.
void ServiceSelectForm::advancedSearch()
{
    blankAdvanced();
    const QString text = m_txtsearch->text().trimmed();
    int n = 0;
    for (int r = 1; r < m_grid->rows(); ++r) {
        if (!m_grid->textMatrix(r, 1).contains(text, Qt::CaseInsensitive)) continue;
        ++n;
        m_fgadv->setRows(n + 2);
        m_fgadv->setTextMatrix(n, 0, m_grid->textMatrix(r, 0));
        m_fgadv->setTextMatrix(n, 1, m_grid->textMatrix(r, 1));
        m_fgadv->setTextMatrix(n, 2, QString::number(r));
        m_fgadv->setCellForeColor(n, 1, m_chosen.contains(m_grid->textMatrix(r, 0)) ? kChosen : Qt::black);
    }
    if (n > 0) m_fgadv->setCurrent(1, 1);
}

// The service is found by its code: the list may have been re-sorted since the search.
void ServiceSelectForm::chooseFromAdvanced()
{
    const int r = m_fgadv->row();
    if (r < 1 || r >= m_fgadv->rows()) return;
    const int row = codeRow(m_fgadv->textMatrix(r, 0));
    if (m_fgadv->textMatrix(r, 2).toInt() <= 0 || row < 1) return;
    m_grid->setCurrent(row, std::max(0, m_grid->col()));
    toggleCurrent();
    if (m_closing) return;
    m_fgadv->setCellForeColor(r, 1, m_chosen.contains(m_fgadv->textMatrix(r, 0)) ? kChosen : Qt::black);
    if (r < m_fgadv->rows() - 1) m_fgadv->setCurrent(r + 1, 1);
    m_fgadv->setFocus();
}

void ServiceSelectForm::clearTyped()
{
    m_prkey.clear();
    m_label1->clear();
}

// The index samples the sorted column every 50 rows, so typing looks at a few rows of a long list only.
void ServiceSelectForm::rebuildIndex()
{
    m_index = TypeAheadModel::sample(m_grid->gridModel(), m_indexCol);
    m_fgindex->setRows(0);
    m_fgindex->setCols(2);
    m_fgindex->setColWidth(0, 600);
    m_fgindex->setColWidth(1, 5000);
    m_fgindex->setRows(int(m_index.rows.size()));
    for (int i = 0; i < m_index.rows.size(); ++i) {
        m_fgindex->setTextMatrix(i, 0, QString::number(m_index.rows.at(i) + m_grid->fixedRows()));
        m_fgindex->setTextMatrix(i, 1, m_index.texts.at(i));
    }
}

// A character that extends the prefix to no row is dropped.
void ServiceSelectForm::typeAhead(QChar ch)
{
    const QString typed = m_prkey + ch;
    const int line = TypeAheadModel::findIndexed(m_grid->gridModel(), m_index, typed);
    if (line < 0) return;
    m_prkey = typed;
    m_label1->setText(m_prkey);
    const int row = line + m_grid->fixedRows();
    m_grid->setCurrent(row, m_indexCol);
    m_grid->setTopRow(row);
}

void ServiceSelectForm::markRow(int row, bool chosen)
{
    m_grid->setTextMatrix(row, markerCol(), chosen ? QStringLiteral("*") : QStringLiteral(" "));
    for (int c = 0; c < m_grid->cols(); ++c) {
        m_grid->setCellForeColor(row, c, chosen ? kChosen : QColor(Qt::black));
        if (chosen) m_grid->setCellFontBold(row, c, true);
    }
}

int ServiceSelectForm::codeRow(const QString &code) const
{
    for (int r = 1; r < m_grid->rows(); ++r)
        if (m_grid->textMatrix(r, 0).trimmed() == code.trimmed()) return r;
    return -1;
}

void ServiceSelectForm::toggleCurrent()
{
    const int row = m_grid->row();
    if (row < 1 || row >= m_grid->rows()) return;
    const QString code = m_grid->textMatrix(row, 0);
    if (code.trimmed().isEmpty()) return;
    const int col = m_grid->col();
    if (m_grid->textMatrix(row, markerCol()) != QLatin1String("*")) {
        if (m_chosen.choose(code)) {
            markRow(row, true);
            clearTyped();
            if (row < m_grid->rows() - 1) m_grid->setCurrent(row + 1, col);
        }
    } else {
        m_chosen.unchoose(code);
        markRow(row, false);
    }
    refreshSelected();
    if (!m_setup.multiSel) finish(true);
}

void ServiceSelectForm::refreshSelected()
{
    // The edit column's values follow their services into the chosen set.
    if (m_setup.editColumn)
        for (int r = 1; r < m_grid->rows(); ++r)
            if (m_chosen.contains(m_grid->textMatrix(r, 0)))
                m_chosen.setValue(m_grid->textMatrix(r, 0), m_grid->textMatrix(r, m_grid->cols() - 2));
    const QStringList codes = m_chosen.codes();
    m_fgselserv->setRows(2 + int(codes.size()) / 2);
    for (int r = 1; r < m_fgselserv->rows(); ++r)
        for (int c = 0; c < 4; ++c)
            m_fgselserv->setTextMatrix(r, c, {});
    for (int i = 0; i < codes.size(); ++i) {
        const int r = 1 + i / 2, c = (i % 2) * 2;
        m_fgselserv->setTextMatrix(r, c, codes[i]);
        m_fgselserv->setTextMatrix(r, c + 1, serviceName(m_conn, codes[i]));
    }
    m_frame3->setTitle(codes.isEmpty() ? QStringLiteral("Selected Services")
                                       : QStringLiteral("Selected Services[ %1 ]").arg(codes.size()));
}

void ServiceSelectForm::chooseDepartment(int index)
{
    const QString item = m_cmbdept->itemText(index).trimmed();
    if (item.isEmpty() || item == QLatin1String("Select Department")) return;
    const QString code = bracketCode(item);
    if (code.isEmpty()) return;
    colourButtons(nullptr);
    const ServiceListRequest r{.kind = ServiceListKind::Department, .dept = code};
    loadList(r);
    showRecent(r);
}

void ServiceSelectForm::showList(ServiceListKind kind, const QString &dept, int button)
{
    QPushButton *buttons[] = {m_cmdconstlist, m_cmdmedlist, m_cmdlablist, m_cmdfs[0],
                              m_cmdfs[1],     m_cmdfs[2],   m_cmdfs[3],   m_cmdalllist};
    colourButtons(button >= 0 ? buttons[button] : nullptr);
    ServiceListRequest r{.kind = kind, .dept = dept};
    if (kind == ServiceListKind::All && m_setup.surgery) {
        if (m_setup.surgeryDepts.isEmpty()) return;
        r = {.kind = ServiceListKind::Surgery, .surgeryDepts = m_setup.surgeryDepts};
    }
    loadList(r);
    if (kind == ServiceListKind::All) {
        if (!m_setup.surgery)
            for (QPushButton *b : m_lblrus)
                b->hide();
        return;
    }
    showRecent(r);
}

void ServiceSelectForm::colourButtons(QPushButton *active)
{
    for (QPushButton *b : {m_cmdconstlist, m_cmdmedlist, m_cmdlablist, m_cmdfs[0], m_cmdfs[1], m_cmdfs[2],
                           m_cmdfs[3], m_cmdalllist})
        b->setBackgroundRole(b == active ? QPalette::Base : QPalette::Button);
}

void ServiceSelectForm::setSort(ServiceSort sort)
{
    m_optsc->setChecked(sort == ServiceSort::Code);
    m_optsn->setChecked(sort == ServiceSort::Name);
    m_OptSrtName->setChecked(sort == ServiceSort::ShortName);
    m_indexCol = sort == ServiceSort::Code ? 0 : sort == ServiceSort::Name ? 1 : kShortNameCol;
    loadList(m_request);
}

void ServiceSelectForm::showRecent(const ServiceListRequest &request)
{
    if (m_setup.patNo.trimmed().isEmpty()) return;
    const QList<RecentService> recent = recentServices(m_conn, m_filter, request, m_setup.patNo);
    for (int i = 0; i < kRecentServiceCount; ++i) {
        const bool shown = i < recent.size();
        m_lblrus[i]->setVisible(shown);
        m_lblrus[i]->setText(shown ? recent[i].name : QString());
        m_lblrus[i]->setProperty("code", shown ? recent[i].code : QString());
    }
}

void ServiceSelectForm::chooseRecent(const QString &code, const QString &name)
{
    if (code.trimmed().isEmpty()) return;
    if (m_chosen.contains(code)) {
        msgBox(QStringLiteral("Service ") + name + QStringLiteral("  is alredyadded "));
        return;
    }
    m_chosen.choose(code);
    const int row = codeRow(code);
    if (row > 0) {
        markRow(row, true);
        m_grid->setCurrent(row, m_grid->col() < 0 ? 1 : m_grid->col());
    }
    refreshSelected();
    setFocusIfEnabled(m_grid);
    if (!m_setup.multiSel) finish(true);
}

void ServiceSelectForm::chooseByCode()
{
    const QString typed = m_txtcode->text();
    if (typed.trimmed().isEmpty()) return;
    ServiceSelectDeptForm form(m_conn,
                               {.panelCode = m_setup.panelCode,
                                .departments = m_filter.departments,
                                .multi = m_setup.multiSel,
                                .mayChooseAllDepts = m_setup.mayChooseAllDepts},
                               typed, this);
    if (!form.takenAtOnce()) showModal(&form);
    QList<ServiceDetails> got = form.result().rest;
    if (!form.result().first.code.isEmpty()) got.prepend(form.result().first);
    m_txtcode->clear();
    bool any = false;
    for (const ServiceDetails &s : got) {
        if (!m_chosen.choose(s.code)) continue;
        any = true;
        const int row = codeRow(s.code);
        if (row > 0) markRow(row, true);
    }
    refreshSelected();
    setFocusIfEnabled(m_grid);
    if (any && !m_setup.multiSel) finish(true);
}

void ServiceSelectForm::selectAll()
{
    m_chosen.clear();
    for (int r = 1; r < m_grid->rows(); ++r) {
        const bool chosen = m_chosen.choose(m_grid->textMatrix(r, 0));
        if (chosen) markRow(r, true);
    }
    refreshSelected();
    setFocusIfEnabled(m_grid);
}

void ServiceSelectForm::unselectAll()
{
    m_chosen.clear();
    for (int r = 1; r < m_grid->rows(); ++r)
        if (!m_grid->textMatrix(r, 0).trimmed().isEmpty()) markRow(r, false);
    refreshSelected();
    setFocusIfEnabled(m_grid);
}

void ServiceSelectForm::groupSelect(int col, GroupOp op, const QString &value)
{
    if (col < 0 || col >= kDataCols) return;
    for (int r = 1; r < m_grid->rows(); ++r)
        if (groupMatch(m_grid->textMatrix(r, col), op, value) && m_chosen.choose(m_grid->textMatrix(r, 0)))
            markRow(r, true);
    refreshSelected();
}

void ServiceSelectForm::askGroupSelect()
{
    QStringList heads;
    for (int c = 0; c < kDataCols; ++c)
        heads << m_grid->textMatrix(0, c);
    ShortListForm form(heads, this);
    showModal(&form);
    if (form.quit()) return;
    static const std::pair<const char *, GroupOp> ops[] = {{"=", GroupOp::Equal},
                                                           {"<", GroupOp::Less},
                                                           {"<=", GroupOp::LessEqual},
                                                           {">", GroupOp::Greater},
                                                           {">=", GroupOp::GreaterEqual}};
    const QString op = form.op()->currentText().trimmed();
    for (const auto &[text, value] : ops)
        if (op == QLatin1String(text)) {
            groupSelect(int(heads.indexOf(form.field()->currentText().trimmed())), value,
                        form.value()->text());
            return;
        }
    // Any other operator chooses nothing.
}

void ServiceSelectForm::filterSurgeryType()
{
    const QString item = m_cmbtype->currentText().trimmed();
    ServiceListRequest r = m_request;
    r.surgeryType =
        item.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 ? QString() : bracketCode(item);
    loadList(r);
}

void ServiceSelectForm::setFastAccessButtons(const QStringList &offered)
{
    for (QPushButton *b : m_cmdfs)
        b->hide();
    const FastAccessSet saved = loadFastAccess(m_conn, m_setup.userName);
    for (const FastAccessButton &b : fastAccessButtons(m_conn, saved, offered)) {
        m_cmdfs[b.slot]->setText(b.caption);
        m_cmdfs[b.slot]->setProperty("code", b.code);
        m_cmdfs[b.slot]->show();
    }
}

void ServiceSelectForm::openFastAccessSetting()
{
    m_frmfadpt->show();
    const FastAccessSet saved = loadFastAccess(m_conn, m_setup.userName);
    bool any = false;
    for (const FastAccessSlot &s : saved)
        any = any || !s.code.isEmpty() || !s.name.isEmpty();
    if (any)
        for (int i = 0; i < kFastAccessSlots; ++i) {
            m_txtdp[i]->setText(saved[size_t(i)].code);
            m_lbldp[i]->setText(saved[size_t(i)].name);
        }
    setFocusIfEnabled(m_txtdp[0]);
}

bool ServiceSelectForm::checkFastAccessBox(int slot)
{
    QLineEdit *box = m_txtdp[slot];
    const QString known = knownDepartment(m_conn, box->text());
    if (known.isEmpty() && !box->text().trimmed().isEmpty()) {
        // An unknown code opens the list of departments offered and in use.
        LookupRequest req;
        req.value = box->text();
        req.keyColumn = QStringLiteral("Code");
        req.table = QStringLiteral("Dmast");
        SqlPart w{QStringLiteral("(discard = 'N' OR discard IS NULL OR discard = '')"), {}};
        if (!m_filter.departments.isEmpty())
            appendCond(w, m_conn.dialect().inList(QStringLiteral("code"), m_filter.departments));
        req.listQuery = QStringLiteral("SELECT code, Name FROM Dmast WHERE ") + w.sql;
        req.listParams = w.params;
        req.sortColumn = QStringLiteral("Name");
        req.orders = QStringLiteral("Code`Name");
        req.caption = QStringLiteral("Search form");
        req.conn = &m_conn;
        const LookupResult res = showLookup(req);
        box->setText(res.escaped ? QString() : res.code);
    } else {
        box->setText(known);
    }
    m_lbldp[slot]->setText(departmentName(m_conn, box->text()));
    return true;
}

void ServiceSelectForm::saveFastAccessSetting()
{
    FastAccessSet pinned;
    for (int i = 0; i < kFastAccessSlots; ++i)
        pinned[size_t(i)] = {m_txtdp[i]->text(), m_lbldp[i]->text()};
    try {
        saveFastAccess(m_conn, m_setup.userName, pinned);
    } catch (const AppError &e) {
        // The frame stays open with what was typed.
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    m_frmfadpt->hide();
    guarded([&] { setFastAccessButtons({}); });
    setFocusIfEnabled(m_grid);
}

void ServiceSelectForm::askCancel()
{
    if (msgBox(QStringLiteral("Are You Sure You Want to Exit ?"), MsgButtons::YesNo, MsgIcon::Question) ==
        Answer::Yes)
        finish(false);
}

void ServiceSelectForm::finish(bool ok)
{
    if (m_closing) return;
    refreshSelected();
    m_ok = ok;
    if (!ok) m_chosen.clear();
    m_closing = true;
    saveLayout();
    if (ok)
        accept();
    else
        QDialog::reject();
}

QString ServiceSelectForm::sortColumn() const
{
    return m_optsc->isChecked()        ? QStringLiteral("S.code")
           : m_OptSrtName->isChecked() ? QStringLiteral("S.shortname")
                                       : QStringLiteral("S.name");
}

// However the picker closes, the widths of the tagged service grid and the sort column in use are kept in
// the shared table; the picker opens on its own widths and sort again, as its opener sets them.
void ServiceSelectForm::saveLayout()
{
    const QString tag = m_setup.tagName.trimmed();
    if (tag.isEmpty()) return;
    try {
        saveGridLayout(this);
        saveTagValue(tag, QStringLiteral("T"), sortColumn());
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

void ServiceSelectForm::reject()
{
    // The close box cancels, as Esc answered Yes does.
    finish(false);
}

void ServiceSelectForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        finish(true);
        return;
    case Qt::Key_F6:
        guarded([&] { askGroupSelect(); });
        return;
    case Qt::Key_F1:
        msgBox(multiSelectHelpText());
        return;
    case Qt::Key_F3:
        showGridSearch(m_grid, this, true, kSearchColour);
        return;
    case Qt::Key_F4:
        toggleAdvanced();
        return;
    case Qt::Key_F7:
        if (m_frameadvanced->isVisible()) {
            advancedSearch();
            setFocusIfEnabled(m_fgadv);
        }
        return;
    case Qt::Key_F12:
        m_fgindex->setVisible(!m_fgindex->isVisible());
        return;
    case Qt::Key_Escape:
        if (m_frmfadpt->isVisible() && m_frmfadpt->isAncestorOf(focusWidget())) {
            m_frmfadpt->hide();
            setFocusIfEnabled(m_grid);
            return;
        }
        if (m_frameadvanced->isVisible() && m_frameadvanced->isAncestorOf(focusWidget())) {
            toggleAdvanced();
            return;
        }
        askCancel();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void runServiceRateInquiry(Connection &conn)
{
    const std::optional<QString> patNo =
        inputBox(QStringLiteral("IPD No"), QStringLiteral("Multiple Select ..."));
    if (!patNo || patNo->trimmed().isEmpty()) return;
    Recordset bill = openRecSet(QStringLiteral("SELECT panel FROM bills WHERE patno = ?"), {patNo->trimmed()},
                                {.conn = &conn});
    if (bill.isEmpty()) {
        msgBox(QStringLiteral("No patient has the IPD No ") + patNo->trimmed(), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return;
    }
    bill.moveFirst();
    ServiceSelectSetup setup;
    setup.patNo = patNo->trimmed();
    setup.panelCode = bill.text(QStringLiteral("panel")).trimmed();
    setup.mayChooseAllDepts = setup.panelCode.isEmpty() || chkRoleTransRight(42, false);
    if (!setup.panelCode.isEmpty()) {
        Recordset depts =
            openRecSet(QStringLiteral("SELECT deptcode FROM zu_paneltrfordept WHERE panelcode = ?"),
                       {setup.panelCode}, {.conn = &conn});
        for (depts.moveFirst(); !depts.eof(); depts.moveNext())
            setup.panelDepts << depts.text(QStringLiteral("deptcode")).trimmed();
    }
    setup.userName = app().userName;
    setup.tagName = QStringLiteral("ZUSERVICESELECTION");
    ServiceSelectForm form(conn, setup);
    showModal(&form);
    const QStringList codes = form.chosen();
    if (codes.isEmpty()) return;
    QStringList lines;
    const QDateTime now = getServerDate(&conn);
    for (const QString &code : codes) {
        RateRequest r;
        r.servCode = code.trimmed();
        r.patNo = setup.patNo;
        r.rateDate = now;
        const RateResult rate = getServRateWithDeptDisc(conn, r);
        lines << serviceName(conn, code) + QStringLiteral(" : ") + QString::number(rate.rate, 'f', 2);
    }
    msgBox(lines.join(QLatin1Char('\n')), MsgButtons::Ok, MsgIcon::Information,
           QStringLiteral("Service Rates"));
}

} // namespace drav
