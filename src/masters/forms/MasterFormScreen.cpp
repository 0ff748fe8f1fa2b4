// The master form's screen: its fields, their captions and descriptions placed in twips as the master
// defines them, the buttons, the further grids, and the fit of it all to a 1024x768 screen.
#include "masters/forms/MasterForm.h"

#include "core/format/NumberFormat.h"
#include "masters/forms/FieldControls.h"
#include "masters/forms/MasterDetailGrid.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace drav {

namespace {

int px(int twips)
{
    return twips / 15;
}

// The largest a master may be and still fit a 1024x768 screen under the menu bar, with its window frame.
const int kWidest = 1000;
const int kTallest = 660;
// A further grid shows its heading and three rows (twips).
const int kSubGridHeight = 1275;

} // namespace

void MasterForm::buildScreen()
{
    const MasterDef &d = m_model.def();
    m_layouts = layoutFields(d.tabname, d.fldcoll);
    for (int i = 0; i < d.fldcoll.size(); ++i) {
        const FieldDef &f = d.fldcoll[i];
        const FieldLayout &l = m_layouts[i];
        auto *lbl = new QLabel(f.caption, this);
        lbl->setToolTip(f.caption);
        lbl->setGeometry(px(l.labelLeft), px(l.top), px(l.labelWidth),
                         px(l.labelHeight > 0 ? l.labelHeight : 315));
        lbl->setWordWrap(l.labelHeight > 0);
        // A one-line caption takes the width its text needs in the screen's font, up to its own box.
        if (!lbl->wordWrap()) {
            int wanted = lbl->sizeHint().width();
            if (l.controlLeft > l.labelLeft) wanted = std::min(wanted, px(l.controlLeft - l.labelLeft) - 2);
            lbl->resize(std::max(lbl->width(), wanted), lbl->height());
        }
        m_labels << lbl;
        QWidget *c = makeControl(i, f, l);
        c->setGeometry(px(l.controlLeft), px(l.top), px(l.controlWidth), px(l.controlHeight));
        c->setToolTip(f.tip);
        c->setProperty("Tag", QString::number(i));
        c->setObjectName(f.fieldName);
        c->setEnabled(false);
        m_controls << c;
        if (l.control == ControlKind::Text || l.control == ControlKind::Number ||
            l.control == ControlKind::Date)
            c->installEventFilter(this);
        QLabel *descr = nullptr;
        if (l.control == ControlKind::Text && !f.masterTable.trimmed().isEmpty()) {
            descr = new QLabel(this);
            descr->setGeometry(px(l.controlLeft + l.controlWidth + 100), px(l.top), px(1500), px(195));
        }
        m_descriptions << descr;
    }
    if (d.hasGrid) {
        // Below the fields, on the next row after the last one.
        int top = 1000;
        for (const FieldLayout &l : m_layouts)
            top =
                std::max(top, l.top + std::max(400, l.controlHeight + 85) + std::max(0, l.labelHeight - 255));
        m_grid = new MasterDetailGrid(d.gridProps, *this, m_model.connection(), this);
        m_grid->setGeometry(px(360), px(top), px(8295),
                            px(d.gridht ? std::max(1000, 8490 - top - 400) : 2000));
        m_grid->setEnabled(false);
        buildSubGrids(top + (d.gridht ? std::max(1000, 8490 - top - 400) : 2000) + 100);
    }
    m_listFrame = new QGroupBox(QStringLiteral("List "), this);
    m_listFrame->setObjectName(QStringLiteral("Frame3"));
    m_list = new Grid(m_listFrame);
    m_list->setObjectName(QStringLiteral("DataGrid1"));
    m_listFrame->setGeometry(px(9360), px(1000), px(2900), px(7000));
    auto *listLayout = new QVBoxLayout(m_listFrame);
    listLayout->setContentsMargins(px(75), px(75), px(75), px(75));
    listLayout->addWidget(m_list);
    connect(m_list, &Grid::enterCell, this, [this] {
        if (m_inEntry || m_list->row() < 1) return;
        m_model.rs1().setAbsolutePosition(m_list->row());
        guarded([this] { showRecord(); });
    });
    // The bottom band: what the form is doing.
    m_statusCaption = new QLabel(QStringLiteral("STATUS BAR :"), this);
    m_statusCaption->setObjectName(QStringLiteral("lblStatusBar"));
    m_statusCaption->setGeometry(px(120), px(9000), px(1575), px(300));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("STATUSLBL"));
    m_status->setGeometry(px(1680), px(9000), px(7335), px(300));
    // The top band's keys and the number of records.
    auto *topHelp = new QFrame(this);
    topHelp->setObjectName(QStringLiteral("frmtopHelp"));
    topHelp->setGeometry(px(100), px(100), px(4000), px(615));
    auto *help = new QLabel(QStringLiteral("F1:Help"), topHelp);
    help->setObjectName(QStringLiteral("Labelhlp"));
    help->setGeometry(0, 0, px(900), px(255));
    auto *esc = new QLabel(QStringLiteral("Esc:Exit"), topHelp);
    esc->setObjectName(QStringLiteral("labelesc"));
    esc->setGeometry(px(960), 0, px(900), px(255));
    if (const QString hint = keyHintFor(m_model.def().tag); !hint.isEmpty()) {
        m_keyHint = new QLabel(hint, topHelp);
        m_keyHint->setObjectName(QStringLiteral("Label20"));
        m_keyHint->setGeometry(px(1920), 0, px(2080), px(255));
    }
    m_count = new QLabel(topHelp);
    m_count->setObjectName(QStringLiteral("lblrccount"));
    m_count->setGeometry(0, px(360), px(4000), px(255));
    refreshList();
}

