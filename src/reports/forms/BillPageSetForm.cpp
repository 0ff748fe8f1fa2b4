/*
 * Edits one bill page layout: its fields on tabs, its rich-text heads and its table of printed
 * columns. The list from editableLayoutFields builds the boxes, which m_fields and m_rich keep by
 * column name, so loading, collecting and focusing work without naming each box. Captions appear
 * twice, as a field and in the table; the field is the one saved, and showCaptionsInGrid copies it
 * to the table. m_loading mutes the table's change handler while code fills cells, and m_dirty
 * decides whether closing or changing the layout asks first.
 */
#include "reports/forms/BillPageSetForm.h"

#include "core/Prompt.h"
#include "core/db/SchemaTypes.h"
#include "reports/billpage/PageLayoutBillBuilder.h"
#include "reports/forms/RichTextPanel.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>

namespace drav {

namespace {

// Shared by closing and by a change of layout, the two places that would drop edits.
const QString kDiscard = QStringLiteral("Discard the changes to this layout?");

// A number field's box: the places its column keeps (none in a whole-number or one-digit column), empty for
// a value not set, and a sign in a number column, which the save refuses in words where a measure takes
// none.
NumberBox *layoutNumberBox(const QString &column, QWidget *parent)
{
    const ColumnDef *col = SchemaRegistry::instance().column(QStringLiteral("pageset"), column);
    // A column the schema does not know counts as whole too, so its box gets no decimals; a number
    // column that is not an integer and has scale 2 gets two.
    const bool whole = !col || col->integer || !isNumType(col->kind);
    auto *box = new NumberBox(parent);
    box->setBlankAllowed(true);
    box->setAllowNegative(col && isNumType(col->kind));
    box->setDecimalPlaces(whole ? 0 : col->scale);
    // A one-digit switch column holds 0 to 9.
    if (col && !isNumType(col->kind) && col->size > 0) box->setBound(std::pow(10.0, col->size));
    return box;
}

} // namespace

BillPageSetForm::BillPageSetForm(const QString &code, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("billpageset"));
    setWindowTitle(QStringLiteral("Bill Setup"));
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("txtcode"));
    fitToColumn(m_code, QStringLiteral("pageset"), QStringLiteral("code"));
    m_code->installEventFilter(this);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // Nothing is typed into the tab bar or the scroll areas: Enter and Tab go from box to box (Ctrl+Tab turns
    // the page).
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The order here is the order of the tabs, and firstFieldOf repeats it to turn a tab number
    // into a group, so change both together. A field whose group is missing here gets no box, and
    // collect() then leaves it out of the layout.
    const std::pair<LayoutGroup, QString> tabs[] = {
        {LayoutGroup::Page, QStringLiteral("Page")},
        {LayoutGroup::Captions, QStringLiteral("Captions")},
        {LayoutGroup::Lines, QStringLiteral("Heads and Feet")},
        {LayoutGroup::Rich, QStringLiteral("Page Bill Heads")},
        {LayoutGroup::Other, QStringLiteral("Other")},
    };
    for (const auto &[group, title] : tabs) {
        auto *box = new QWidget;
        auto *form = new QFormLayout(box);
        for (const LayoutField &f : editableLayoutFields()) {
            if (f.group != group) continue;
            if (f.rich) {
                auto *panel = new RichTextPanel(f.column, f.caption, box);
                connect(panel, &RichTextPanel::edited, this, [this] { m_dirty = true; });
                form->addRow(f.caption, panel);
                m_rich.insert(f.column, panel);
                continue;
            }
            QLineEdit *edit = f.number ? layoutNumberBox(f.column, box) : new QLineEdit(box);
            edit->setObjectName(f.column);
            fitToColumn(edit, QStringLiteral("pageset"), f.column, f.caption);
            // textEdited comes from typing alone, so setText in load() or from the grid does not
            // mark the form as changed.
            connect(edit, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
            if (group == LayoutGroup::Captions)
                connect(edit, &QLineEdit::textEdited, this, [this] { showCaptionsInGrid(); });
            form->addRow(f.caption, edit);
            m_fields.insert(f.column, edit);
        }
        auto *scroll = new QScrollArea(m_tabs);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidget(box);
        scroll->setWidgetResizable(true);
        m_tabs->addTab(scroll, title);
    }

    m_columns = new QTableWidget(0, 3, this);
    m_columns->setObjectName(QStringLiteral("grdcolumns"));
    m_columns->setHorizontalHeaderLabels(
        {QStringLiteral("Column"), QStringLiteral("Caption"), QStringLiteral("Width")});
    m_columns->horizontalHeader()->setStretchLastSection(true);
    m_columns->installEventFilter(this);
    connect(m_columns, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // itemChanged fires for cells set by code as well. Without this test load() would run the
        // handler for each cell, and showCaptionsInGrid() would start itself again through its own
        // setItem().
        if (m_loading) return;
        m_dirty = true;
        // A caption typed in the grid is the caption field of its column.
        if (item->column() == 0) showCaptionsInGrid();
        // Only a caption goes further; a changed width stays in its cell until collect() reads it.
        if (item->column() != 1) return;
        const QTableWidgetItem *code = m_columns->item(item->row(), 0);
        const QString field = code ? columnCaptionField(code->text()) : QString();
        if (QLineEdit *edit = m_fields.value(field)) edit->setText(item->text());
        // setText does not emit textEdited, so the table is refreshed by hand, which also updates
        // another row with the same code. The refresh replaces the caption cells, so item must not
        // be used after it.
        showCaptionsInGrid();
    });
    auto *hint = new QLabel(QStringLiteral("Insert adds a column, Delete removes one. Columns: ") +
                                billColumnCodes().join(QStringLiteral(", ")),
                            this);
    hint->setWordWrap(true);

    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setObjectName(QStringLiteral("cmdsave"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdclose"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Layout Code"), this));
    top->addWidget(m_code);
    top->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(m_tabs, 3);
    auto *right = new QVBoxLayout;
    right->addWidget(m_columns);
    right->addWidget(hint);
    body->addLayout(right, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(body);
    main->addLayout(buttons);
    resize(900, 640);
    new FormKeys(this);
    // Comes after the building, because load() writes into the boxes and the table made above.
    load(code);
    m_code->setFocus();
}

