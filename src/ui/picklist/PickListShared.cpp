/*
 * Free functions that list windows call while they are built or refilled, to route keys, tie a
 * list to the box that opened it, fill filter boxes and adjust a grid or window. They keep no
 * state and act on the widgets passed in, so the moment of the call matters: children must exist
 * before keys are routed, and the opener must still have the focus when a list is tied to it.
 */
#include "ui/picklist/PickListShared.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/model/GridModel.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace drav {

void listBelongsToTypingBox(QWidget *list, const QList<int> &ownFunctionKeys)
{
    auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // With no focused line edit the cast gives null and the list stays unattached. A box holding
    // only blanks counts as empty, though the text handed on below is untrimmed.
    if (!box || box->window() == list->window() || box->text().trimmed().isEmpty()) return;
    belongToBox(list, box, box->text(), ownFunctionKeys);
}

void installPickKeys(QWidget *form, QObject *filter)
{
    form->installEventFilter(filter);
    // The search goes through all levels of children but finds only those that exist now, so a
    // widget added later bypasses the filter until this runs again.
    for (QWidget *w : form->findChildren<QWidget *>())
        w->installEventFilter(filter);
}

void addConsultantFilters(QWidget *form, QBoxLayout *row, QComboBox *spl, QComboBox *type, Connection *conn,
                          const std::function<void()> &changed)
{
    type->addItems({QStringLiteral("All"), QStringLiteral("Performing"), QStringLiteral("Referal")});
    spl->addItem(QStringLiteral("All"));
    try {
        OpenOptions o;
        o.conn = conn;
        Recordset rs = openRecordset(QStringLiteral("Select Name,Code from Splmast order by Name"), {}, o);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            spl->addItem(rs.text(QStringLiteral("Name")));
    } catch (const AppError &e) {
        msgBox(e.message());
    }
    // An empty combo box makes the first item added to it current, so both are set back to no
    // choice. The signals are connected only afterwards, so neither the filling nor this reset
    // runs `changed`.
    spl->setCurrentIndex(-1);
    type->setCurrentIndex(-1);
    row->addWidget(new QLabel(QStringLiteral("Speciality"), form));
    row->addWidget(spl);
    row->addWidget(new QLabel(QStringLiteral("Type"), form));
    row->addWidget(type);
    // The lambda holds a copy of `changed`, whose reference may not outlive this call.
    QObject::connect(spl, &QComboBox::currentTextChanged, form, [changed] { changed(); });
    QObject::connect(type, &QComboBox::currentTextChanged, form, [changed] { changed(); });
}

void showWholeRows(Grid *grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void showQuantities(Grid *grid, const Recordset &rs, const QString &sql)
{
    // Grid column c is taken to show field c, and the loop stops at the shorter of the two, so the
    // grid must be bound first.
    for (int c = 0; c < rs.fieldCount() && c < grid->cols(); ++c)
        if (isNumType(rs.field(c).kind))
            grid->gridModel().setQuantityPlaces(c, quantityPlaces(sql, rs.field(c).name));
}

void widenToTitle(QWidget *window)
{
    // The frame's buttons and icon take about as much again as a short title.
    const int wanted = QFontMetrics(QApplication::font()).horizontalAdvance(window->windowTitle()) + 160;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // A title of 300 pixels wants 460: a window 400 wide grows to 460 and one 600 wide stays, but
    // with only 420 available the minimum is 420.
    const int room = screen ? screen->availableGeometry().width() : wanted;
    window->setMinimumWidth(std::min(wanted, room));
    if (window->width() < window->minimumWidth()) window->resize(window->minimumWidth(), window->height());
}

QString multiSelectHelpText()
{
    return QStringLiteral(
        "To Select a particular entry just click on it, or  press enter on that row. Its color will "
        "change and a star will appear in the last column.Now You can do the same with other entries "
        "too.When done press F5. You can also use F6 For selecting a particular group of entries  what "
        "You have to do is write the name of that field,operator and then th value. Automatically the "
        "Group will be selected.You can also use SELECT ALL for selecting all the entries");
}

QString pickListHelpText()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("You can search for the required data in this screen ") + crlf +
           QStringLiteral("Some Tips for using") + crlf +
           QStringLiteral(
               "There are few buttons at the bottom end of this screen showing the available orders in "
               "which you can search in this screen, and the currently selected order is also displayed "
               "in pink colour ahead of current order. For eg:") +
           crlf +
           QStringLiteral(
               "If you have the list of client and you want to search according to Name, Please press the "
               "Name button (if available) at the bottom") +
           crlf +
           QStringLiteral("then start typing the first letters of the name, for example \"Ra\" for Ramesh") +
           crlf +
           QStringLiteral(
               "you will see that in the list shown above a cursor moves to the position indicating the "
               "currently typed alphabets") +
           crlf + crlf + crlf + QStringLiteral("Press Esc oe Enter to come out of this screen") + crlf;
}

} // namespace drav
