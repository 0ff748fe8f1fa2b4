#include "ui/controls/ColumnBox.h"

#include "core/db/FittedValue.h"
#include "core/db/RowWriter.h"
#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"
#include "ui/controls/NumberBox.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <cmath>
#include <optional>

namespace drav {

namespace {

const char *const kTieName = "drav_columnTie";
const char *const kNumberTieName = "drav_numberTie";
const char *const kNumberColumnMark = "drav_numberColumn";

// A caption as the clerk reads it: without its Alt letter's "&" ("&&" is one "&") or a closing colon.
QString captionOf(const QLabel *label)
{
    const QString text = label->text();
    QString read;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        read += text[i];
    }
    read = read.simplified();
    while (read.endsWith(QLatin1Char(':')))
        read.chop(1);
    return read.trimmed();
}

// A label that names what stands after it: shown, with words, and not a rich text or a picture.
bool isCaption(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    return label && !label->isHidden() && label->textFormat() != Qt::RichText &&
           !Qt::mightBeRichText(label->text()) && !captionOf(label).isEmpty();
}

// The layout, from `layout` down, that holds a widget as an item of its own, and the item's index there.
struct HeldAt {
    QLayout *layout = nullptr;
    int index = -1;
};
HeldAt holderOf(QLayout *layout, const QWidget *w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w) return {layout, i};
        if (QLayout *inner = item->layout())
            if (const HeldAt found = holderOf(inner, w); found.layout) return found;
    }
    return {};
}

// The caption the box stands beside in its layout: the form row's label; in a grid row or a row of boxes the
// nearest shown caption before it, which names the boxes after it too (a code and its name under "Vendor
// Account:"); in a column of boxes the caption just above it. A caption that is the buddy of a box elsewhere
// names that box, not this one.
QString layoutCaption(const QWidget *box)
{
    QWidget *parent = box->parentWidget();
    if (!parent || !parent->layout()) return {};
    const auto [holder, index] = holderOf(parent->layout(), box);
    if (!holder) return {};
    if (auto *form = qobject_cast<QFormLayout *>(holder)) {
        QWidget *label = form->labelForField(const_cast<QWidget *>(box));
        return isCaption(label) ? captionOf(static_cast<QLabel *>(label)) : QString();
    }
    QList<QWidget *> before; // nearest first; a null: a layout of its own stands there
    bool row = true;
    if (auto *grid = qobject_cast<QGridLayout *>(holder)) {
        int r = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &r, &column, &rows, &columns);
        for (int c = column - 1; c >= 0; --c) {
            QLayoutItem *item = grid->itemAtPosition(r, c);
            if (item && (before.isEmpty() || item->widget() != before.last())) before << item->widget();
        }
    } else if (auto *line = qobject_cast<QBoxLayout *>(holder)) {
        row = line->direction() == QBoxLayout::LeftToRight || line->direction() == QBoxLayout::RightToLeft;
        for (int i = index - 1; i >= 0; --i)
            if (!holder->itemAt(i)->spacerItem()) before << holder->itemAt(i)->widget();
    }
    QList<const QWidget *> rowBoxes{box};
    for (QWidget *w : before) {
        if (!w) return {};
        const auto *label = qobject_cast<QLabel *>(w);
        if (w->isHidden() || (label && !isCaption(w))) continue; // nothing the clerk reads there
        if (!label) {
            if (!row) return {};
            rowBoxes << w; // a box before it on the same row, under the same caption
            continue;
        }
        if (label->buddy() && !rowBoxes.contains(label->buddy())) return {}; // another box's
        return captionOf(label);
    }
    return {};
}

// The name the clerk sees for a box, for the words that refuse its text: the caption the form gave when it
// tied the box, else the label whose buddy it is, else the caption it stands beside; blank when it has none
// (the words then name the column and its table).
QString boxCaption(const QWidget *box, const QString &given)
{
    if (!given.isEmpty()) return given;
    if (QWidget *window = box->window())
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->buddy() == box && !captionOf(label).isEmpty()) return captionOf(label);
    return layoutCaption(box);
}

} // namespace

QString shownCaption(const QWidget *box)
{
    return boxCaption(box, {});
}

