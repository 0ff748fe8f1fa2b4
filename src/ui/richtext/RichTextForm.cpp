/*
 * Builds the rich text dialog in code and carries one text through it. The constructor creates the
 * widgets, setCaption() triggers load(), which copies the public fields into them, and ok() turns
 * the editing box back into RTF. As load() does its work once, a field changed after the first
 * caption no longer reaches the widgets. Buttons, combo boxes and toolbar actions are wired here
 * to the command methods, and one event filter watches the form and its widgets for the keys.
 */
#include "ui/richtext/RichTextForm.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/rtf/RtfModel.h"
#include "core/rtf/RtfReader.h"
#include "core/rtf/SpellCheck.h"
#include "ui/Guarded.h"
#include "ui/richtext/RtfTextDocument.h"
#include "ui/richtext/SpecialCharPalette.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace drav {

namespace {

// Whole pixels at 15 twips each, with the fraction dropped: 500 twips give 33 pixels and 10200
// give 680.
constexpr int px(double twips)
{
    return int(twips / 15);
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in one of the
    // line edits would then press one of them.
    b->setAutoDefault(false);
    return b;
}

// Visible text: the plain text with leading and trailing blanks removed is not empty.
bool hasVisibleText(const QString &plain)
{
    // Only the space character is a blank here. A line break counts as visible, so a text of two
    // empty paragraphs, "\n", passes the test.
    for (const QChar c : plain)
        if (c != u' ') return true;
    return false;
}

} // namespace

RichTextForm::RichTextForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRichtxt"));
    buildUi();
    // The search is recursive and finds only what exists now, so it must follow buildUi(). A
    // widget created later is not watched unless it gets the filter itself.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *w : children)
        w->installEventFilter(this);
    // findChildren() does not return the form itself, so it needs its own call.
    installEventFilter(this);
}

// Stacks toolbar, format row, find row, the middle with the editing box, and the details from top
// to bottom. The palette and the tab settings start hidden beside the box and take up room only
// when shown.
void RichTextForm::buildUi()
{
    auto *main = new QVBoxLayout(this);
    buildToolbar();
    main->addWidget(m_toolbar);
    main->addWidget(buildFormatRow());
    main->addWidget(buildFindRow());

    auto *middle = new QHBoxLayout;
    m_editor = new QTextEdit(this);
    m_editor->setObjectName(QStringLiteral("RTB1"));
    m_editor->setAcceptRichText(true);
    QFont editFont(QStringLiteral("Arial"));
    editFont.setPointSizeF(10);
    m_editor->setFont(editFont); // the box hands its font on to its document
    m_editor->document()->setDefaultFont(editFont);
    m_editor->document()->setIndentWidth(px(BulletIndentTwips)); // a bullet stands 500 twips in
    // The box gets a fixed width in load(); the stretch at the end of this row takes the width
    // left over, which keeps the box and its side panels together at the left.
    middle->addWidget(m_editor, 0, Qt::AlignLeft);
    m_palette = new SpecialCharPalette(this);
    m_palette->hide();
    connect(m_palette, &SpecialCharPalette::symbolChosen, this,
            [this](int i) { guarded([&] { insertSpecial(i); }); });
    middle->addWidget(m_palette, 0, Qt::AlignTop);

    m_tabSettings = new QGroupBox(QStringLiteral("Tab Settings"), this);
    m_tabSettings->setObjectName(QStringLiteral("Frame6"));
    auto *tabs = new QGridLayout(m_tabSettings);
    // The starting value equals the fallback of blankCount(), and load() sets it again.
    m_spaces = new QLineEdit(QStringLiteral("5"), m_tabSettings);
    m_spaces->setObjectName(QStringLiteral("zqspaces"));
    tabs->addWidget(new QLabel(QStringLiteral("No. of Spaces"), m_tabSettings), 0, 0);
    tabs->addWidget(m_spaces, 0, 1);
    tabs->addWidget(new QLabel(QStringLiteral("F5: Hide"), m_tabSettings), 1, 0, 1, 2);
    m_tabSettings->hide();
    middle->addWidget(m_tabSettings, 0, Qt::AlignTop);
    middle->addStretch();
    main->addLayout(middle, 1);
    main->addWidget(buildDetails());

    // Connected after the box is set up, so the font and indent calls above do not reach
    // updateFormatControls(). From here on, moving the cursor or changing the format refreshes the
    // controls.
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &RichTextForm::updateFormatControls);
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &RichTextForm::updateFormatControls);
}

