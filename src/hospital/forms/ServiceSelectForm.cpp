/*
 * Builds the service picker, connects its controls, handles its keys and closes it, and runs the
 * rate inquiry that uses it. The constructor lays out the rows from top to bottom, wires them,
 * sets up the grids and loads the data last. The services chosen live in m_chosen, which starts
 * from the setup and which the selected grid displays. Ok, Cancel, F5, a confirmed Esc and the
 * close box all end in finish(), which settles the result and saves the layout before the dialog
 * closes. runServiceRateInquiry prepares a setup from a patient's bill, shows the picker and
 * prices what comes back.
 */
#include "hospital/forms/ServiceSelectForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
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

// Returns the widget with its own type, so it can be created, named and stored in a typed member
// in one expression.
template <class W> W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    // Auto-default is turned off for the same reason on every button made here: Enter in a grid or
    // a box must not click a button of the dialog.
    auto *b = named(new QPushButton(caption, parent), QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

const QColor kSearchColour(196, 200, 227);

} // namespace

// Closing hides the window, which takes the focus from a fast-access box: its check must not run on a
// form that is half gone.
ServiceSelectForm::~ServiceSelectForm()
{
    // The boxes are child widgets, deleted by the QWidget destructor after this body, so the
    // pointers are still good here. Only their connections to this form are cut.
    for (QLineEdit *box : m_fastAccessDept)
        box->disconnect(this);
}

ServiceSelectForm::ServiceSelectForm(Connection &conn, const ServiceSelectSetup &setup, QWidget *parent)
    : QDialog(parent), m_conn(conn), m_setup(setup), m_chosen(setup.chosen)
{
    setObjectName(QStringLiteral("ZUServiceSelection"));
    setWindowTitle(QStringLiteral("Multiple Select ..."));
    // Each build step adds its row to this layout, so the order of the calls is the order on the
    // screen. The wiring steps use the widgets made here and must follow them; load() comes last,
    // when all the controls exist and are connected.
    auto *top = new QVBoxLayout(this);
    buildHead(top);
    buildChoosing(top);
    buildLists(top);
    buildFastAccessFrame(top);
    buildRecentServices(top);
    buildGrids(top);
    buildSelected(top);
    buildButtons(top);
    new FormKeys(this);
    wireChoosing();
    wireLists();
    wireGrids();
    setUpGrids();
    resize(1000, 700);
    load();
}

// The patient and the consultant in charge.
void ServiceSelectForm::buildHead(QVBoxLayout *top)
{
    auto *head = new QHBoxLayout;
    m_patientLabel = named(new QLabel(QStringLiteral("IPD No:   "), this), QStringLiteral("Label2"));
    m_consultantCaption =
        named(new QLabel(QStringLiteral("Consultant Incharge"), this), QStringLiteral("Label3"));
    // Starts hidden and without a caption. When clicked it is treated like a recent service, from
    // its "code" property and its text.
    m_consultantButton = button(this, "lblmci", {});
    m_consultantButton->hide();
    head->addWidget(m_patientLabel);
    head->addStretch();
    head->addWidget(m_consultantCaption);
    head->addWidget(m_consultantButton);
    top->addLayout(head);
}

// Department, service code, sorting and the surgery type.
void ServiceSelectForm::buildChoosing(QVBoxLayout *top)
{
    auto *choose = new QHBoxLayout;
    m_department = named(new QComboBox(this), QStringLiteral("cmbdept"));
    m_department->setMinimumWidth(260);
    auto *deptLabel = new QLabel(QStringLiteral("&Department"), this);
    deptLabel->setBuddy(m_department);
    choose->addWidget(deptLabel);
    choose->addWidget(m_department);
    m_serviceCode = named(new QLineEdit(this), QStringLiteral("txtservcode"));
    m_serviceCode->setMaximumWidth(120);
    auto *codeLabel = new QLabel(QStringLiteral("Service &Code"), this);
    codeLabel->setBuddy(m_serviceCode);
    choose->addWidget(codeLabel);
    choose->addWidget(m_serviceCode);
    auto *sorting = named(new QGroupBox(QStringLiteral("Sorting On"), this), QStringLiteral("Frame4"));
    auto *sl = new QHBoxLayout(sorting);
    m_sortByCode = named(new QRadioButton(QStringLiteral("Code"), sorting), QStringLiteral("optsc"));
    m_sortByName = named(new QRadioButton(QStringLiteral("Name"), sorting), QStringLiteral("optsn"));
    m_sortByShortName =
        named(new QRadioButton(QStringLiteral("Short Name"), sorting), QStringLiteral("OptSrtName"));
    // Name is the starting sort and also what sortColumn() falls back to. setChecked does not emit
    // clicked, so this would not set off a sort even if the buttons were already connected.
    m_sortByName->setChecked(true);
    for (QRadioButton *o : {m_sortByCode, m_sortByName, m_sortByShortName})
        sl->addWidget(o);
    choose->addWidget(sorting);
    m_typeCaption = named(new QLabel(QStringLiteral("Type"), this), QStringLiteral("lbltype"));
    m_surgeryType = named(new QComboBox(this), QStringLiteral("cmbtype"));
    m_go = button(this, "cmdGO", QStringLiteral("Go"));
    choose->addWidget(m_typeCaption);
    choose->addWidget(m_surgeryType);
    choose->addWidget(m_go);
    choose->addStretch();
    top->addLayout(choose);
}

