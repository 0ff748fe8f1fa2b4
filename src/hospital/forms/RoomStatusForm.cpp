/*
 * Shows hospital rooms as a board of buttons, filtered by category, floor and vacancy, and hands
 * back the code of the room the user confirms. The first show runs loadFilters() and then
 * refresh(), which asks roomBoard() for the rooms, makes one button for each and places them with
 * boardLayout(). m_rooms and m_buttons run in parallel by index, so clearBoard() empties them
 * together and showDetails() looks a room up by its button's position. Focus drives the detail
 * line, while a click or Enter leads to pick(). m_colourMode decides whether occupancy is told by
 * colour or by icon.
 */
#include "hospital/forms/RoomStatusForm.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "hospital/forms/Named.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/controls/DateBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

namespace drav {

namespace {

// These two colours serve both the legend and the buttons. Without the colour mode kVacant is also
// the plain background of every room, occupied or not, and the icon tells them apart.
const QColor kVacant(224, 224, 224);
const QColor kTaken(128, 128, 128);
// The largest room button, and the board's size, in twips (15 to a pixel at 96 dpi).
constexpr int kMaxSide = 1335;
// Divides twips into pixels and multiplies pixels into twips: 1335 / 15 makes the largest button
// 89 pixels on a side.
constexpr int kTwips = 15;

// Each call replaces the button's whole style sheet, so a later colour simply takes the place of
// the earlier one.
void paint(QPushButton *b, const QColor &c)
{
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(c.name()));
}

} // namespace

RoomStatusForm::RoomStatusForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmroomselection"));
    setWindowTitle(QStringLiteral("Room Status"));
    // Gives 792 by 573 pixels.
    resize(11880 / kTwips, 8595 / kTwips);
    setStyleSheet(QStringLiteral("QDialog { background-color: rgb(192, 192, 192); }"));
    auto *top = new QVBoxLayout(this);
    auto *panel = named(new QWidget(this), "Picture1");
    // The filters on one line, the legend and the commands on the next: on one line the captions were cut.
    auto *lines = new QVBoxLayout(panel);
    auto *row = new QHBoxLayout;
    lines->addLayout(row);
    auto *title = new QLabel(QStringLiteral("Room Selection"), panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    row->addWidget(title);
    row->addWidget(new QLabel(QStringLiteral("Date"), panel));
    row->addWidget(m_date = named(new DateBox(panel), "zquptodate"));
    row->addWidget(new QLabel(QStringLiteral("Category"), panel));
    row->addWidget(m_category = named(new QComboBox(panel), "cmbrtypename"));
    row->addWidget(new QLabel(QStringLiteral("Floor"), panel));
    row->addWidget(m_floor = named(new QComboBox(panel), "cmbfloor"));
    row->addWidget(new QLabel(QStringLiteral("Sort on"), panel));
    row->addWidget(m_sort = named(new QComboBox(panel), "cmbsorton"));
    // The index is cast to RoomSort in refresh(), so these items have to keep the order of that
    // enum.
    m_sort->addItems({QStringLiteral("Category"), QStringLiteral("Floor"), QStringLiteral("Name"),
                      QStringLiteral("Code")});
    row = new QHBoxLayout;
    lines->addLayout(row);
    auto *legend = new QHBoxLayout;
    auto *vacant = named(new QLabel(QStringLiteral("Vacant Room"), panel), "PICVACANT");
    auto *taken = named(new QLabel(QStringLiteral("Occupied Room"), panel), "PICOCC");
    // The legend paints its colours through its palette, its text black as on the rooms' buttons (white on
    // the occupied grey could hardly be read).
    for (const auto &[label, colour] : {std::pair{vacant, kVacant}, std::pair{taken, kTaken}}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    }
    legend->addWidget(vacant);
    legend->addWidget(taken);
    row->addLayout(legend);
    row->addWidget(m_onlyVacant =
                       named(new QCheckBox(QStringLiteral("Show Only Vacant Room"), panel), "chkvacantroom"));
    m_refresh = named(new QPushButton(QStringLiteral("Refresh       (F2)"), panel), "cmdRefresh");
    m_cancel = named(new QPushButton(QStringLiteral("Cancel  (F8)"), panel), "CMDCancel");
    row->addWidget(m_refresh);
    row->addWidget(m_cancel);
    row->addStretch();
    top->addWidget(panel);
    m_details = named(new QLabel(this), "lbldetail");
    m_details->setTextFormat(Qt::RichText);
    top->addWidget(m_details);
    // The board scrolls, so every room can be reached however many there are.
    m_board = named(new QScrollArea(this), "Picture3");
    m_boardPanel = new QWidget(m_board);
    m_board->setWidget(m_boardPanel);
    // The panel keeps the size that refresh() and clearBoard() give it. If the scroll area resized
    // it, the height worked out for the rooms would be lost.
    m_board->setWidgetResizable(false);
    top->addWidget(m_board, 1);

    connect(m_refresh, &QPushButton::clicked, this, [this] { guarded([this] { refresh(); }); });
    // Cancel, like F8, empties the board and leaves the dialog open; it does not reject.
    connect(m_cancel, &QPushButton::clicked, this, [this] { clearBoard(); });
}