namespace {

// A number box's column, for the save's words about a number the program set into it past what the column
// holds; the box itself takes no digit past the column's bound.
class NumberColumnTie : public QObject {
public:
    NumberColumnTie(NumberBox *box, QString table, ColumnDef column, QString caption)
        : QObject(box), m_table(std::move(table)), m_column(std::move(column)), m_caption(std::move(caption))
    {
        setObjectName(QLatin1String(kNumberTieName));
        box->setBound(numberBound(m_column));
    }
    QString refusal(const NumberBox *box) const
    {
        return numberRefusal(m_table, m_column, box->value(), boxCaption(box, m_caption));
    }

private:
    QString m_table;
    ColumnDef m_column;
    QString m_caption;
};

const NumberColumnTie *numberTieOf(const NumberBox *box)
{
    if (!box) return nullptr;
    return dynamic_cast<const NumberColumnTie *>(
        box->findChild<QObject *>(QLatin1String(kNumberTieName), Qt::FindDirectChildrenOnly));
}

// A number column's box takes no more than the column holds; the first tie stands.
int fitNumber(QWidget *box, const QString &table, const ColumnDef &c, const QString &caption)
{
    auto *number = qobject_cast<NumberBox *>(box);
    if (!number || !number->isNumeric() || numberBound(c) <= 0) return 0;
    if (!numberTieOf(number)) new NumberColumnTie(number, table, c, caption);
    // Its refusals name the field as the save's words do: by the caption given, else as the clerk sees it.
    if (!caption.isEmpty()) number->setCaption(caption);
    return 0;
}

// What a key would put into a line edit, as QLineEdit takes it: a paste's clipboard, or the key's printable
// text (Ctrl and Ctrl+Shift keys are commands); none for a key that puts nothing in (a caret key, Enter).
std::optional<QString> insertedBy(const QKeyEvent *key)
{
    if (key->matches(QKeySequence::Paste)) return QGuiApplication::clipboard()->text();
    const QString t = key->text();
    if (t.isEmpty()) return std::nullopt;
    const QChar c = t.front();
    if (c.category() == QChar::Other_Format) return t;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier)) return std::nullopt;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse ||
        (c.isHighSurrogate() && t.size() > 1 && t[1].isLowSurrogate()))
        return t;
    return std::nullopt;
}

// The box's own key handling of its width: a key, paste, input method's text, drop or middle-button paste
// of the clerk's that would make the text longer than the column, and longer than it is, is not taken, and
// the Paste of the box's context menu is greyed while the clipboard would. A text the program sets is never
// cut (as Qt's maxLength would cut it), and an edit that shortens one already too long is taken.
// An event filter, not a QValidator: a validator judges only the text an edit leaves, so over a text the
// program set longer than the column it either refuses every edit (the clerk cannot shorten it) or lets a
// key lengthen it further; the filter weighs what each edit puts in against what the box holds.
class ColumnWidthGuard : public QObject {
public:
    ColumnWidthGuard(QLineEdit *box, QString table, ColumnDef column, QString caption)
        : QObject(box), m_box(box), m_table(std::move(table)), m_column(std::move(column)),
          m_caption(std::move(caption))
    {
        setObjectName(QLatin1String(kTieName));
        box->installEventFilter(this);
        // An editable combo hands its keys to its line edit by a direct call, past the line edit's filters.
        if (auto *combo = qobject_cast<QComboBox *>(box->parentWidget()); combo && combo->lineEdit() == box)
            combo->installEventFilter(this);
    }

    int width() const { return m_column.size; }
    // Named as the clerk sees the box: the combo's caption for its line edit.
    QString refusal(const QString &text) const
    {
        const QWidget *shown = m_box;
        if (auto *combo = qobject_cast<QComboBox *>(m_box->parentWidget());
            combo && combo->lineEdit() == m_box)
            shown = combo;
        return widthRefusal(m_table, m_column, text, boxCaption(shown, m_caption));
    }
    // A box that fills two columns holds what the narrower holds.
    void narrowTo(const QString &table, const ColumnDef &column, const QString &caption)
    {
        if (m_caption.isEmpty()) m_caption = caption;
        if (column.size >= m_column.size) return;
        m_table = table;
        m_column = column;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only what puts text in is weighed: the box's own calls are made for those alone, since a box being
        // destroyed still sends others (its window's deactivation) while it is no more a line edit.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonRelease:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            break;
        default:
            return false;
        }
        if ((watched != m_box && watched != m_box->parent()) || m_box->isReadOnly() ||
            !m_box->inputMask().isEmpty())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (const auto text = insertedBy(static_cast<QKeyEvent *>(event)))
                return passesWidth(*text, true);
            return false;
        case QEvent::InputMethod:
            return passesWidth(static_cast<QInputMethodEvent *>(event)->commitString(), true);
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            return passesWidth(QGuiApplication::clipboard()->text(QClipboard::Selection), false);
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!drop->mimeData() || !passesWidth(drop->mimeData()->text(), false)) return false;
            drop->ignore();
            return true;
        }
        case QEvent::ContextMenu:
            showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    // The box's own context menu, as the line edit shows it, with its Paste greyed while the clipboard would
    // take the text past the width: its Paste calls the box's paste directly, past every event.
    void showContextMenu(const QPoint &at)
    {
        QMenu *menu = m_box->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QString pasteKey =
            QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction *action : menu->actions())
            if (action->objectName() == QLatin1String("edit-paste") || action->text().endsWith(pasteKey))
                if (passesWidth(QGuiApplication::clipboard()->text(), true)) action->setEnabled(false);
        menu->popup(at);
    }

    // Whether putting `text` in (over the selection, when it replaces it) would take the box past the width
    // and past what it holds.
    bool passesWidth(const QString &text, bool overSelection) const
    {
        if (text.isEmpty()) return false;
        const qsizetype held = columnChars(m_box->text());
        const qsizetype after =
            held - (overSelection ? columnChars(m_box->selectedText()) : 0) + columnChars(text);
        return after > m_column.size && after > held;
    }

    QLineEdit *m_box;
    QString m_table;
    ColumnDef m_column;
    QString m_caption;
};

