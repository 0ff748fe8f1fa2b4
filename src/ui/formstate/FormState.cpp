/*
 * Keeps a form's field values and its grids' column widths between openings, each under a text
 * tag. Saving and loading walk the same filtered list of named controls, sort each by class into a
 * kind, and let that kind choose how the value is read or set. Secret and password boxes are
 * skipped both ways. Grid widths go a separate way, under the grid's own tag, with a plain table's
 * pixels turned into twips. An AppError on one field is logged and the loop goes on, while
 * saveGridLayout and loadGridLayout let errors reach their caller.
 */
#include "ui/formstate/FormState.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/formstate/TagMemo.h"
#include "core/util/FileWriting.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace drav {

namespace {

// Dynamic property names, so a control of any class can carry them. An unset one reads back as an
// invalid QVariant: no index, and not secret.
const char *kIndex = "drav_index";
const char *kSecret = "drav_secret";

// None marks a widget whose value is not kept; formControls also reads it as a plain container
// whose children still count.
enum class Kind { None, Text, Date, Picker, Combo, Check, Option };

// The first match wins, so the order matters. DateBox and MonthBox are line edits too: tested
// after QLineEdit, a date would be saved as plain text, and a month box, which is left out here,
// would be saved as well.
Kind kindOf(const QWidget *w)
{
    if (qobject_cast<const MonthBox *>(w)) return Kind::None;
    if (qobject_cast<const DateBox *>(w)) return Kind::Date;
    if (qobject_cast<const NumberBox *>(w)) return Kind::Text;
    if (qobject_cast<const QDateTimeEdit *>(w)) return Kind::Picker;
    if (qobject_cast<const QLineEdit *>(w)) return Kind::Text;
    if (qobject_cast<const QComboBox *>(w)) return Kind::Combo;
    if (qobject_cast<const QCheckBox *>(w)) return Kind::Check;
    if (qobject_cast<const QRadioButton *>(w)) return Kind::Option;
    return Kind::None;
}

// The form's own controls: named, and not a part inside another control (a combo box's line edit).
QList<QWidget *> formControls(QWidget *form)
{
    QList<QWidget *> out;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        bool inner = false;
        // Climbs from the control towards the form. A group box on the way has kind None and
        // changes nothing; a combo or spin box makes the control an inner part.
        for (QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
            if (kindOf(p) != Kind::None || qobject_cast<QAbstractSpinBox *>(p)) inner = true;
        if (!inner) out << w;
    }
    return out;
}

bool isPassword(const QWidget *w)
{
    // An echo mode other than Normal is enough, so a box that shows nothing as it is typed into
    // counts too.
    const auto *line = qobject_cast<const QLineEdit *>(w);
    return isSecret(w) || (line && line->echoMode() != QLineEdit::Normal);
}

void noteFailure(const QString &what, const QString &tag, const QString &message)
{
    appendPrivateFile(app().errLogPath, what + tag + QStringLiteral(": ") + message + QLatin1Char('\n'));
}

// The value to save and its type ("T" or "D").
std::pair<QString, QString> valueOf(QWidget *w, Kind kind)
{
    // The casts are unchecked, so kind must come from kindOf on this same widget. The type letter
    // goes to storage with the text; on loading, restore goes by the control's kind instead.
    switch (kind) {
    case Kind::Text:
        return {QStringLiteral("T"), static_cast<QLineEdit *>(w)->text()};
    case Kind::Date:
        return {QStringLiteral("D"), isoDateTime(static_cast<DateBox *>(w)->value())};
    case Kind::Picker:
        return {QStringLiteral("D"), isoDateTime(static_cast<QDateTimeEdit *>(w)->dateTime())};
    case Kind::Combo:
        return {QStringLiteral("T"), static_cast<QComboBox *>(w)->currentText()};
    case Kind::Check: {
        const auto state = static_cast<QCheckBox *>(w)->checkState();
        return {QStringLiteral("T"), QString::number(state == Qt::Checked            ? 1
                                                     : state == Qt::PartiallyChecked ? 2
                                                                                     : 0)};
    }
    case Kind::Option:
        return {QStringLiteral("T"), static_cast<QRadioButton *>(w)->isChecked() ? QStringLiteral("True")
                                                                                 : QStringLiteral("False")};
    case Kind::None:
        break;
    }
    return {};
}

// Takes the text valueOf made for the same kind. These are the ordinary setters, so handlers the
// form has connected to change signals can run during a load.
void restore(QWidget *w, Kind kind, const QString &v)
{
    switch (kind) {
    case Kind::Text:
        static_cast<QLineEdit *>(w)->setText(v);
        break;
    case Kind::Date:
        static_cast<DateBox *>(w)->setValue(parseDateTime(v));
        break;
    case Kind::Picker:
        static_cast<QDateTimeEdit *>(w)->setDateTime(parseDateTime(v));
        break;
    case Kind::Combo: {
        auto *c = static_cast<QComboBox *>(w);
        // An editable box takes any text. A fixed list takes a text it still holds; for one since
        // removed, it keeps its present choice.
        if (c->isEditable())
            c->setCurrentText(v);
        else if (c->findText(v) >= 0)
            c->setCurrentIndex(c->findText(v));
        break;
    }
    case Kind::Check: {
        // 1 ticks the box and 2 sets it half ticked. 0 changes nothing, so a box the form ticked
        // beforehand stays ticked.
        const int n = int(toNumber(v));
        if (n > 0) static_cast<QCheckBox *>(w)->setCheckState(n == 1 ? Qt::Checked : Qt::PartiallyChecked);
        break;
    }
    case Kind::Option:
        // In an exclusive group of several buttons, Qt ignores unchecking the checked one; it
        // clears when the True of another button is restored.
        static_cast<QRadioButton *>(w)->setChecked(isYes(v));
        break;
    case Kind::None:
        break;
    }
}

QString gridTag(const QWidget *w)
{
    if (const auto *g = qobject_cast<const Grid *>(w)) return g->tag().trimmed();
    return w->property("tag").toString().trimmed();
}

} // namespace