// The lists a button shows: consultants, medicines, lab, the fast access departments, all.
void ServiceSelectForm::buildLists(QVBoxLayout *top)
{
    auto *lists = named(new QGroupBox(QStringLiteral("Service"), this), QStringLiteral("Frame2"));
    auto *ll = new QHBoxLayout(lists);
    m_consultantList = button(lists, "cmdconstlist", QStringLiteral("Consultant"));
    m_medicineList = button(lists, "cmdmedlist", QStringLiteral("Medicine"));
    m_labList = button(lists, "cmdlablist", QStringLiteral("Lab/Investigation"));
    ll->addWidget(m_consultantList);
    ll->addWidget(m_medicineList);
    ll->addWidget(m_labList);
    for (int i = 0; i < kFastAccessSlots; ++i) {
        // Slots count from 0 but names and captions from 1: slot 0 is "cmdfs1" with the caption
        // "FS1". The temporary Latin-1 text lives until the whole statement ends, and button() has
        // copied it into a QString by then.
        m_fastAccess[i] = button(lists, QStringLiteral("cmdfs%1").arg(i + 1).toLatin1().constData(),
                                 QStringLiteral("FS%1").arg(i + 1));
        ll->addWidget(m_fastAccess[i]);
    }
    m_allList = button(lists, "cmdalllist", QStringLiteral("All"));
    ll->addWidget(m_allList);
    ll->addStretch();
    m_fastAccessSetting = button(lists, "lblLoggedinUsers", QStringLiteral("Fast Access Setting"));
    ll->addWidget(m_fastAccessSetting);
    top->addWidget(lists);
}

// "Choose Department": the fast access buttons' departments, hidden until asked for.
void ServiceSelectForm::buildFastAccessFrame(QVBoxLayout *top)
{
    m_fastAccessFrame =
        named(new QGroupBox(QStringLiteral("Choose Department"), this), QStringLiteral("frmfadpt"));
    auto *fl = new QGridLayout(m_fastAccessFrame);
    for (int i = 0; i < kFastAccessSlots; ++i) {
        m_fastAccessDept[i] = named(new QLineEdit(m_fastAccessFrame), QStringLiteral("txtdp%1").arg(i + 1));
        m_fastAccessDeptName[i] = named(new QLabel(m_fastAccessFrame), QStringLiteral("lbldp%1").arg(i + 1));
        auto *l = new QLabel(QStringLiteral("Department%1").arg(i + 1), m_fastAccessFrame);
        l->setBuddy(m_fastAccessDept[i]);
        // Two slots share a row, each taking three columns for label, box and name: slot 1 sits in
        // row 0, columns 3 to 5, and slot 2 in row 1, columns 0 to 2. Save and Cancel use row 2,
        // columns 4 and 5, so a sixth slot would land on them.
        fl->addWidget(l, i / 2, (i % 2) * 3);
        fl->addWidget(m_fastAccessDept[i], i / 2, (i % 2) * 3 + 1);
        fl->addWidget(m_fastAccessDeptName[i], i / 2, (i % 2) * 3 + 2);
    }
    auto *save = button(m_fastAccessFrame, "Command5", QStringLiteral("Save"));
    auto *cancelSetting = button(m_fastAccessFrame, "Command6", QStringLiteral("Cancel"));
    fl->addWidget(save, 2, 4);
    fl->addWidget(cancelSetting, 2, 5);
    m_fastAccessFrame->hide();
    top->addWidget(m_fastAccessFrame);
    connect(save, &QPushButton::clicked, this, [this] { saveFastAccessSetting(); });
    // Leaves without saving. The focus is moved to the service grid because the frame that held it
    // is now hidden.
    connect(cancelSetting, &QPushButton::clicked, this, [this] {
        m_fastAccessFrame->hide();
        setFocusIfEnabled(m_grid);
    });
}