QLineEdit *lineOf(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box)) return combo->lineEdit();
    return qobject_cast<QLineEdit *>(box);
}

ColumnWidthGuard *guardOf(const QLineEdit *edit)
{
    if (!edit) return nullptr;
    return dynamic_cast<ColumnWidthGuard *>(
        edit->findChild<QObject *>(QLatin1String(kTieName), Qt::FindDirectChildrenOnly));
}

int fitTo(QWidget *box, const QString &table, const ColumnDef *c, const QString &caption = {})
{
    if (c && isNumType(c->kind)) {
        // Marked as a child, not a property: what the box is bound to, for whoever asks (tiedToNumberColumn).
        if (!box->findChild<QObject *>(QLatin1String(kNumberColumnMark), Qt::FindDirectChildrenOnly))
            (new QObject(box))->setObjectName(QLatin1String(kNumberColumnMark));
        return fitNumber(box, table, *c, caption);
    }
    if (!c || c->kind != ColumnKind::Text || c->size <= 0) return 0;
    // A whole number box whose bound keeps it within the width refuses a longer number in words: a width
    // guard would drop the digits past the width and join what is left.
    if (const auto *n = qobject_cast<const NumberBox *>(box);
        n && n->isNumeric() && n->decimalPlaces() == 0 && !n->allowNegative() && n->bound() > 0 &&
        n->bound() <= std::pow(10.0, c->size))
        return 0;
    QLineEdit *edit = lineOf(box);
    if (!edit) return 0;
    if (ColumnWidthGuard *tied = guardOf(edit)) {
        tied->narrowTo(table, *c, caption);
        return tied->width();
    }
    new ColumnWidthGuard(edit, table, *c, caption);
    return c->size;
}

} // namespace

int fitToColumn(QWidget *box, const QString &table, const QString &column, const QString &caption)
{
    registerSchema();
    const TableDef *def = SchemaRegistry::instance().table(table);
    return fitTo(box, def ? def->name : table, def ? def->column(column) : nullptr, caption);
}

int fitToColumn(QWidget *box, const TableDef &table, const QString &column)
{
    return fitTo(box, table.name, table.column(column));
}

bool tiedToNumberColumn(const QWidget *box)
{
    return box && box->findChild<QObject *>(QLatin1String(kNumberColumnMark), Qt::FindDirectChildrenOnly);
}

int columnLimit(const QWidget *box)
{
    const ColumnWidthGuard *guard = guardOf(lineOf(const_cast<QWidget *>(box)));
    return guard ? guard->width() : 0;
}

QString overlongWhy(const QWidget *box)
{
    if (const NumberColumnTie *tie = numberTieOf(qobject_cast<const NumberBox *>(box)))
        return tie->refusal(static_cast<const NumberBox *>(box));
    const QLineEdit *edit = lineOf(const_cast<QWidget *>(box));
    const ColumnWidthGuard *guard = guardOf(edit);
    return guard ? guard->refusal(edit->text()) : QString();
}

QString overlongWhy(const QString &table, const QString &column, const QString &text, const QString &caption)
{
    registerSchema();
    const TableDef *def = SchemaRegistry::instance().table(table);
    const ColumnDef *c = def ? def->column(column) : nullptr;
    return c ? widthRefusal(def->name, *c, text, caption) : QString();
}

OverlongBox findOverlongBox(const QWidget *form)
{
    if (!form) return {};
    for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        if (const NumberColumnTie *tie = numberTieOf(qobject_cast<NumberBox *>(edit));
            tie && edit->isVisibleTo(form)) {
            if (const QString why = tie->refusal(static_cast<NumberBox *>(edit)); !why.isEmpty())
                return {edit, why};
            continue;
        }
        const ColumnWidthGuard *guard = guardOf(edit);
        if (!guard || !edit->isVisibleTo(form)) continue;
        if (const QString why = guard->refusal(edit->text()); !why.isEmpty()) {
            QWidget *box = edit;
            if (auto *combo = qobject_cast<QComboBox *>(edit->parentWidget());
                combo && combo->lineEdit() == edit)
                box = combo;
            return {box, why};
        }
    }
    return {};
}

} // namespace drav
