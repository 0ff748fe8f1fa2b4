#include "ui/picklist/ListForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/formstate/TagMemo.h"
#include "core/picklist/AddProcs.h"
#include "core/picklist/PickQuery.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridWidths.h"
#include "ui/picklist/PickListShared.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

ListForm::ListForm(const PickSetup &setup, const Recordset &rs, QWidget *parent)
    : PickListBase(setup, rs, parent),
      m_orderDirection(setup.ordtype.trimmed().isEmpty() ? QStringLiteral("ASC")
                                                         : setup.ordtype.trimmed().toUpper())
{
    setObjectName(QStringLiteral("lISTfORM"));
    setWindowTitle(setup.caption.isEmpty() ? QStringLiteral("Search Form") : setup.caption);
    m_loading = true;
    // Rows handed over without an order are shown in the list's first order, the one its status line names.
    const bool unordered = m_currentOrder.isEmpty();
    buildOrders();
    buildUi();
    if (m_records.fieldCount() == 0 || (unordered && !m_currentOrder.isEmpty())) {
        redrawGrid();
    } else {
        m_grid->bind(m_records);
        afterRebind();
    }
    for (int i = 0; i < m_records.fieldCount(); ++i)
        m_searchColumn->addItem(m_records.field(i).name);
    loadRemembered();
    positionOn(m_setup.prevValue);
    installPickKeys(this, this);
    widenToTitle(this);
    m_loading = false;
}

void ListForm::buildOrders()
{
    m_orders = parseOrders(m_setup.ordstr);
    if (!m_currentOrder.isEmpty() && findOrder(m_orders, m_currentOrder) < 0)
        m_orders << PickOrder{m_currentOrder, m_currentOrder};
    if (m_currentOrder.isEmpty() && !m_orders.isEmpty()) m_currentOrder = m_orders.first().name;
}