void BillPageSetForm::load(const QString &code)
{
    guarded([&] {
        // Read before anything is changed: if it throws, no box has been touched, and the layout
        // on screen and m_loading stay as they were.
        const PageLayout layout = loadPageLayout(code.trimmed());
        m_loading = true;
        m_code->setText(layout.code);
        // A field the layout has no value for is emptied, so nothing of the layout shown before
        // can be saved under this code.
        for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
            it.value()->setText(layout.values.value(it.key()).toString());
        for (auto it = m_rich.cbegin(); it != m_rich.cend(); ++it)
            it.value()->setRichText(layout.values.value(it.key()).toString());
        m_columns->setRowCount(0);
        for (const BillColumnRow &col : layout.columns) {
            const int r = m_columns->rowCount();
            m_columns->insertRow(r);
            m_columns->setItem(r, 0, new QTableWidgetItem(col.code));
            // Left blank here; showCaptionsInGrid() below fills it from the caption field, which
            // is loaded by then.
            m_columns->setItem(r, 1, new QTableWidgetItem);
            m_columns->setItem(r, 2, new QTableWidgetItem(QString::number(col.width)));
        }
        m_loading = false;
        showCaptionsInGrid();
        // Cleared at the end, so signals from the filling above cannot leave the new layout marked
        // as changed.
        m_dirty = false;
    });
}

// Loads a layout over the one shown, for Enter in the code box and for a request that finds this
// window already open. Only unsaved edits bring up the question, and an answer other than Yes
// keeps them.
void BillPageSetForm::offerCode(const QString &code)
{
    if (!m_dirty || msgBox(kDiscard, MsgButtons::YesNo, Answer::No, MsgIcon::Question) == Answer::Yes)
        load(code);
}

// Copies the caption fields into the table with the change handler muted, then puts m_loading back
// as it was. A row without a code, as Insert makes it, matches no field and gets a blank, locked
// cell.
void BillPageSetForm::showCaptionsInGrid()
{
    const bool wasLoading = m_loading;
    m_loading = true;
    for (int r = 0; r < m_columns->rowCount(); ++r) {
        const QTableWidgetItem *code = m_columns->item(r, 0);
        const QString field = code ? columnCaptionField(code->text()) : QString();
        const QLineEdit *edit = m_fields.value(field);
        auto *cell = new QTableWidgetItem(edit ? edit->text() : QString());
        // Only columns with a caption of their own take one.
        if (!edit) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        m_columns->setItem(r, 1, cell);
    }
    m_loading = wasLoading;
}