// The services chosen lately, one button each.
void ServiceSelectForm::buildRecentServices(QVBoxLayout *top)
{
    auto *recent = new QHBoxLayout;
    for (int i = 0; i < kRecentServiceCount; ++i) {
        // Made empty and hidden. The click handler reads the "code" property and the caption when
        // it runs, so a button can be given another service without being connected again.
        m_recentServices[i] = button(this, QStringLiteral("lblrus%1").arg(i + 1).toLatin1().constData(), {});
        m_recentServices[i]->hide();
        recent->addWidget(m_recentServices[i]);
    }
    recent->addStretch();
    top->addLayout(recent);
}

// The services, their index and the advanced search beside them.
void ServiceSelectForm::buildGrids(QVBoxLayout *top)
{
    auto *grids = new QHBoxLayout;
    m_grid = named(new Grid(this), QStringLiteral("MSHFlexGrid1"));
    // Trimmed just as in saveLayout(), so both work with the same tag; an empty one means that no
    // layout is kept.
    m_grid->setTag(m_setup.tagName.trimmed());
    grids->addWidget(m_grid, 1);
    m_indexGrid = named(new Grid(this), QStringLiteral("fgindex"));
    m_indexGrid->setFixedRows(0);
    // Without focus of its own, a click on the index leaves the keyboard with the control that had
    // it.
    m_indexGrid->setFocusPolicy(Qt::NoFocus);
    m_indexGrid->setMaximumWidth(Grid::twipsToPixels(5600));
    m_indexGrid->hide();
    grids->addWidget(m_indexGrid);
    m_advancedFrame =
        named(new QGroupBox(QStringLiteral("Advanced Search"), this), QStringLiteral("frameadvanced"));
    auto *al = new QGridLayout(m_advancedFrame);
    m_advancedText = named(new QLineEdit(m_advancedFrame), QStringLiteral("txtsearch"));
    auto *searchLabel = new QLabel(QStringLiteral("Search for"), m_advancedFrame);
    searchLabel->setBuddy(m_advancedText);
    auto *cmdadvs = button(m_advancedFrame, "cmdadvs", QStringLiteral("F7:  Go"));
    m_advancedGrid = named(new Grid(m_advancedFrame), QStringLiteral("fgadv"));
    al->addWidget(searchLabel, 0, 0);
    al->addWidget(m_advancedText, 0, 1);
    al->addWidget(cmdadvs, 0, 2);
    al->addWidget(m_advancedGrid, 1, 0, 1, 3);
    m_advancedFrame->setMaximumWidth(Grid::twipsToPixels(5000));
    m_advancedFrame->hide();
    grids->addWidget(m_advancedFrame);
    top->addLayout(grids, 1);
    connect(cmdadvs, &QPushButton::clicked, this, [this] { advancedSearch(); });
}

void ServiceSelectForm::buildSelected(QVBoxLayout *top)
{
    m_selectedFrame =
        named(new QGroupBox(QStringLiteral("Selected Services"), this), QStringLiteral("Frame3"));
    auto *sel = new QVBoxLayout(m_selectedFrame);
    m_selectedGrid = named(new Grid(m_selectedFrame), QStringLiteral("fgselserv"));
    m_selectedGrid->setMaximumHeight(110);
    sel->addWidget(m_selectedGrid);
    top->addWidget(m_selectedFrame);
}

void ServiceSelectForm::buildButtons(QVBoxLayout *top)
{
    auto *bottom = new QHBoxLayout;
    m_typedLabel = named(new QLabel(this), QStringLiteral("Label1"));
    bottom->addWidget(m_typedLabel);
    auto *all = button(this, "Command2", QStringLiteral("&Select All"));
    auto *none = button(this, "Command3", QStringLiteral("&Un Select All"));
    m_okButton = button(this, "Command1", QStringLiteral("F5:&Ok"));
    m_cancelButton = button(this, "cmdcnl", QStringLiteral("Esc:Cancel"));
    bottom->addWidget(all);
    bottom->addWidget(none);
    bottom->addStretch();
    bottom->addWidget(named(new QLabel(QStringLiteral("F4: Advanced Search   F6: Group Select"), this),
                            QStringLiteral("Label5")));
    bottom->addWidget(m_okButton);
    bottom->addWidget(m_cancelButton);
    top->addLayout(bottom);
    connect(all, &QPushButton::clicked, this, [this] { selectAll(); });
    connect(none, &QPushButton::clicked, this, [this] { unselectAll(); });
}