void ListForm::buildUi()
{
    auto *top = new QVBoxLayout(this);
    createGrid(QStringLiteral("DataGrid1"));
    top->addWidget(m_grid);

    m_orderRow = new QHBoxLayout;
    for (const PickOrder &o : m_orders) {
        auto *b = new QPushButton(QLatin1Char('&') + o.name, this);
        b->setObjectName(QStringLiteral("Command0"));
        b->setProperty("orderName", o.name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, name = o.name] {
            m_currentOrder = name;
            redrawGrid();
        });
        m_orderButtons << b;
        m_orderRow->addWidget(b);
    }
    m_asc = new QRadioButton(QStringLiteral("A&scending"), this);
    m_desc = new QRadioButton(QStringLiteral("&Descending"), this);
    m_asc->setObjectName(QStringLiteral("opasc"));
    m_desc->setObjectName(QStringLiteral("opdesc"));
    (m_orderDirection == QLatin1String("DESC") ? m_desc : m_asc)->setChecked(true);
    connect(m_asc, &QRadioButton::clicked, this, [this] {
        m_orderDirection = QStringLiteral("ASC");
        redrawGrid();
    });
    connect(m_desc, &QRadioButton::clicked, this, [this] {
        m_orderDirection = QStringLiteral("DESC");
        redrawGrid();
    });
    m_orderRow->addWidget(m_asc);
    m_orderRow->addWidget(m_desc);
    m_orderRow->addStretch();
    top->addLayout(m_orderRow);

    auto *filters = new QHBoxLayout;
    addFilters(filters, QStringLiteral("Hide Not in Use"), QStringLiteral("chkhideNotinuse"));
    m_searchColumn = new QComboBox(this);
    m_searchColumn->setObjectName(QStringLiteral("List1"));
    m_searchText = new QLineEdit(this);
    m_searchText->setObjectName(QStringLiteral("Text1"));
    m_seek = new QPushButton(QStringLiteral("&Find"), this);
    m_seek->setObjectName(QStringLiteral("seek"));
    m_next = new QPushButton(QStringLiteral("Ne&xt"), this);
    m_next->setObjectName(QStringLiteral("cmdnext"));
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_addNew = new QPushButton(QStringLiteral("&Add New"), this);
    m_addNew->setObjectName(QStringLiteral("addnew"));
    m_addNew->setVisible(!m_setup.addProc.trimmed().isEmpty());
    for (QPushButton *b : {m_seek, m_next, m_ok, m_addNew})
        b->setAutoDefault(false);
    connect(m_seek, &QPushButton::clicked, this, [this] { findRecord(true); });
    connect(m_next, &QPushButton::clicked, this, [this] { findRecord(false); });
    connect(m_ok, &QPushButton::clicked, this, &ListForm::choose);
    connect(m_addNew, &QPushButton::clicked, this, &ListForm::runAdd);
    filters->addWidget(m_searchColumn);
    filters->addWidget(new QLabel(QStringLiteral("="), this));
    filters->addWidget(m_searchText);
    filters->addWidget(m_seek);
    filters->addWidget(m_next);
    filters->addWidget(m_ok);
    filters->addWidget(m_addNew);
    top->addLayout(filters);

    auto *status = new QHBoxLayout;
    m_typedLabel->setObjectName(QStringLiteral("Label1"));
    m_orderLabel->setObjectName(QStringLiteral("Label3"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblreccount"));
    auto *help = new QLabel(QStringLiteral("F1:Help  Esc:Quit"), this);
    status->addWidget(m_typedLabel);
    status->addWidget(m_orderLabel);
    status->addWidget(m_count);
    status->addStretch();
    status->addWidget(help);
    top->addLayout(status);
    connect(m_grid, &Grid::dblClick, this, &ListForm::choose);
    showWholeRows(m_grid);
    resize(760, 480);
}

QPushButton *ListForm::orderButton(const QString &name) const
{
    for (QPushButton *b : m_orderButtons)
        if (b->property("orderName").toString().compare(name, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

QString ListForm::currentExpression() const
{
    const int i = findOrder(m_orders, m_currentOrder);
    return i >= 0 ? m_orders.at(i).expression : m_currentOrder;
}

void ListForm::redrawGrid()
{
    if (!openRows(currentExpression(), m_orderDirection)) return;
    m_grid->bind(m_records);
    afterRebind();
    m_grid->setFocus();
}

void ListForm::afterRebind()
{
    showQuantities(m_grid, m_records, m_setup.query);
    setWidths();
    if (m_records.recordCount() > 0) {
        m_records.moveFirst();
        m_grid->setCurrent(1, 0);
    }
    clearTyped();
    showOrder();
    m_count->setText(QStringLiteral("Total Entries: ") + QString::number(m_records.recordCount()));
}

void ListForm::setWidths()
{
    for (int i = 0; i < m_records.fieldCount(); ++i) {
        const FieldInfo &f = m_records.field(i);
        m_grid->setColWidth(i, isTextType(f.kind) ? widthForSize(f.size ? f.size : 20) : 1200);
    }
    const auto lens = parseDefLens(m_setup.deflens);
    for (auto it = lens.constBegin(); it != lens.constEnd(); ++it)
        if (it.key() < m_grid->cols()) m_grid->setColWidth(it.key(), it.value());
    m_grid->widenToHeadings();
    // Numbers, dates and short codes (a bill number) show whole; a long name may stay cut.
    for (int i = 0; i < m_records.fieldCount(); ++i)
        if (!isTextType(m_records.field(i).kind) || m_records.field(i).size <= 20) widenToCells(m_grid, i);
}

void ListForm::loadRemembered()
{
    if (m_setup.tagName.trimmed().isEmpty()) return;
    try {
        const auto stored = loadTagValue(m_setup.tagName, m_setup.conn);
        // Only an order the caller still offers is taken back.
        if (stored && findOrder(m_orders, *stored) >= 0 &&
            stored->trimmed().compare(m_currentOrder, Qt::CaseInsensitive) != 0) {
            m_currentOrder = m_orders.at(findOrder(m_orders, *stored)).name;
            redrawGrid();
        }
        loadGridLayout(this);
    } catch (const AppError &e) {
        msgBox(e.message());
    }
}

void ListForm::saveRemembered()
{
    if (!firstClose() || m_setup.tagName.trimmed().isEmpty()) return;
    try {
        saveTagValue(m_setup.tagName, QStringLiteral("T"), m_currentOrder, m_setup.conn);
        saveGridLayout(this);
    } catch (const AppError &e) {
        msgBox(e.message());
    }
}

void ListForm::positionOn(const QString &value)
{
    if (value.trimmed().isEmpty() || m_records.recordCount() == 0) return;
    const QString col = searchColumnOf(currentExpression());
    const bool searchable = !col.isEmpty() && m_records.hasField(col);
    if (m_setup.valueTyped) {
        // The clerk's typing goes on in the list: a whole code finds its row before a name that begins with
        // it, and a text that finds neither (a patient's name typed into an item's cell, a bill's number into
        // an account box) leaves the cursor on the first row with nothing for Enter to choose until the
        // cursor or the text changes; so does one where the order is no column to search.
        m_records.moveFirst();
        m_grid->setRow(1);
        if (!landTyped(value, searchable ? col : QString(), ascending())) m_records.moveFirst();
        showMissed();
        return;
    }
    if (!searchable) return;
    // Any other value the list opens on is no typing in it (the opener may give one that finds nothing on
    // purpose, so that the list opens): one that finds no row leaves the cursor on the first row, to be
    // chosen.
    if (const int row = landingRow(col, value, ascending()); row >= 0) {
        m_grid->setRow(row);
        m_typed = value;
        showTyped();
    } else {
        m_records.moveFirst();
        m_grid->setRow(1);
    }
}

void ListForm::typeAhead(QChar ch)
{
    const QString col = searchColumnOf(currentExpression());
    if (col.isEmpty() || !m_records.hasField(col) || m_records.recordCount() == 0) return;
    const int before = m_grid->row();
    if (!landTyped(m_typed + ch, col, ascending())) m_records.setAbsolutePosition(before);
    showMissed();
}

void ListForm::backspace()
{
    const QString col = searchColumnOf(currentExpression());
    if (m_typed.size() <= 1 || col.isEmpty() || !m_records.hasField(col)) {
        PickListBase::backspace();
        return;
    }
    const int before = m_grid->row();
    if (!landTyped(m_typed.chopped(1), col, ascending(), true)) m_records.setAbsolutePosition(before);
    showMissed();
}

void ListForm::showMissed()
{
    // A text that finds no row offers none: no row is highlighted beside "Value not found". One that finds
    // its row again (a letter rubbed out) offers it.
    if (!typedLanded())
        m_grid->clearSelection();
    else if (!m_grid->selectionModel()->hasSelection() && m_records.recordCount() > 0)
        m_grid->setCurrent(m_grid->row(), m_grid->col());
}

void ListForm::moveToTyped(int gridRow)
{
    m_grid->setRow(gridRow);
}

void ListForm::findRecord(bool fromFirst)
{
    const QString text = m_searchText->text();
    if (text.trimmed().isEmpty() || m_records.recordCount() == 0) return;
    const int field = m_records.fieldIndex(m_searchColumn->currentText());
    if (field < 0) return;
    const ColumnKind kind = m_records.field(field).kind;
    const int remembered = std::max(1, m_grid->row());
    const int start = fromFirst ? 1 : remembered + 1;
    if (isDateType(kind)) {
        if (start <= m_records.recordCount()) m_grid->setRow(start);
        return;
    }
    const bool numeric = isNumType(kind);
    for (int r = start; r <= m_records.recordCount(); ++r) {
        const QVariant v = m_records.valueAt(r - 1, field);
        const bool hit = numeric ? amountsEqual(toNumber(v), toNumber(text))
                                 : toText(v).startsWith(text, Qt::CaseInsensitive);
        if (hit) {
            m_grid->setRow(r);
            return;
        }
    }
    msgBox(QStringLiteral("Value not found"));
    m_grid->setRow(remembered);
}

void ListForm::choose()
{
    // What was typed names no row: nothing is chosen, and the status line says so.
    if (!typedLanded()) return;
    if (m_records.recordCount() > 0 && m_grid->row() >= 1) {
        m_records.setAbsolutePosition(m_grid->row());
        m_chosen = m_records.currentRow();
    }
    saveRemembered();
    QDialog::accept();
}

void ListForm::reject()
{
    m_escaped = true;
    m_chosen.clear();
    saveRemembered();
    QDialog::reject();
}

void ListForm::runAdd()
{
    if (m_setup.addProc.trimmed().isEmpty()) return;
    const AddOutcome out =
        callAddProc(m_setup.addProc, {this, m_setup.callForm, m_setup.retControl, m_setup.prevValue});
    showNotices(out.outcome);
    if (!out.known || !out.code) return; // the list stays open
    m_added = true;
    m_newCode = *out.code;
    saveRemembered();
    QDialog::accept();
}

void ListForm::showHelp()
{
    msgBox(pickListHelpText());
}

bool ListForm::formKey(QObject *watched, QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // After a text that found no row, the first move of the cursor offers the row it stands on.
        if (watched != m_grid || typedLanded() || m_grid->selectionModel()->hasSelection()) return false;
        m_grid->setCurrent(m_grid->row(), m_grid->col());
        clearTyped();
        return true;
    case Qt::Key_F1:
        showHelp();
        return true;
    default:
        return false;
    }
}

// Typing in the Find box or a list box stays there; elsewhere it searches the current order.
bool ListForm::typesAhead(QObject *watched) const
{
    return watched != m_searchText && !qobject_cast<QComboBox *>(watched);
}

} // namespace drav
