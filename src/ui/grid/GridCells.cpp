// How the grid paints its model and edits its cells.
#include "ui/grid/GridCells.h"

#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/model/GridModel.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"

#include <QBrush>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFont>

namespace drav {

namespace {

const QColor kFixedBack(236, 233, 216);

// The date a cell shows, or today when it is blank or no date.
QDateTime cellDate(DateBoxBase *box, const QString &cellText)
{
    // The box itself parses the text, so it is read by the rules of that kind of box. The time is
    // set to midnight.
    if (const auto d = box->parse(cellText.trimmed())) return QDateTime(*d, QTime(0, 0));
    return serverDateOrLocal();
}

} // namespace

QVariant GridStyleModel::data(const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::BackgroundRole: {
        // A cell's own colour wins over the shade of a fixed column. fromRgba() keeps the alpha
        // part of the stored number, which the plain QColor constructor would drop.
        const QVariant argb = QIdentityProxyModel::data(index, GridModel::BackRole);
        if (argb.isValid()) return QBrush(QColor::fromRgba(argb.toUInt()));
        if (QIdentityProxyModel::data(index, GridModel::FixedColumnRole).toBool()) return QBrush(kFixedBack);
        return {};
    }
    case Qt::ForegroundRole: {
        const QVariant argb = QIdentityProxyModel::data(index, GridModel::ForeRole);
        return argb.isValid() ? QVariant(QBrush(QColor::fromRgba(argb.toUInt()))) : QVariant();
    }
    case Qt::FontRole: {
        const bool bold = QIdentityProxyModel::data(index, GridModel::BoldRole).toBool();
        const QString family = QIdentityProxyModel::data(index, GridModel::FontFamilyRole).toString();
        // With neither bold nor a family set, no font is returned and the view's own font applies.
        if (!bold && family.isEmpty()) return {};
        QFont f;
        f.setBold(bold);
        if (!family.isEmpty()) f.setFamily(family);
        return f;
    }
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

QString GridCellDelegate::editorText(QWidget *editor)
{
    // The month box is tested ahead of the general date box so that it yields "Mar/2025" and not
    // "05/Mar/2025". In both, an invalid value becomes an empty text, which blanks the cell.
    if (auto *m = qobject_cast<MonthBox *>(editor))
        return m->value().isValid() ? m->value().toString(QStringLiteral("MMM/yyyy")) : QString();
    if (auto *d = qobject_cast<DateBoxBase *>(editor))
        return d->value().isValid() ? d->value().toString(QStringLiteral("dd/MMM/yyyy")) : QString();
    if (auto *p = qobject_cast<QDateTimeEdit *>(editor))
        return p->dateTime().toString(QStringLiteral("dd/MMM/yyyy"));
    if (auto *c = qobject_cast<QComboBox *>(editor)) return c->currentText();
    if (auto *l = qobject_cast<QLineEdit *>(editor)) return l->text();
    // A widget of no kind tested above yields an empty text, and setModelData would write that to
    // the cell.
    return {};
}

// A printable key starts a number or text box with that key alone, in place of what the cell held; Enter,
// Space or a double-click leave the cell's text (selected, so what is typed replaces it); a date box takes
// the cell's date, today when blank.
void GridCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString cellText = index.data(Qt::EditRole).toString();
    const int col = index.column();
    // The limit leaves out Space (32), Enter (13) and Backspace (8), so these never become the
    // editor's text.
    const bool printable = m_startKey > 32;
    const QChar typed = printable ? QChar(m_startKey) : QChar();
    if (auto *z = qobject_cast<NumberBox *>(editor); z && z->isNumeric()) {
        // In a cell holding "120.00", the key 5 opens the box with "5" and the cursor after it,
        // ready for the next digit. Enter opens it with "120.00" all selected. This branch stands
        // before the line edit one, which treats the cursor differently.
        z->setText(printable ? QString(typed) : cellText.trimmed());
        if (printable)
            z->setCursorPosition(int(z->text().size()));
        else
            z->selectAll();
        z->setTag(QString::number(col));
    } else if (auto *d = qobject_cast<DateBoxBase *>(editor)) {
        // The starting key plays no part here: a date box opens on a whole date whichever key was
        // pressed.
        d->setValue(cellDate(d, cellText));
        d->setTag(QString::number(col));
    } else if (auto *l = qobject_cast<QLineEdit *>(editor)) {
        l->setText(printable ? QString(typed) : cellText.trimmed());
        l->setCursorPosition(int(l->text().size()));
        if (auto *t = qobject_cast<NumberBox *>(editor))
            t->setTag(QString::number(col));
        else
            l->setProperty("tag", QString::number(col));
    } else if (auto *p = qobject_cast<QDateTimeEdit *>(editor)) {
        // Blank or unreadable text gives an invalid date, and the editor then starts from today's.
        const QDateTime dt = parseDateTime(cellText.trimmed());
        p->setDateTime(dt.isValid() ? dt : serverDateOrLocal());
        p->setProperty("tag", QString::number(col));
    } else if (auto *c = qobject_cast<QComboBox *>(editor)) {
        // An editable list can show a text that is not among its items. In a fixed list findText()
        // gives -1 for such a text, which leaves nothing chosen.
        if (c->isEditable())
            c->setCurrentText(cellText);
        else
            c->setCurrentIndex(c->findText(cellText));
        c->setProperty("tag", QString::number(col));
    } else {
        editor->setProperty("tag", QString::number(col));
    }
}

void GridCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    // The text is taken from editorText(), so a date reaches the model in the written form given
    // there, whatever the editor displays.
    model->setData(index, editorText(editor), Qt::EditRole);
}

void GridCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    QRect rect = option.rect;
    // The editor keeps the cell's place and width but never gets less than its minimum height: in
    // a row of 19 pixels, an editor that needs 24 reaches 5 pixels over the row below.
    rect.setHeight(qMax(rect.height(), editor->minimumSizeHint().height()));
    editor->setGeometry(rect);
}

} // namespace drav