void setControlIndex(QWidget *control, int index)
{
    control->setProperty(kIndex, index);
}

void setSecret(QWidget *control, bool secret)
{
    control->setProperty(kSecret, secret);
}

bool isSecret(const QWidget *control)
{
    return control->property(kSecret).toBool();
}

QString controlTagName(const QWidget *form, const QWidget *control)
{
    QString tag = form->objectName() + QLatin1Char('_') + control->objectName();
    // Validity is tested, not the number, so index 0 still counts: control "txtQty" on form
    // "frmSale" gives "frmSale_txtQty_0", and "frmSale_txtQty" with no index set.
    const QVariant index = control->property(kIndex);
    if (index.isValid()) tag += QLatin1Char('_') + QString::number(index.toInt());
    return tag;
}

void saveTags(QWidget *form)
{
    for (QWidget *w : formControls(form)) {
        const Kind kind = kindOf(w);
        if (kind == Kind::None || isPassword(w)) continue;
        const QString tag = controlTagName(form, w);
        // The try stands inside the loop, so one control's AppError does not cost the others their
        // save.
        try {
            const auto [type, value] = valueOf(w, kind);
            saveTagValue(tag, type, value);
        } catch (const AppError &e) {
            noteFailure(QStringLiteral("Error in saving tag "), tag, e.message());
        }
    }
}

void loadTags(QWidget *form, const QString &prefix, bool withChecks)
{
    const QString p = prefix.trimmed();
    for (QWidget *w : formControls(form)) {
        const Kind kind = kindOf(w);
        if (kind == Kind::None || isPassword(w)) continue;
        if (!p.isEmpty() && !w->objectName().startsWith(p, Qt::CaseInsensitive)) continue;
        if ((kind == Kind::Check || kind == Kind::Option) && !withChecks) continue;
        const QString tag = controlTagName(form, w);
        try {
            const auto v = loadTagValue(tag);
            // A missing value and a blank one both leave the control as it stands, so a default
            // set before the load survives.
            if (v && !v->trimmed().isEmpty()) restore(w, kind, *v);
        } catch (const AppError &e) {
            noteFailure(QStringLiteral("Error in Load tag "), tag, e.message());
        }
    }
}

void saveGridLayout(QWidget *form)
{
    for (QTableView *view : form->findChildren<QTableView *>()) {
        const QString tag = gridTag(view);
        if (tag.isEmpty()) continue;
        QList<int> widths;
        const auto *grid = qobject_cast<Grid *>(view);
        // Widths go in column order, since the position in the list is what tells the columns
        // apart. A plain table's hidden column is written as 0, which loadGridLayout turns back
        // into hidden.
        for (int c = 0; c < view->model()->columnCount(); ++c)
            widths << (grid ? grid->colWidth(c)
                            : Grid::pixelsToTwips(view->isColumnHidden(c) ? 0 : view->columnWidth(c)));
        saveGridWidths(tag, widths);
    }
}

void saveGridLayoutOnClose(QWidget *form)
{
    QString why;
    try {
        saveGridLayout(form);
        // Success leaves here; the lines after the handlers run after a failure, with its text in
        // why.
        return;
    } catch (const AppError &e) {
        why = e.message();
    } catch (const std::exception &e) {
        why = QString::fromUtf8(e.what());
    }
    noteFailure(QStringLiteral("Error in saving the column widths of "), form->objectName(), why);
    msgBox(QStringLiteral("The column widths of this window could not be saved: ") + why, MsgButtons::Ok,
           MsgIcon::Exclamation);
}

void loadGridLayout(QWidget *form)
{
    for (QTableView *view : form->findChildren<QTableView *>()) {
        const QString tag = gridTag(view);
        if (tag.isEmpty() || !view->model()) continue;
        const QMap<int, int> widths = loadGridWidths(tag);
        auto *grid = qobject_cast<Grid *>(view);
        for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
            if (it.key() >= view->model()->columnCount()) continue; // a column the grid no longer has
            if (grid) {
                grid->setColWidth(it.key(), it.value());
            } else {
                // A width of 0 hides the column without resizing it, so Qt still has its former
                // width if it is shown again.
                view->setColumnHidden(it.key(), it.value() <= 0);
                if (it.value() > 0) view->setColumnWidth(it.key(), Grid::twipsToPixels(it.value()));
            }
        }
    }
}

bool resetGridLayout(const QString &gridTag, Connection *conn)
{
    if (msgBox(QStringLiteral("Are You Sure to Change to Default Layout ?"), MsgButtons::YesNo, Answer::No,
               MsgIcon::Question) != Answer::Yes)
        return false;
    // Runs before the message, so if the removal throws, the user is not told that the defaults
    // were applied.
    removeGridWidths(gridTag, conn);
    msgBox(QStringLiteral("Default Settings Applied"));
    return true;
}

} // namespace drav