QWidget *MasterForm::makeControl(int index, const FieldDef &f, const FieldLayout &l)
{
    QWidget *c = createFieldControl(f, l, m_model.connection(), this);
    fitToColumn(c, m_model.def().tabname, f.fieldName, f.caption);
    // A quantity of this master (an item's opening quantity) shows the item's decimals, not money's two.
    if (auto *n = qobject_cast<NumberBox *>(c)) {
        const int places = quantityPlaces(QStringLiteral("from ") + m_model.def().tabname, f.fieldName);
        if (places >= 0) n->setDecimalPlaces(places);
    }
    if (l.control == ControlKind::Text || l.control == ControlKind::Number)
        FieldCheck::install(c, [this, index] { return runFieldCheck(index); });
    return c;
}

void MasterForm::buildButtons()
{
    m_browseButtons = new QFrame(this);
    m_browseButtons->setObjectName(QStringLiteral("Frame1"));
    auto *row1 = new QHBoxLayout(m_browseButtons);
    const QList<QPair<QString, QString>> browse{
        {"New", "&Add"},   {"Edit", "&Edit"}, {"Delete", "&Delete"},      {"List", "&List"},
        {"Back", "&Back"}, {"Next", "&Next"}, {"cmdmulti", "&Grid View"}, {"cmdPrint", "&Print"},
        {"Exit", "E&xit"}};
    // What each command does, shown on hovering; Grid View and Print have none.
    const QHash<QString, QString> tips{
        {"New", "Add a new record"},         {"Edit", "Edit the existing record"},
        {"Back", "Get the previous record"}, {"Next", "Get the Next Record"},
        {"List", "List all the records"},    {"Delete", "Delete the current record"},
        {"Exit", "Closes this screen"},      {"OK", "Save the changes"},
        {"Cancel", "Cancel changes"}};
    for (const auto &[name, caption] : browse) {
        auto *b = new QPushButton(caption, m_browseButtons);
        b->setObjectName(name);
        b->setToolTip(tips.value(name));
        row1->addWidget(b);
        m_buttons.insert(name, b);
    }
    m_entryButtons = new QFrame(this);
    m_entryButtons->setObjectName(QStringLiteral("Frame2"));
    auto *row2 = new QHBoxLayout(m_entryButtons);
    for (const auto &[name, caption] : QList<QPair<QString, QString>>{{"OK", "&OK"}, {"Cancel", "&Cancel"}}) {
        auto *b = new QPushButton(caption, m_entryButtons);
        b->setObjectName(name);
        b->setToolTip(tips.value(name));
        row2->addWidget(b);
        m_buttons.insert(name, b);
    }
    FieldCheck::setCausesValidation(m_buttons.value("Cancel"), false);
    m_browseButtons->setGeometry(px(100), px(9400), px(10000), px(600));
    m_entryButtons->setGeometry(px(100), px(9400), px(4000), px(600));
    m_buttons.value("cmdmulti")->setVisible(m_model.def().showmultientryscreen);
    connect(m_buttons.value("New"), &QPushButton::clicked, this, &MasterForm::addRecord);
    connect(m_buttons.value("Edit"), &QPushButton::clicked, this, &MasterForm::editRecord);
    connect(m_buttons.value("Delete"), &QPushButton::clicked, this, &MasterForm::deleteRecord);
    connect(m_buttons.value("List"), &QPushButton::clicked, this, &MasterForm::listRecords);
    connect(m_buttons.value("Back"), &QPushButton::clicked, this, &MasterForm::moveBack);
    connect(m_buttons.value("Next"), &QPushButton::clicked, this, &MasterForm::moveNext);
    connect(m_buttons.value("Exit"), &QPushButton::clicked, this, &MasterForm::exitForm);
    connect(m_buttons.value("cmdmulti"), &QPushButton::clicked, this, &MasterForm::openGridView);
    connect(m_buttons.value("cmdPrint"), &QPushButton::clicked, this, &MasterForm::openPrint);
    connect(m_buttons.value("OK"), &QPushButton::clicked, this, [this] { saveRecord(); });
    // Cancel over a typed record asks first, as Esc does: Yes saves, No drops it, Cancel goes back to it.
    connect(m_buttons.value("Cancel"), &QPushButton::clicked, this, [this] {
        if (mayCloseForm(this) && m_inEntry) cancelEntry();
    });
}