void ServiceSelectForm::wireChoosing()
{
    // The check answers true after chooseByCode whatever code was typed, so its answer does not
    // depend on what was found.
    FieldCheck::install(m_serviceCode, [this] {
        guarded([&] { chooseByCode(); });
        return true;
    });
    // activated fires only when the user picks an entry; filling the box or setting its index in
    // code does not start a listing.
    connect(m_department, &QComboBox::activated, this,
            [this](int i) { guarded([&] { chooseDepartment(i); }); });
    // clicked comes once, from the button pressed. toggled would also come from the button being
    // switched off and set the sort twice.
    connect(m_sortByCode, &QRadioButton::clicked, this,
            [this] { guarded([&] { setSort(ServiceSort::Code); }); });
    connect(m_sortByName, &QRadioButton::clicked, this,
            [this] { guarded([&] { setSort(ServiceSort::Name); }); });
    connect(m_sortByShortName, &QRadioButton::clicked, this,
            [this] { guarded([&] { setSort(ServiceSort::ShortName); }); });
}

void ServiceSelectForm::wireLists()
{
    // The last argument differs for each list button: 0 for consultants, 1 for medicines, 2 for
    // lab, 3 + i for the fast access slots and 7 for all. Slot 3 gives 6; a fifth slot would reach
    // 7 and collide with the "All" button.
    connect(m_labList, &QPushButton::clicked, this,
            [this] { guarded([&] { showList(ServiceListKind::Lab, {}, 2); }); });
    connect(m_medicineList, &QPushButton::clicked, this,
            [this] { guarded([&] { showList(ServiceListKind::Medicine, {}, 1); }); });
    connect(m_consultantList, &QPushButton::clicked, this,
            [this] { guarded([&] { showList(ServiceListKind::Consultant, {}, 0); }); });
    connect(m_allList, &QPushButton::clicked, this,
            [this] { guarded([&] { showList(ServiceListKind::All, {}, 7); }); });
    for (int i = 0; i < kFastAccessSlots; ++i) {
        // The department code is read from the button at the moment of the click, so a changed
        // setting takes effect without new connections.
        connect(m_fastAccess[i], &QPushButton::clicked, this, [this, i] {
            guarded([&] {
                showList(ServiceListKind::Department, m_fastAccess[i]->property("code").toString(), 3 + i);
            });
        });
        // editingFinished comes on Enter and also when the box loses the focus, which includes the
        // form being hidden; the destructor cuts these connections for that reason.
        connect(m_fastAccessDept[i], &QLineEdit::editingFinished, this,
                [this, i] { guarded([&] { checkFastAccessBox(i); }); });
    }
    for (int i = 0; i < kRecentServiceCount; ++i)
        connect(m_recentServices[i], &QPushButton::clicked, this, [this, i] {
            guarded([&] {
                chooseRecent(m_recentServices[i]->property("code").toString(), m_recentServices[i]->text());
            });
        });
    connect(m_consultantButton, &QPushButton::clicked, this, [this] {
        guarded([&] {
            chooseRecent(m_consultantButton->property("code").toString(), m_consultantButton->text());
        });
    });
    connect(m_fastAccessSetting, &QPushButton::clicked, this,
            [this] { guarded([&] { openFastAccessSetting(); }); });
    connect(m_go, &QPushButton::clicked, this, [this] { guarded([&] { filterSurgeryType(); }); });
    // The two buttons close at once. Unlike Esc, Cancel asks no question first.
    connect(m_okButton, &QPushButton::clicked, this, [this] { finish(true); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { finish(false); });
}

// The grids' keys and clicks, and the hidden box the edited column's typing goes to.
void ServiceSelectForm::wireGrids()
{
    m_typeAhead = named(new QLineEdit(this), QStringLiteral("ZQTEXT"));
    m_typeAhead->hide();
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        // With an edited column, typing in the last column but one (column 6 of 8) goes to the
        // hidden box. The return keeps Enter from toggling the row and letters from starting a
        // type-ahead. Esc (27) is let through so that it can still cancel.
        if (m_setup.editColumn && m_grid->col() == m_grid->cols() - 2 && key != 27) {
            passKeyToControl(m_grid, m_typeAhead, key);
            return;
        }
        if (key == 13) guarded([&] { toggleCurrent(); });
        if (key == 27) askCancel();
        // Backspace takes the last character off the typed text; on an empty text chop does
        // nothing.
        if (key == 8) {
            m_typedKey.chop(1);
            m_typedLabel->setText(m_typedKey);
        }
        // Printable ASCII only. Enter, Esc and Backspace lie below 32, so a key handled above is
        // not also taken as typing.
        if (key >= 32 && key <= 126) typeAhead(QChar(key));
    });
    connect(m_grid, &QTableView::clicked, this, [this] { guarded([&] { toggleCurrent(); }); });
    connect(m_selectedGrid, &Grid::dblClick, this, [this] {
        guarded([&] {
            const int r = m_selectedGrid->row(), c = m_selectedGrid->col();
            if (r < 1) return;
            // One row holds two services, with codes in columns 0 and 2 and names in 1 and 3. A
            // double click in column 3 therefore reads the code in column 2; if that half of the
            // row is empty, nothing happens.
            const int codeCol = c >= 2 ? 2 : 0;
            const QString code = m_selectedGrid->textMatrix(r, codeCol).trimmed();
            if (code.isEmpty()) return;
            // The service leaves m_chosen first, so that refreshSelected below shows the list
            // without it. Its row in the service grid is unmarked only if the service is listed
            // there now, since another list may be showing.
            m_chosen.unchoose(code);
            const int row = codeRow(code);
            if (row > 0) markRow(row, false);
            refreshSelected();
            setFocusIfEnabled(m_grid);
            // In single selection the removal is itself the answer, and the picker closes as if by
            // Ok.
            if (!m_setup.multiSel) finish(true);
        });
    });

    // Searches while the user types, from two characters on with outer blanks left out: " a " does
    // not search, "ab" does. textEdited ignores text set by code.
    connect(m_advancedText, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.trimmed().size() >= 2) advancedSearch();
    });
    connect(m_advancedGrid, &QTableView::clicked, this, [this] { guarded([&] { chooseFromAdvanced(); }); });
    connect(m_advancedGrid, &Grid::keyPress, this, [this](int key) {
        // Esc goes to toggleAdvanced and returns, so that it does not also choose the current row.
        if (key == 27) {
            toggleAdvanced();
            return;
        }
        guarded([&] { chooseFromAdvanced(); });
    });
}