QWidget *RichTextForm::buildFormatRow()
{
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *row = new QHBoxLayout(frame);
    // Makes one command button and returns it, so that bold, italic and underline can be kept in
    // members. The click handler holds its own copy of the action, because the parameter is gone
    // by the time the button is pressed.
    const auto add = [&](const QString &name, const QString &caption, std::function<void()> action) {
        QPushButton *b = button(name, caption, frame);
        connect(b, &QPushButton::clicked, this, [this, action] { guarded(action); });
        m_greenButtons << b;
        row->addWidget(b);
        return b;
    };
    // textActivated is sent when the user picks or enters an entry, not when code changes the box.
    // load() can therefore fill and preset both boxes without reformatting the text. NoInsert
    // keeps typed values out of the list.
    const auto combo = [&](const QString &name, void (RichTextForm::*apply)(const QString &)) {
        auto *box = new QComboBox(frame);
        box->setObjectName(name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        connect(box, &QComboBox::textActivated, this, apply);
        row->addWidget(box);
        return box;
    };
    add(QStringLiteral("cmd_bullet"), QStringLiteral("\u2022"), [this] { toggleBullet(); });
    m_sizeCombo = combo(QStringLiteral("sizecombo"), &RichTextForm::applyFontSize);
    // Gives 33 even sizes from 8 to 72. load() selects index 1, which is 10, the point size of the
    // editing box, so a change to the start or step must be matched there.
    for (int size = 8; size <= 72; size += 2)
        m_sizeCombo->addItem(QString::number(size));
    add(QStringLiteral("cmd_color"), QStringLiteral("Colour"), [this] { chooseColor(); });
    m_fontCombo = combo(QStringLiteral("fontcombo"), &RichTextForm::applyFontName);
    m_fontCombo->setMinimumWidth(160);
    m_bold = add(QStringLiteral("cmd_bold"), QStringLiteral("B"), [this] {
        // The counter goes in by reference, so each style keeps its own state between clicks while
        // toggleStyle() stays common to all three. The lambda only says how the style is switched
        // on or off in a format.
        toggleStyle(m_boldToggle,
                    [](QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    });
    m_italic = add(QStringLiteral("cmd_italic"), QStringLiteral("I"), [this] {
        toggleStyle(m_italicToggle, [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
    });
    m_underline = add(QStringLiteral("cmd_underline"), QStringLiteral("U"), [this] {
        toggleStyle(m_underlineToggle, [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
    });
    add(QStringLiteral("cmd_left_jus"), QStringLiteral("Left"), [this] { align(Qt::AlignLeft); });
    add(QStringLiteral("cmd_center_jus"), QStringLiteral("Centre"), [this] { align(Qt::AlignHCenter); });
    add(QStringLiteral("cmd_right_jus"), QStringLiteral("Right"), [this] { align(Qt::AlignRight); });
    add(QStringLiteral("cmdfont"), QStringLiteral("Fon&t"), [this] { chooseFont(); });
    row->addStretch();
    return frame;
}

QWidget *RichTextForm::buildFindRow()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QGroupBox(bar);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(frame);
    m_find = new QLineEdit(frame);
    m_find->setObjectName(QStringLiteral("txtfind"));
    m_replace = new QLineEdit(frame);
    m_replace->setObjectName(QStringLiteral("txtreplace"));
    QPushButton *find = button(QStringLiteral("cmdfind"), QStringLiteral("Fin&d Next"), frame);
    m_replaceButton = button(QStringLiteral("cmdreplace"), QStringLiteral("Re&place"), frame);
    // Starts disabled because the find text starts empty; the textChanged handler below enables it
    // as soon as something is typed and disables it again when the field is cleared.
    m_replaceButton->setEnabled(false);
    m_wholeWord = new QCheckBox(QStringLiteral("Find whole word only"), frame);
    m_wholeWord->setObjectName(QStringLiteral("Check2"));
    m_matchCase = new QCheckBox(QStringLiteral("Match Case"), frame);
    m_matchCase->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(m_find, 0, 0);
    grid->addWidget(find, 0, 1);
    grid->addWidget(m_wholeWord, 0, 2);
    grid->addWidget(m_replace, 1, 0);
    grid->addWidget(m_replaceButton, 1, 1);
    grid->addWidget(m_matchCase, 1, 2);
    m_greenButtons << find << m_replaceButton;
    connect(m_find, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_replaceButton->setEnabled(!t.isEmpty()); });
    connect(find, &QPushButton::clicked, this, [this] { guarded([&] { findNext(); }); });
    connect(m_replaceButton, &QPushButton::clicked, this, [this] { guarded([&] { replaceSelection(); }); });
    row->addWidget(frame);

    QPushButton *special = button(QStringLiteral("cmdspecial"), QStringLiteral("Special Character(F9)"), bar);
    QPushButton *okButton = button(QStringLiteral("cmdok"), QStringLiteral("&OK(F8)"), bar);
    QPushButton *cancel = button(QStringLiteral("cmdcancel"), QStringLiteral("E&xit(ESC)"), bar);
    connect(special, &QPushButton::clicked, this, &RichTextForm::toggleSpecial);
    connect(okButton, &QPushButton::clicked, this, &RichTextForm::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(special);
    row->addStretch();
    row->addWidget(okButton);
    row->addWidget(cancel);
    return bar;
}

// Builds three panels, one above the other, and hides them all: the details, the test library and
// the numbered buttons. The accessors in the header hand them out, so that other code can show or
// wire them.
QWidget *RichTextForm::buildDetails()
{
    auto *bottom = new QWidget(this);
    auto *column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    m_details = new QGroupBox(QStringLiteral("Details"), bottom);
    m_details->setObjectName(QStringLiteral("Frame4"));
    auto *row = new QHBoxLayout(m_details);
    m_detailGrid = new QTableWidget(0, 2, m_details);
    m_detailGrid->setObjectName(QStringLiteral("fg1"));
    m_detailGrid->horizontalHeader()->hide();
    m_detailGrid->verticalHeader()->hide();
    m_detailGrid->setColumnWidth(0, px(2600));
    // The hidden column holds the RTF of the detail whose caption stands in column 0, so text and
    // caption stay in the same row.
    m_detailGrid->setColumnHidden(1, true);
    m_detailGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_detailText = new QTextEdit(m_details);
    m_detailText->setObjectName(QStringLiteral("Detailtxt"));
    QPushButton *copy =
        button(QStringLiteral("Cmdcopydetail"), QStringLiteral("Copy To Main Remark"), m_details);
    row->addWidget(m_detailGrid);
    row->addWidget(m_detailText, 1);
    row->addWidget(copy, 0, Qt::AlignTop);
    // currentCellChanged follows the arrow keys but is silent when the current cell is clicked
    // again; cellClicked covers that case. A click on another cell sends both, so showDetail()
    // must bear being run twice in a row.
    connect(m_detailGrid, &QTableWidget::currentCellChanged, this, &RichTextForm::showDetail);
    connect(m_detailGrid, &QTableWidget::cellClicked, this, &RichTextForm::showDetail);
    connect(copy, &QPushButton::clicked, this, [this] { guarded([&] { copyDetail(); }); });
    m_details->hide();
    column->addWidget(m_details);

    m_testLibrary = new QWidget(bottom);
    m_testLibrary->setObjectName(QStringLiteral("Frame8"));
    auto *frame8Row = new QHBoxLayout(m_testLibrary);
    m_updateTestLibrary =
        button(QStringLiteral("cmdUpdate"), QStringLiteral("Update Test Library"), m_testLibrary);
    // Hidden separately from its frame: showing the frame alone leaves the button hidden until it
    // is shown as well.
    m_updateTestLibrary->hide();
    frame8Row->addWidget(m_updateTestLibrary);
    m_testLibrary->hide();
    column->addWidget(m_testLibrary);

    auto *frame7 = new QWidget(bottom);
    frame7->setObjectName(QStringLiteral("Frame7"));
    auto *frame7Row = new QHBoxLayout(frame7);
    for (int i = 1; i <= 10; ++i) {
        // The ampersand marks the Alt key, giving Alt+1 to Alt+9 and, with "1&0", Alt+0 for the
        // tenth. The loop counts from 1 while the list counts from 0, so "Command10" is
        // numberButton(9).
        const QString caption = i < 10 ? QStringLiteral("&%1").arg(i) : QStringLiteral("1&0");
        m_numberButtons << button(QStringLiteral("Command%1").arg(i), caption, frame7);
        frame7Row->addWidget(m_numberButtons.last());
    }
    frame7->hide();
    column->addWidget(frame7);
    return bottom;
}

// Creates the actions from one table. The tag serves both as object name and as the argument of
// runToolbar(), so a new entry needs a tag which that method knows.
void RichTextForm::buildToolbar()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    struct ToolButton {
        const char *tag, *caption, *icon;
    };
    const ToolButton buttons[] = {{"NEW", "New", "document-new"},
                                  {"OPEN", "Open", "document-open"},
                                  {"SAVE", "Save", "document-save"},
                                  {"PRINT", "Print", "document-print"},
                                  {"CUT", "Cut", "edit-cut"},
                                  {"COPY", "Copy", "edit-copy"},
                                  {"PASTE", "Paste", "edit-paste"},
                                  {"BOLD", "Bold", "format-text-bold"},
                                  {"ITALIC", "Italic", "format-text-italic"},
                                  {"UNDER", "Underline", "format-text-underline"},
                                  {"LEFT", "Align Left", "format-justify-left"},
                                  {"CENTER", "Center", "format-justify-center"},
                                  {"RIGHT", "Align Right", "format-justify-right"},
                                  {"PAINT", "Paint", "format-text-color"},
                                  {"BULLET", "Bullets", "format-list-unordered"},
                                  {"SPELL", "Spelling", "tools-check-spelling"}};
    // Actions with these tags can stay pressed to show a state; the others are plain one-shot
    // commands.
    const QSet<QString> pressable{"BOLD", "ITALIC", "UNDER", "LEFT", "CENTER", "RIGHT"};
    for (const auto &[tag, caption, icon] : buttons) {
        // Theme pictures where the desktop has them; the caption shows otherwise.
        QAction *a =
            m_toolbar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(tag));
        a->setCheckable(pressable.contains(QString::fromLatin1(tag)));
        // triggered is sent when the user activates the action, not when code calls setChecked(),
        // so a button can be shown pressed without running its command.
        connect(a, &QAction::triggered, this, [this, t = QString::fromLatin1(tag)] { runToolbar(t); });
    }
}

void RichTextForm::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    load();
}

void RichTextForm::load()
{
    // A second caption changes only the title; without this return it would load txtrtf again and
    // overwrite what has been edited.
    if (m_loaded) return;
    m_loaded = true;
    // While this flag is set focusEditor() does nothing, so filling the controls cannot pull the
    // focus into the box. It must be cleared before load() ends.
    m_loading = true;
    m_spaces->setText(QStringLiteral("5"));
    m_fontCombo->clear();
    m_fontCombo->addItems(QFontDatabase::families());
    m_sizeCombo->setCurrentIndex(1);
    // Keeps the width between 2000 and 10200 twips and writes the limited value back to the public
    // field. The preset 10920 becomes 10200, a box of 680 pixels; 100 becomes 2000, or 133 pixels.
    if (maxwid > 10200) maxwid = 10200;
    if (maxwid <= 2000) maxwid = 2000;
    m_widthTwips = int(maxwid);
    m_editor->setFixedWidth(px(maxwid));
    setDocumentRtf(*m_editor->document(), txtrtf);
    m_loading = false;
    guarded([] { SpellDictionary::ensureTable(); });
    fillDetails();
    // Replaces only the shown name; no textActivated follows, so the loaded text keeps its fonts.
    m_fontCombo->setEditText(QStringLiteral("ARIAL"));
    // Any entry in colldetcap is enough to set the flag; failing that, one of the twelve det texts
    // must have visible text once its RTF is stripped.
    detcapvisible = colldetcap && !colldetcap->isEmpty();
    for (const QString &d : det)
        detcapvisible = detcapvisible || hasVisibleText(rtfPlainText(d));
}

// Lists the det texts first, then those of colldetcap, leaving out details without visible text.
// The grid starts with one empty row because addDetailRow() fills the last row and appends a new
// one: three details end as four rows, the last one blank.
void RichTextForm::fillDetails()
{
    m_detailGrid->setRowCount(1);
    for (int i = 0; i < 12; ++i) {
        if (!hasVisibleText(rtfPlainText(det[i]))) continue;
        // A detail without a caption is named by its place in the array, not by its grid row:
        // det[2] shows as "3" even if it is the first one listed.
        addDetailRow(hasVisibleText(detcap[i]) ? detcap[i] : QString::number(i + 1), det[i]);
    }
    if (!colldetcap) return;
    for (const RtfCaption &c : std::as_const(*colldetcap))
        if (hasVisibleText(rtfPlainText(c.detail))) addDetailRow(c.caption.trimmed(), c.detail);
}

void RichTextForm::addDetailRow(const QString &caption, const QString &rtf)
{
    // Needs at least one row to exist, as with none the index would be -1. From one row, the entry
    // goes into row 0 and the count becomes 2. The table takes ownership of the items.
    const int row = m_detailGrid->rowCount() - 1;
    m_detailGrid->setItem(row, 0, new QTableWidgetItem(caption));
    m_detailGrid->setItem(row, 1, new QTableWidgetItem(rtf));
    m_detailGrid->setRowCount(row + 2);
}

void RichTextForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // exchange() returns the old flag and clears it in one step, so only the first showing moves
    // the focus to the box; later ones leave it where it was.
    if (!std::exchange(m_firstActivation, false)) return;
    m_editor->setFocus();
}

void RichTextForm::ok()
{
    // Stored before accept(), since accepting ends the modal run and the opener then reads the
    // field. The Exit button goes to reject() and does not pass here.
    txtrtf = hasVisibleText(m_editor->toPlainText()) ? documentRtf(*m_editor->document()) : QString();
    accept();
}

int RichTextForm::blankCount() const
{
    const Result<double> n = parseAmount(m_spaces->text());
    if (!n) return 5;
    const double whole = std::nearbyint(*n); // halves go to the even neighbour
    // The range is tested on the rounded number, still a double, so a huge entry is turned away
    // before the cast to int. 0.5 rounds to 0 and gives 5, 8.5 gives 8, and 9.5 rounds to 10 and
    // gives 5.
    return whole < 1 || whole > 9 ? 5 : int(whole);
}

// Defined here rather than in the header because turning a QGroupBox pointer into a QWidget
// pointer needs the full class, which the header only declares.
QWidget *RichTextForm::detailsFrame() const
{
    return m_details;
}

void RichTextForm::focusEditor()
{
    if (!m_loading) m_editor->setFocus();
}

} // namespace drav