void MasterForm::buildSubGrids(int top)
{
    for (const MasterSubGrid &def : m_model.def().subGrids) {
        auto *caption = new QLabel(def.caption, this);
        caption->setGeometry(px(360), px(top), px(4000), px(255));
        auto *grid = new MasterDetailGrid(def.columns, *this, m_model.connection(), this);
        grid->setObjectName(def.name);
        grid->setGeometry(px(360), px(top + 285), px(8295), px(kSubGridHeight));
        grid->setEnabled(false);
        m_subCaptions << caption;
        m_subGrids << grid;
        top += 285 + kSubGridHeight + 100;
        // Ticking the check field opens the grid; unticking closes it and keeps its rows on screen.
        if (auto *check = qobject_cast<QCheckBox *>(control(def.openedBy)))
            connect(check, &QCheckBox::toggled, this, [this] { openSubGrids(); });
    }
}

// The fields and the list are placed in twips; the status line and the buttons go just below the lowest
// field, and the list to the right, so the form fits a 1024x768 screen with nothing over another.
void MasterForm::fitScreen()
{
    // A field placed beside another on its row starts after the box before it, never over it.
    const int gap = 6;
    for (int i = 0; i < m_controls.size(); ++i) {
        if (m_model.def().fldcoll[i].left <= 0) continue;
        int used = -1;
        for (int j = 0; j < i; ++j)
            if (m_controls[j]->geometry().top() == m_controls[i]->geometry().top())
                used = std::max(used,
                                (m_descriptions[j] ? m_descriptions[j] : m_controls[j])->geometry().right());
        const int shift = used + gap - m_labels[i]->geometry().left();
        if (used < 0 || shift <= 0) continue;
        for (QWidget *w :
             {static_cast<QWidget *>(m_labels[i]), m_controls[i], static_cast<QWidget *>(m_descriptions[i])})
            if (w) w->move(w->pos() + QPoint(shift, 0));
    }
    squeezeRows();
    int bottom = m_count->geometry().bottom();
    // The grids stand below the fields: the status line and the buttons go under the last of them.
    if (m_grid) bottom = std::max(bottom, m_grid->geometry().bottom());
    for (MasterDetailGrid *g : m_subGrids)
        bottom = std::max(bottom, g->geometry().bottom());
    int right = 0;
    for (int i = 0; i < m_controls.size(); ++i) {
        for (QWidget *w : {static_cast<QWidget *>(m_labels[i]), m_controls[i],
                           static_cast<QWidget *>(m_descriptions[i])}) {
            if (!w) continue;
            bottom = std::max(bottom, w->geometry().bottom());
            right = std::max(right, w->geometry().right());
        }
    }
    // The list shows while browsing only; it stands clear of the fields where the width allows, else over
    // the right-hand fields, which are used only while the list is hidden.
    const bool clear = right + 2 * gap + px(4000) <= kWidest;
    int listLeft = clear ? std::max(px(10500), right + 2 * gap) : px(10500);
    int listWidth = std::min(px(4500), kWidest - gap - listLeft);
    const int listTop = px(1000);
    // The status line's caption goes down with it: left behind, it lay over the buttons.
    int statusTop = std::max(bottom + gap, px(1000));
    int listHeight = std::max(px(4000), statusTop - gap - listTop);
    // A list whose columns and rows all fit on the screen shows them all (the counters' dozen, each column
    // whole): it moves left, still clear of the fields, and grows down; the status line and the buttons then
    // go under it where it stands over them. One that cannot show them all scrolls, as it stood.
    const QSize wanted = listWanted();
    if (clear && wanted.width() > listWidth && right + 2 * gap + wanted.width() <= kWidest - gap) {
        listLeft = kWidest - gap - wanted.width();
        listWidth = wanted.width();
    }
    const int underButtons = m_status->height() + m_browseButtons->height() + 3 * gap;
    const bool overButtons = listLeft <= px(100) + m_browseButtons->width() + gap;
    if (wanted.height() > listHeight &&
        wanted.height() <= kTallest - listTop - (overButtons ? underButtons : 0))
        listHeight = wanted.height();
    if (overButtons) statusTop = std::max(statusTop, listTop + listHeight + gap);
    m_statusCaption->move(px(100), statusTop);
    m_status->move(m_statusCaption->geometry().right() + gap, statusTop);
    const int buttonsTop = m_status->geometry().bottom() + gap;
    m_browseButtons->move(px(100), buttonsTop);
    m_entryButtons->move(px(100), buttonsTop);
    m_listFrame->setGeometry(listLeft, listTop, listWidth, listHeight);
    resize(std::max({listLeft + listWidth, right, m_browseButtons->geometry().right()}) + gap,
           std::max(m_browseButtons->geometry().bottom(), m_listFrame->geometry().bottom()) + gap);
}