void ServiceSelectForm::setUpGrids()
{
    m_selectedGrid->setFixedRows(1);
    m_selectedGrid->setCols(4);
    // The code columns have width 0 and are hidden, yet their text stays in the grid, where the
    // double click reads it. Even columns are headed "Code", odd ones "Name".
    const int widths[] = {0, 3800, 0, 3800};
    for (int c = 0; c < 4; ++c) {
        m_selectedGrid->setTextMatrix(0, c, QString::fromLatin1(c % 2 ? "Name" : "Code"));
        m_selectedGrid->setColWidth(c, widths[c]);
        m_selectedGrid->setColHidden(c, widths[c] == 0);
    }
    m_advancedGrid->setFixedRows(1);
    blankAdvanced();
    m_grid->setFixedRows(1);
}

void ServiceSelectForm::askCancel()
{
    // Yes gives up the services chosen: a stray Enter keeps them.
    if (msgBox(QStringLiteral("Are You Sure You Want to Exit ?"), MsgButtons::YesNo, Answer::No,
               MsgIcon::Question) == Answer::Yes)
        finish(false);
}

void ServiceSelectForm::finish(bool ok)
{
    // Closing happens once. A second call, for instance from a key or the close box while a
    // message from saveLayout is open, finds the flag set and changes nothing.
    if (m_closing) return;
    refreshSelected();
    m_ok = ok;
    // Cancel gives up everything, including the services the setup brought in, so an empty list is
    // what an opener sees.
    if (!ok) m_chosen.clear();
    m_closing = true;
    saveLayout();
    // The base class's reject is named outright because this class's own reject() calls finish(),
    // where the closing flag would stop it and leave the dialog open.
    if (ok)
        accept();
    else
        QDialog::reject();
}

// Gives the column with its "S." prefix. Name is the fallback when neither of the other two
// buttons is checked.
QString ServiceSelectForm::sortColumn() const
{
    return m_sortByCode->isChecked()        ? QStringLiteral("S.code")
           : m_sortByShortName->isChecked() ? QStringLiteral("S.shortname")
                                            : QStringLiteral("S.name");
}