// Runs once, on the first show, since m_loaded is set before anything can fail. If the connection
// cannot be made the combos stay empty, and refresh() then asks for "ALL".
void RoomStatusForm::loadFilters()
{
    m_loaded = true;
    m_colourMode = settingOn(QStringLiteral("HidPicroom"));
    if (!connectHospDb()) return;
    if (const QStringList lacking = roomTablesLacking(hospConn()); !lacking.isEmpty()) {
        // Remembered so that refresh() returns quietly afterwards instead of querying tables that
        // do not exist; the message is shown this once.
        m_tablesLacking = true;
        msgBox(QStringLiteral("Room Status cannot show the rooms: the hospital's database has no table ") +
                   lacking.join(QStringLiteral(", ")) + QLatin1Char('.'),
               MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const RoomFilters f = roomFilters(hospConn(), emergencyOnly);
    // The codes are kept beside the names shown in the combo, and refresh() turns the selected
    // index back into a code. Both lists therefore need the same order.
    m_categoryCodes = f.categoryCodes;
    m_category->clear();
    m_category->addItems(f.categoryNames);
    m_floor->clear();
    m_floor->addItems(f.floors);
    m_date->setValue(getServerDate());
}

void RoomStatusForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loaded)
        guarded([this] {
            // The order matters: refresh() reads the combos and flags that loadFilters() fills.
            loadFilters();
            refresh();
        });
}

// Deletes the room buttons and forgets their rooms in one go, as an index into one list has to
// stay valid in the other. Shrinking the panel to nothing also takes away the scroll range of the
// previous board.
void RoomStatusForm::clearBoard()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_rooms.clear();
    m_details->clear();
    m_boardPanel->resize(0, 0);
}

void RoomStatusForm::refresh()
{
    // Clearing first means that missing tables, a failed connection or an empty result all leave
    // an empty board, not outdated rooms.
    clearBoard();
    if (m_tablesLacking || !connectHospDb()) return;
    RoomBoardRequest r;
    r.occupiedRooms = occupiedRooms;
    r.babyCaught = babyCaught;
    r.panelCode = panelCode;
    const int c = m_category->currentIndex();
    // An index of -1 or one beyond the code list falls back to "ALL", so an empty combo does not
    // read outside the list.
    r.category = c >= 0 && c < m_categoryCodes.size() ? m_categoryCodes.at(c) : QStringLiteral("ALL");
    r.floor = m_floor->currentText().isEmpty() ? QStringLiteral("ALL") : m_floor->currentText();
    // With nothing selected the index is -1, which is no sort order of the combo, so the rooms
    // keep the order they were read in.
    r.sort = m_sort->currentIndex() < 0 ? RoomSort::AsRead : RoomSort(m_sort->currentIndex());
    r.onlyVacant = m_onlyVacant->isChecked();
    m_rooms = roomBoard(r, hospConn());
    if (m_rooms.isEmpty()) {
        msgBox(QStringLiteral("No Room Define "));
        return;
    }
    // Each room's button is made first, so the board gives every button room for the longest name.
    QSize least;
    for (const RoomEntry &e : std::as_const(m_rooms)) {
        auto *b = new QPushButton(e.name, m_boardPanel);
        b->setObjectName(QStringLiteral("cmdroom"));
        // The button carries its room's code and occupancy, so pick() needs no lookup in m_rooms.
        b->setProperty("roomTag", e.code);
        b->setProperty("taken", !e.vacant);
        b->setToolTip(e.description);
        if (m_colourMode) {
            paint(b, e.vacant ? kVacant : kTaken);
        } else {
            paint(b, kVacant);
            b->setIcon(style()->standardIcon(e.vacant ? QStyle::SP_DialogApplyButton
                                                      : QStyle::SP_DialogCancelButton));
        }
        // Grows in width and height separately, so it ends up as wide as the widest button and as
        // high as the highest.
        least = least.expandedTo(b->sizeHint());
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, b] { guarded([this, b] { pick(b); }); });
        m_buttons << b;
    }
    QSize view = m_board->viewport()->size();
    // Captures view by reference, so a second call works with the narrowed width. Pixels are
    // turned into twips on the way in; the results are divided back below.
    const auto laid = [&] {
        return boardLayout(view.width() * kTwips, view.height() * kTwips, int(m_rooms.size()), kMaxSide,
                           least * kTwips);
    };
    BoardLayout layout = laid();
    // Rooms past the board's height bring its scroll bar, which takes its width from the rows.
    if (layout.contentHeight / kTwips > view.height() && !m_board->verticalScrollBar()->isVisible()) {
        view.rwidth() -= m_board->verticalScrollBar()->sizeHint().width();
        layout = laid();
    }
    // Sets the panel to the view's width and the full content height; the scroll area takes its
    // vertical range from this size.
    m_boardPanel->resize(view.width(), layout.contentHeight / kTwips);
    for (int i = 0; i < m_buttons.size(); ++i) {
        const QRect place = layout.places.at(i);
        m_buttons.at(i)->setGeometry(place.x() / kTwips, place.y() / kTwips, place.width() / kTwips,
                                     place.height() / kTwips);
        // A child created after its parent became visible stays hidden until it is shown
        // explicitly.
        m_buttons.at(i)->show();
    }
    m_buttons.first()->setFocus();
    // Called directly as well, because setFocus() brings a FocusIn event only when the window can
    // take the focus; the first room's details appear either way.
    showDetails(m_buttons.first());
}