QSize MasterForm::listWanted()
{
    // The frame's title and edges and the margins of its layout, around the list.
    const QMargins frame = m_listFrame->contentsMargins();
    const QMargins inner = m_listFrame->layout()->contentsMargins();
    const int rows = m_model.listShown() ? m_model.rs1().recordCount() : 0;
    const int edges = 2 * m_list->frameWidth();
    const int width = m_list->columnsWidth() + edges +
                      m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + frame.left() +
                      frame.right() + inner.left() + inner.right();
    const int height = m_list->horizontalHeader()->sizeHint().height() +
                       rows * m_list->verticalHeader()->defaultSectionSize() + edges + frame.top() +
                       frame.bottom() + inner.top() + inner.bottom();
    return {width, height};
}

// A master with many rows of fields (the ledger with every option on) closes up its rows, so the status line
// and the buttons stay on a 1024x768 screen.
void MasterForm::squeezeRows()
{
    const int first = px(1000);
    int last = first;
    for (QWidget *c : m_controls)
        last = std::max(last, c->geometry().bottom());
    // Below the fields: the status line and the buttons.
    const int room = kTallest - first - 84;
    if (last <= first + room || last <= first) return;
    const double factor = std::max(0.8, double(room) / double(last - first));
    const auto moveUp = [&](QWidget *w) {
        if (w && w->y() > first) w->move(w->x(), first + int((w->y() - first) * factor));
    };
    for (int i = 0; i < m_controls.size(); ++i) {
        moveUp(m_labels[i]);
        moveUp(m_controls[i]);
        moveUp(m_descriptions[i]);
    }
}

} // namespace drav