// Builds the layout from what is on screen and leaves the checks to save(). Captions come from
// m_fields; the table gives only codes and widths, and its row order becomes the column order.
PageLayout BillPageSetForm::collect() const
{
    PageLayout layout;
    layout.code = m_code->text().trimmed();
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        layout.values.insert(it.key(), it.value()->text());
    for (auto it = m_rich.cbegin(); it != m_rich.cend(); ++it)
        layout.values.insert(it.key(), it.value()->richText());
    for (int r = 0; r < m_columns->rowCount(); ++r) {
        const QTableWidgetItem *code = m_columns->item(r, 0);
        const QTableWidgetItem *width = m_columns->item(r, 2);
        const QString text = code ? code->text().trimmed() : QString();
        // A row inserted but left without a code is dropped without a message.
        if (text.isEmpty()) continue;
        // The codes are stored as the layouts read them: upper case, the group column as "Group".
        const QString stored = text.compare(QLatin1String("group"), Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("Group")
                                   : text.toUpper();
        // Text that is not a number gives a width of 0, as a missing cell does. A code typed as
        // qty is stored as QTY.
        layout.columns.append({stored, width ? width->text().trimmed().toDouble() : 0});
    }
    return layout;
}

// Turns a tab number into the column name of that page's first field. The array has to follow the
// order of the tabs in the constructor. Page -1, or one past the last group, gives an empty name.
QString BillPageSetForm::firstFieldOf(int page) const
{
    const LayoutGroup groups[] = {LayoutGroup::Page, LayoutGroup::Captions, LayoutGroup::Lines,
                                  LayoutGroup::Rich, LayoutGroup::Other};
    if (page < 0 || page >= int(std::size(groups))) return {};
    for (const LayoutField &f : editableLayoutFields())
        if (f.group == groups[page]) return f.column;
    return {};
}

// Puts the keyboard in the box that belongs to a field name, such as the one pageLayoutRefusal
// reports. Two names stand for other controls: code is the layout code box and billpos the column
// table. The rest are looked up among the plain boxes, then among the rich-text panels, and an
// unknown name does nothing.
void BillPageSetForm::reach(const QString &field)
{
    QWidget *box = nullptr;
    if (field == QLatin1String("code"))
        box = m_code;
    else if (field == QLatin1String("billpos"))
        box = m_columns;
    else if (QLineEdit *edit = m_fields.value(field))
        box = edit;
    else
        box = m_rich.value(field);
    if (!box) return;
    // The page that holds the box comes to the front first: a box on a hidden page takes no keyboard.
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->widget(i)->isAncestorOf(box)) m_tabs->setCurrentIndex(i);
    box->setFocus(Qt::OtherFocusReason);
    // Selected whole, so the next typing replaces the old value.
    if (auto *edit = qobject_cast<QLineEdit *>(box)) edit->selectAll();
}

bool BillPageSetForm::save()
{
    // Taken once, so the checks and the write below all see the same layout.
    const PageLayout layout = collect();
    // Refused in words with the keyboard in the box to mend, so what is typed next goes there, not to Save.
    if (const auto refused = pageLayoutRefusal(layout)) {
        msgBox(refused->message);
        reach(refused->field);
        return false;
    }
    // Gathers the widths for one question, such as "450 twips on the A5 bill, 500 twips on the
    // full-page bill". Left empty, no question is asked. This is a warning only: Yes goes on to
    // save the layout as it is.
    QString narrow;
    guarded([&] {
        QList<QPair<QString, double>> columns;
        for (const BillColumnRow &col : layout.columns)
            columns.append({col.code, col.width});
        for (const NarrowDescription &n : narrowDescriptions(layout.code, layout.values, columns))
            narrow +=
                (narrow.isEmpty() ? QString() : QStringLiteral(", ")) +
                QStringLiteral("%1 twips on the %2 bill")
                    .arg(n.width)
                    .arg(n.kind == BillPageKind::A5 ? QStringLiteral("A5") : QStringLiteral("full-page"));
    });
    // The bill still prints the description 600 twips wide, so the columns then run past the set width.
    if (!narrow.isEmpty() &&
        msgBox(QStringLiteral("The other columns leave the description only %1; it prints 600 twips wide, "
                              "so the columns run wider than the page. Save this layout anyway?")
                   .arg(narrow),
               MsgButtons::YesNo, Answer::Yes, MsgIcon::Question) != Answer::Yes)
        return false;
    // A failed write leaves m_dirty as it was, so closing still asks about the edits, and the
    // caller gets false.
    const bool ok = guarded([&] { savePageLayout(layout); });
    if (ok) {
        m_dirty = false;
        msgBox(QStringLiteral("Bill layout saved."));
    }
    return ok;
}

// Sees the keys of the code box and the column table before they do. The keys handled here return
// true, so neither the control nor the form acts on them again.
bool BillPageSetForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_code && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            offerCode(m_code->text());
            // The layout shown, the keyboard goes to the first box of the page in view, so the values typed
            // on land in their own boxes.
            reach(firstFieldOf(m_tabs->currentIndex()));
            return true;
        } else if (watched == m_columns && key == Qt::Key_Insert) {
            // The new row goes below the current one, or to the end when no row is current: with
            // row 1 current it becomes row 2. Its cells hold no items yet, which is why code that
            // reads the table tests for null.
            const int r = m_columns->currentRow() < 0 ? m_columns->rowCount() : m_columns->currentRow() + 1;
            m_columns->insertRow(r);
            m_columns->setCurrentCell(r, 0);
            m_dirty = true;
            return true;
        } else if (watched == m_columns && key == Qt::Key_Delete && m_columns->currentRow() >= 0) {
            // An open cell editor has the focus and its own Delete; this is the grid's.
            m_columns->removeRow(m_columns->currentRow());
            // The caption field of the removed column keeps its text and is still saved with the
            // layout.
            m_dirty = true;
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BillPageSetForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through closeEvent, so Escape asks about changes just as the Close button does.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BillPageSetForm::closeEvent(QCloseEvent *event)
{
    if (m_dirty && msgBox(kDiscard, MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes) {
        event->ignore();
        return;
    }
    // Discarded edits are forgotten, so a later close or offerCode() on this form does not ask
    // about them again.
    m_dirty = false;
    event->accept();
}

} // namespace drav