QString RoomStatusForm::detailsText() const
{
    return m_details->text();
}

// Builds the detail text for one button and, without the colour mode, marks that button white. A
// button that is not on the board is ignored. Blank texts and a rate of zero or less leave their
// line out.
void RoomStatusForm::showDetails(QPushButton *button)
{
    const int i = int(m_buttons.indexOf(button));
    if (i < 0) return;
    const RoomEntry &e = m_rooms.at(i);
    // The label reads rich text, so names holding characters such as & or < have to be escaped to
    // appear as written.
    const auto esc = [](const QString &s) { return s.toHtmlEscaped(); };
    // Both values go into a single arg() call, so a "%2" inside a room label is not mistaken for
    // the second place.
    QStringList lines{
        QStringLiteral("<b>%1</b> %2")
            .arg(esc(e.label), e.vacant ? QStringLiteral(" is Vacant") : QStringLiteral(" is Occupied by"))};
    if (!e.patientText.trimmed().isEmpty())
        lines << QStringLiteral("Patient <b>%1</b>").arg(esc(e.patientText));
    if (!e.category.trimmed().isEmpty())
        lines << QStringLiteral("Room Category is <b>%1</b>").arg(esc(e.category));
    if (!e.floorText.trimmed().isEmpty())
        lines << QStringLiteral("Room Floor is <b>%1</b>").arg(esc(e.floorText));
    if (e.rate > 0) lines << QStringLiteral("Room Rate is <b>%1</b>").arg(plainNumber(e.rate));
    m_details->setText(lines.join(QStringLiteral("<br>")));
    // In the colour mode the background tells the occupancy and must not change with the focus.
    // Otherwise white marks the current room until FocusOut paints it back.
    if (!m_colourMode) paint(button, Qt::white);
}

// Reached from a click and from Enter. With viewOnly set it does nothing, so the board can be
// looked at without a choice being made.
void RoomStatusForm::pick(QPushButton *button)
{
    if (viewOnly) return;
    const bool taken = button->property("taken").toBool();
    // An occupied room is refused outright without the colour mode. In the colour mode it is
    // refused only while "syonlyvac" is on; with that off, the user gets the same question as for
    // a vacant room.
    if (taken && (!m_colourMode || settingOn(QStringLiteral("syonlyvac")))) {
        msgBox(button->text().trimmed() +
               QStringLiteral(" is Already Occupied,Please Select any Other Room"));
        return;
    }
    // Any answer but Yes leaves the dialog open and roomCode unchanged.
    if (msgBox(QStringLiteral("Are you Sure you want to select the room ") + button->text(),
               MsgButtons::YesNo, Answer::Yes) != Answer::Yes)
        return;
    roomCode = button->property("roomTag").toString();
    quit = true;
    accept();
}

void RoomStatusForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        guarded([this] { refresh(); });
        return;
    }
    if (event->key() == Qt::Key_F8) {
        clearBoard();
        return;
    }
    // Enter moves on from a filter, but not from a push button, where it should press the button
    // and not shift the focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton *>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Watches the room buttons alone. Focus events are acted on and then passed along, so the buttons
// still draw their own focus.
bool RoomStatusForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *b = qobject_cast<QPushButton *>(watched);
    if (b && m_buttons.contains(b)) {
        if (event->type() == QEvent::FocusIn) {
            showDetails(b);
            // Moving through the rooms with the keyboard scrolls the board along, so the focused
            // room does not stay out of sight.
            m_board->ensureWidgetVisible(b);
        }
        if (event->type() == QEvent::FocusOut) {
            // Qt sends FocusOut to the old button before FocusIn to the new one, so the text
            // cleared here is filled again by the room that gains the focus.
            m_details->clear();
            if (!m_colourMode) paint(b, kVacant);
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                guarded([this, b] { pick(b); });
                // Stops the event here; otherwise the button could also turn Enter into a click
                // and pick() would run a second time.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace drav
