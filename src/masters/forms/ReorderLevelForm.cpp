/*
 * Shows one item group's items in a five-column grid and writes their edited levels back. The
 * group box checks its code against igroup through a lookup, Show fills the grid from the
 * database, and Save turns the grid back into rows for saveReorderLevels. Between Show and Save
 * the grid is the only store of the levels, so a cell still open in the editor has to be committed
 * before the rows are read. openReorderLevelForm checks the menu right before it makes the window.
 */
#include "masters/forms/ReorderLevelForm.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/AddProcs.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "ui/Guarded.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Indexed by grid column. The editor's column list, showGroup and rows() rely on the same order (0
// code, 1 name, 2 reorder, 3 minimum, 4 maximum), so a column moved here has to move in all of
// them.
const char *const kCaptions[] = {"Item Code", "Item Name", "Reorder level", "Minimum Level", "Maximum Level"};

} // namespace

ReorderLevelForm::ReorderLevelForm(Connection &conn, QWidget *parent) : QDialog(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmreorder"));
    setWindowTitle(QStringLiteral("Reorder"));
    m_group = new QLineEdit(this);
    m_group->setObjectName(QStringLiteral("txtitemgrp"));
    m_show = new QPushButton(QStringLiteral("Show"), this);
    m_show->setObjectName(QStringLiteral("cmdshow"));
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    m_grid->setCols(5);
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    for (int c = 0; c < 5; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(kCaptions[c]));
        m_grid->setColWidth(c, c == 1 ? 3000 : 1500);
    }
    // Code and name are disabled and are no stops, which leaves the three numeric columns for
    // typing. The keys handed to setThreeDecimalKeys below are these same strings and have to stay
    // spelled alike.
    m_editor = new CellEditor(*m_grid,
                              {{.key = QStringLiteral("code"), .enabled = false, .stops = false},
                               {.key = QStringLiteral("name"), .enabled = false, .stops = false},
                               {.key = QStringLiteral("reorder"), .type = u'N'},
                               {.key = QStringLiteral("minlavel"), .type = u'N'},
                               {.key = QStringLiteral("maxlavel"), .type = u'N'}},
                              this);
    m_editor->setSaleTidying(false);
    m_editor->setItemColumn(0);
    // Levels are looked over more than typed: Enter passes a level as it stands.
    m_editor->setEnterMovesOn(true);
    m_editor->setThreeDecimalKeys(
        {QStringLiteral("reorder"), QStringLiteral("minlavel"), QStringLiteral("maxlavel")});
    // Past the maximum level: the next item's reorder level; the last item's stays.
    connect(m_editor, &CellEditor::rowDone, this, [this](int row) {
        // showGroup leaves one blank row at the end, and the test for a code keeps the cursor off
        // it. With three items the grid has rows 0 to 4: after row 3, row 4 exists but has no
        // code, so the cursor stays.
        if (row + 1 < m_grid->rows() && !m_grid->textMatrix(row + 1, 0).trimmed().isEmpty())
            m_grid->setCurrent(row + 1, 2);
        m_grid->setFocus(Qt::OtherFocusReason);
    });
    connect(m_group, &QLineEdit::editingFinished, this, [this] {
        const QString typed = m_group->text().trimmed();
        // An empty box passes without a lookup, so the user can leave it without choosing a group.
        if (typed.isEmpty()) return;
        LookupRequest req;
        req.value = typed;
        req.table = QStringLiteral("igroup");
        req.keyColumn = QStringLiteral("Code");
        req.listQuery = QStringLiteral("select code,name from igroup");
        req.sortColumn = QStringLiteral("Code");
        req.wanted = {QStringLiteral("name")};
        req.caption = QStringLiteral("Search form");
        req.conn = &m_conn;
        guarded([&] {
            const LookupResult r = openLookup(req);
            // When keepNotFound returns true the box is not overwritten here; otherwise it takes
            // the lookup's code, trimmed.
            if (!keepNotFound(m_group, r)) m_group->setText(r.code.trimmed());
        });
    });
    // showGroup has no guard of its own and gets one here, while save() guards its own database
    // call and is connected bare.
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showGroup(); }); });
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("cmdsave"));
    m_exit = new QPushButton(QStringLiteral("Exit"), this);
    m_exit->setObjectName(QStringLiteral("cmdexit"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::close);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Item Group"), this));
    top->addWidget(m_group);
    top->addWidget(m_show);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("Reorder Item Detail"), this));
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(820, 520);
    new FormKeys(this);
    m_group->setFocus(Qt::OtherFocusReason);
}

void ReorderLevelForm::showGroup()
{
    // The query runs before the grid is touched, so one that throws leaves the earlier rows
    // standing.
    const QList<ReorderRow> rows = groupReorderLevels(m_group->text(), m_conn);
    // Down to the heading row first, because addItem appends and the last group's items would
    // otherwise stay above the new ones.
    m_grid->setRows(1);
    for (const ReorderRow &r : rows)
        m_grid->addItem(
            {r.code, r.name, plainNumber(r.reorder), plainNumber(r.minLevel), plainNumber(r.maxLevel)});
    m_grid->setRows(m_grid->rows() + 1);
    // An empty group leaves the heading and one blank row, with the keyboard where it was.
    if (!rows.isEmpty()) {
        m_grid->setCurrent(1, 2);
        m_grid->setFocus(Qt::OtherFocusReason);
    }
}

QList<ReorderRow> ReorderLevelForm::rows() const
{
    QList<ReorderRow> out;
    for (int r = 1; r < m_grid->rows(); ++r) {
        const QString code = m_grid->textMatrix(r, 0).trimmed();
        // The blank row at the end, and any other row without a code, is left out of the save.
        if (code.isEmpty()) continue;
        out << ReorderRow{code, m_grid->textMatrix(r, 1), toNumber(m_grid->textMatrix(r, 2)),
                          toNumber(m_grid->textMatrix(r, 3)), toNumber(m_grid->textMatrix(r, 4))};
    }
    return out;
}

bool ReorderLevelForm::save()
{
    // A value still in the editor is part of what the user sees: it goes in first.
    if (m_grid->activeEditor() && !m_grid->commitEdit()) return false;
    QString refusal;
    bool saved = false;
    // Two kinds of failure end here: guarded returning false leaves at once, while a save that ran
    // but was refused goes on to show its own text from refusal.
    if (!guarded([&] { saved = saveReorderLevels(rows(), m_conn, &refusal); })) return false;
    if (!saved) {
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    msgBox(QStringLiteral("Data is save"));
    return true;
}

ReorderLevelForm *openReorderLevelForm(Connection &conn, QWidget *parent)
{
    // Without the right no window is made and the result is null, which the caller has to test
    // for.
    if (!hasMasterRight(QStringLiteral("mnureorder"), &conn)) {
        msgBox(menuRightRefusal(), MsgButtons::Ok, MsgIcon::Exclamation);
        return nullptr;
    }
    auto *form = new ReorderLevelForm(conn, parent);
    // Qt deletes the form when it is closed, so a caller must not use the pointer after that.
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

} // namespace drav