// However the picker closes, the widths of the tagged service grid and the sort column in use are kept in
// the shared table; the picker opens on its own widths and sort again, as its opener sets them.
void ServiceSelectForm::saveLayout()
{
    const QString tag = m_setup.tagName.trimmed();
    if (tag.isEmpty()) return;
    // A failed save is reported but must not escape: finish() has already set m_closing, so an
    // exception leaving here would skip the closing, and later calls would return at once. If the
    // widths cannot be saved, the sort is not saved either.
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
    // Works only while the advanced search is open. The focus then moves to its results, so a row
    // can be chosen from the keyboard.
    case Qt::Key_F7:
        if (m_advancedFrame->isVisible()) {
            advancedSearch();
            setFocusIfEnabled(m_advancedGrid);
        }
        return;
    case Qt::Key_F12:
        m_indexGrid->setVisible(!m_indexGrid->isVisible());
        return;
    // Esc backs out one step at a time: an open panel that holds the focus is dealt with first,
    // and only otherwise comes the question about leaving. It is handled here because QDialog
    // would reject at once, without asking.
    case Qt::Key_Escape:
        if (m_fastAccessFrame->isVisible() && m_fastAccessFrame->isAncestorOf(focusWidget())) {
            m_fastAccessFrame->hide();
            setFocusIfEnabled(m_grid);
            return;
        }
        if (m_advancedFrame->isVisible() && m_advancedFrame->isAncestorOf(focusWidget())) {
            toggleAdvanced();
            return;
        }
        askCancel();
        return;
    default:
        // Other keys keep the dialog's usual handling.
        QDialog::keyPressEvent(event);
    }
}

void runServiceRateInquiry(Connection &conn)
{
    const std::optional<QString> patNo =
        inputBox(QStringLiteral("IPD No"), QStringLiteral("Multiple Select ..."));
    // A cancelled box and a blank number both end the inquiry without a message; only a number
    // with no bill gets one.
    if (!patNo || patNo->trimmed().isEmpty()) return;
    Recordset bill = openRecordset(QStringLiteral("SELECT panel FROM bills WHERE patno = ?"),
                                   {patNo->trimmed()}, {.conn = &conn});
    if (bill.isEmpty()) {
        msgBox(QStringLiteral("No patient has the IPD No ") + patNo->trimmed(), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return;
    }
    // The panel is taken from the first bill row alone, even if the patient has several.
    bill.moveFirst();
    ServiceSelectSetup setup;
    setup.patNo = patNo->trimmed();
    setup.panelCode = bill.text(QStringLiteral("panel")).trimmed();
    // Without a panel all departments are open and the role is not asked. With one, right 42
    // decides.
    setup.mayChooseAllDepts = setup.panelCode.isEmpty() || chkRoleTransRight(42);
    // Only a patient with a panel has departments to read; for the others panelDepts stays empty.
    if (!setup.panelCode.isEmpty()) {
        Recordset depts =
            openRecordset(QStringLiteral("SELECT deptcode FROM zu_paneltrfordept WHERE panelcode = ?"),
                          {setup.panelCode}, {.conn = &conn});
        for (depts.moveFirst(); !depts.eof(); depts.moveNext())
            setup.panelDepts << depts.text(QStringLiteral("deptcode")).trimmed();
    }
    setup.userName = app().userName;
    setup.tagName = QStringLiteral("ZUSERVICESELECTION");
    ServiceSelectForm form(conn, setup);
    showModal(&form);
    const QStringList codes = form.chosen();
    // Empty after a cancel, since finish() clears the choice, and also after Ok with nothing
    // chosen. Either way no rates are worked out.
    if (codes.isEmpty()) return;
    QStringList lines;
    // The server's time is read once, before the loop, so all the services are priced for the same
    // moment.
    const QDateTime now = getServerDate(&conn);
    for (const QString &code : codes) {
        RateRequest r;
        r.servCode = code.trimmed();
        r.patNo = setup.patNo;
        r.rateDate = now;
        const RateResult rate = getServRateWithDeptDisc(conn, r);
        // Notices for a service appear as it is priced, before the summary of all rates at the
        // end.
        showNotices(rate.outcome);
        // Two decimals in every case: a rate of 1250.5 is shown as "1250.50" after the name and "
        // : ".
        lines << serviceName(conn, code) + QStringLiteral(" : ") + QString::number(rate.rate, 'f', 2);
    }
    msgBox(lines.join(QLatin1Char('\n')), MsgButtons::Ok, MsgIcon::Information,
           QStringLiteral("Service Rates"));
}

} // namespace drav
