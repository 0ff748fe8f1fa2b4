/*
 * Edits where the ten text elements of a bank's cheque are printed, as numbers in a grid and as
 * draggable labels on a scaled picture of the cheque. The grid holds the working state: typing in
 * a cell or dragging a label changes cells, and placeLabels redraws the picture from them.
 * loadBank fills the grid and keeps the loaded rows and margins as the baseline for
 * hasTypedChanges. Saving checks margins and cells first, because typed() reads unreadable numbers
 * as 0, then stores the rows and makes them the new baseline.
 */
#include "reports/forms/ChequeSettingForm.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/picklist/LookupCore.h"
#include "reports/forms/ReportButton.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/SaveRoad.h"
#include "ui/picklist/Lookup.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace drav {

namespace {

// The order is shared by the header labels and the cell list in showRows, and firstCellRefusal
// walks from ColTop to ColSize. A new column has to be placed in all of them.
enum Col { ColText = 0, ColTop, ColLeft, ColWidth, ColHeight, ColFont, ColSize, ColBold, ColCount };

// The frame shows the cheque at one pixel for every 15 twips, so 8 inches of cheque fit a 1024-wide screen.
constexpr int kTwipsPerPixel = 15;
// A place or a size on the cheque, in twips: within ten inches of paper.
constexpr double kMostTwips = 14400;
// A font's size in points.
constexpr double kMostPoints = 72;

// A box holding a whole number of twips within the paper, named `caption` in its refusals.
NumberBox *twipsBox(const char *name, const QString &caption, QWidget *parent)
{
    NumberBox *box = namedNumberBox(name, parent, 0);
    box->setLimits(0, kMostTwips);
    box->setCaption(caption);
    return box;
}

// An absent cell, a blank one and text that is no whole number, such as 12.5, all give 0. The
// caller cannot tell them apart, which is why firstCellRefusal judges the text itself before a
// save.
int cellNumber(const QTableWidget *grid, int row, int col)
{
    const QTableWidgetItem *item = grid->item(row, col);
    return item ? item->text().trimmed().toInt() : 0;
}

// Returns the text untrimmed, so spaces in an element's text survive; typed() trims the font and
// the bold mark itself.
QString cellText(const QTableWidget *grid, int row, int col)
{
    const QTableWidgetItem *item = grid->item(row, col);
    return item ? item->text() : QString();
}

} // namespace

ChequeSettingForm::ChequeSettingForm(const QString &bankCode, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmchqprint"));
    setWindowTitle(QStringLiteral("Cheque Setting Form"));
    m_bank = new QLineEdit(this);
    m_bank->setObjectName(QStringLiteral("Text1"));
    fitToColumn(m_bank, QStringLiteral("BankSetting"), QStringLiteral("Bcode"));
    m_top = twipsBox("txttop", QStringLiteral("Top Margin"), this);
    m_left = twipsBox("txtleft", QStringLiteral("Left Margin"), this);
    auto *head = new QFormLayout;
    head->addRow(QStringLiteral("Bank"), m_bank);
    head->addRow(QStringLiteral("Top Margin"), m_top);
    head->addRow(QStringLiteral("Left Margin"), m_left);

    // Ten fixed rows: the row number is also the element's code and its index in m_labels.
    m_grid = new QTableWidget(10, ColCount, this);
    m_grid->setObjectName(QStringLiteral("grdlabels"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Text"), QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Width"),
         QStringLiteral("Height"), QStringLiteral("Font"), QStringLiteral("Size"), QStringLiteral("Bold")});
    m_grid->horizontalHeader()->setSectionResizeMode(ColText, QHeaderView::Stretch);
    // The signal also fires when code sets an item. m_filling holds the redraw back until a whole
    // group of cells has been written.
    connect(m_grid, &QTableWidget::itemChanged, this, [this] {
        if (!m_filling) placeLabels();
    });

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::Box);
    // With 1440 twips to the inch, three inches of height come to 288 pixels.
    m_frame->setMinimumSize(kChequeLeafWidth / kTwipsPerPixel, 3 * 1440 / kTwipsPerPixel);
    m_frame->setToolTip(QStringLiteral("Cheque Format"));
    for (int code = 0; code < 10; ++code) {
        auto *label = new QLabel(m_frame);
        label->setObjectName(QStringLiteral("Label1_%1").arg(code));
        label->setCursor(Qt::SizeAllCursor);
        // The labels do not handle the mouse themselves; their presses, moves and releases arrive
        // in this form's eventFilter.
        label->installEventFilter(this);
        m_labels << label;
    }

    m_save = reportButton("cmdsave", QStringLiteral("&Save"), this);
    auto *exit = reportButton("cmdexit", QStringLiteral("E&xit"), this);
    // The dialog closes as accepted only when the save went through; a refusal leaves it open for
    // correction.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (saveTypedChanges()) accept();
    });
    connect(exit, &QPushButton::clicked, this, [this] {
        if (mayCloseForm(this)) reject();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(exit);

    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(new QLabel(QStringLiteral("Cheque Format"), this));
    main->addWidget(m_frame, 1);
    main->addWidget(m_grid, 1);
    main->addLayout(buttons);
    resize(900, 680);

    FieldCheck::install(m_bank, [this] {
        const QString typedCode = m_bank->text().trimmed();
        // A code that is already loaded passes without a lookup, so walking through the box does
        // not reload the bank over cells being edited.
        if (typedCode.isEmpty() || typedCode == m_loadedBank) return true;
        LookupRequest req;
        req.value = typedCode;
        req.table = QStringLiteral("client");
        req.listQuery = QStringLiteral("select code, name from client where sgrp = 'BANK'");
        req.extraCondition = QStringLiteral("sgrp = 'BANK'");
        req.sortColumn = QStringLiteral("name");
        req.caption = QStringLiteral("Bank Search");
        const LookupResult r = showLookup(req);
        if (r.escaped || r.code.isEmpty()) {
            // Leaving the list without a choice puts the loaded bank back, so the box does not
            // keep a code that differs from the rows shown.
            m_bank->setText(m_loadedBank);
            return false;
        }
        loadBank(r.code.trimmed());
        return true;
    });
    new FormKeys(this);
    // Comes after the grid, the labels and the margin boxes exist, since loading writes to the
    // first and last and then places the labels.
    loadBank(bankCode);
    m_bank->setFocus();
}

// Fills the form for one bank and records what was loaded: the trimmed code, the rows and both
// margins. These members are what hasTypedChanges measures against, so they have to change
// together with the boxes.
void ChequeSettingForm::loadBank(const QString &bankCode)
{
    guarded([&] {
        m_loadedBank = bankCode.trimmed();
        m_bank->setText(m_loadedBank);
        m_loaded = loadChequeLayout(m_loadedBank);
        // The margins are the same in every row of a bank; a bank without rows starts at 0.
        const ChequeData stored = readCheque(m_loadedBank, QString());
        m_loadedTop = stored.layout.isEmpty() ? 0 : stored.layout.first().pageTop;
        m_loadedLeft = stored.layout.isEmpty() ? 0 : stored.layout.first().pageLeft;
        m_top->setValue(m_loadedTop);
        m_left->setValue(m_loadedLeft);
        showRows(m_loaded);
    });
}

// Writes up to ten rows into the grid with fresh items. The labels are placed once at the end
// instead of after each cell, when a row would be half old and half new.
void ChequeSettingForm::showRows(const QList<ChequeLayoutRow> &rows)
{
    m_filling = true;
    for (int r = 0; r < rows.size() && r < 10; ++r) {
        const ChequeLayoutRow &row = rows.at(r);
        const QStringList cells = {row.name,
                                   QString::number(row.top),
                                   QString::number(row.left),
                                   QString::number(row.width),
                                   QString::number(row.height),
                                   row.font,
                                   QString::number(row.size),
                                   row.bold ? QStringLiteral("Y") : QStringLiteral("N")};
        for (int c = 0; c < ColCount; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    m_filling = false;
    placeLabels();
}

// Reads the grid and margin boxes as layout rows without judging them. It returns exactly ten
// rows, with the row number as code and the same two margins repeated in each, so callers may
// index it from 0 to 9.
QList<ChequeLayoutRow> ChequeSettingForm::typed() const
{
    QList<ChequeLayoutRow> rows;
    for (int r = 0; r < 10; ++r) {
        ChequeLayoutRow row;
        row.code = r;
        row.name = cellText(m_grid, r, ColText);
        row.top = cellNumber(m_grid, r, ColTop);
        row.left = cellNumber(m_grid, r, ColLeft);
        row.width = cellNumber(m_grid, r, ColWidth);
        row.height = cellNumber(m_grid, r, ColHeight);
        row.font = cellText(m_grid, r, ColFont).trimmed();
        row.size = cellNumber(m_grid, r, ColSize);
        row.bold = isYes(cellText(m_grid, r, ColBold).trimmed());
        row.pageTop = int(m_top->value());
        row.pageLeft = int(m_left->value());
        rows << row;
    }
    return rows;
}

// Redraws the ten labels from the grid. Twips are divided by 15 and cut to whole pixels: a left of
// 3000 stands at pixel 200. The label's size follows its text and font, not the Width and Height
// columns.
void ChequeSettingForm::placeLabels()
{
    const QList<ChequeLayoutRow> rows = typed();
    for (int code = 0; code < 10; ++code) {
        const ChequeLayoutRow &row = rows.at(code);
        QLabel *label = m_labels.at(code);
        label->setText(row.name);
        QFont f = label->font();
        // A blank font or a size of 0 keeps what the label already has, as Qt needs a point size
        // above 0.
        if (!row.font.isEmpty()) f.setFamily(row.font);
        if (row.size > 0) f.setPointSize(row.size);
        f.setBold(row.bold);
        label->setFont(f);
        label->adjustSize();
        label->move(row.left / kTwipsPerPixel, row.top / kTwipsPerPixel);
    }
}

// Takes a new place in twips and writes it to the grid, which moves the label through placeLabels.
// Negative places become 0; the upper limit is left to the check at saving.
void ChequeSettingForm::moveElement(int code, int left, int top)
{
    if (code < 0 || code > 9) return;
    // Without the flag the first setItem would already redraw the label, with the new left and the
    // old top.
    m_filling = true;
    m_grid->setItem(code, ColLeft, new QTableWidgetItem(QString::number(std::max(0, left))));
    m_grid->setItem(code, ColTop, new QTableWidgetItem(QString::number(std::max(0, top))));
    m_filling = false;
    placeLabels();
}

bool ChequeSettingForm::eventFilter(QObject *watched, QEvent *event)
{
    // Gives -1 for anything that is not one of the ten labels; such events go on to QDialog.
    const int code = m_labels.indexOf(qobject_cast<QLabel *>(watched));
    if (code >= 0) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_dragging = code;
            // Remembers where inside the label it was gripped, so the label does not jump its
            // corner to the pointer on the first move.
            m_dragOffset = static_cast<QMouseEvent *>(event)->position().toPoint();
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_dragging == code) {
            // The pointer's place in the frame less the grip gives the label's new corner. Gripped
            // at (5,5) in a label at (100,40), a pointer now at (15,5) within it gives (115,45)
            // less (5,5), so (110,40), stored as 1650 and 600 twips.
            const QPoint at =
                m_labels.at(code)->mapToParent(static_cast<QMouseEvent *>(event)->position().toPoint()) -
                m_dragOffset;
            moveElement(code, at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            m_dragging = -1;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Compares the bank, the margins and then each loaded row with what typed() reads. Cells count by
// their value, so 0300 in place of 300 is no change. Margins are compared once above, not per row.
bool ChequeSettingForm::hasTypedChanges() const
{
    const QList<ChequeLayoutRow> now = typed();
    if (m_bank->text().trimmed() != m_loadedBank || int(m_top->value()) != m_loadedTop ||
        int(m_left->value()) != m_loadedLeft)
        return true;
    for (int r = 0; r < 10 && r < m_loaded.size(); ++r) {
        const ChequeLayoutRow &a = now.at(r);
        const ChequeLayoutRow &b = m_loaded.at(r);
        if (a.name != b.name || a.top != b.top || a.left != b.left || a.width != b.width ||
            a.height != b.height || a.font != b.font || a.size != b.size || a.bold != b.bold)
            return true;
    }
    return false;
}

ChequeSettingForm::CellRefusal ChequeSettingForm::firstCellRefusal() const
{
    for (int row = 0; row < 10; ++row)
        for (int col = ColTop; col <= ColSize; ++col) {
            // Font is the one text column between the numeric ones.
            if (col == ColFont) continue;
            const QString heading = m_grid->horizontalHeaderItem(col)->text();
            // A box that is never shown lends its own rule and wording, so cells are refused in
            // the same way as the margin boxes. A blank cell is allowed and is read as 0. The
            // caption counts rows from 1: grid row 1 in the Left column is named "Left of row 2".
            NumberBox probe;
            probe.setDecimalPlaces(0);
            probe.setBlankAllowed(true);
            probe.setLimits(0, col == ColSize ? kMostPoints : kMostTwips);
            probe.setCaption(QStringLiteral("%1 of row %2").arg(heading).arg(row + 1));
            if (const QString why = probe.refusalOf(cellText(m_grid, row, col)); !why.isEmpty())
                return {row, col, why};
        }
    // An empty reason tells the caller that no cell was refused.
    return {};
}

// Returns true only when the layout was stored. The checks have to come before typed(), which
// would turn a mistyped place into 0 and store it without a word.
bool ChequeSettingForm::saveTypedChanges()
{
    if (!finishOpenForSave(this)) return false;
    // A number box whose text has not been accepted is judged here, before its value() is used for
    // the margins.
    if (NumberBox *unread = firstUnreadNumberBox(this); unread && !unread->judge()) return false;
    // A place or size typed as no whole number within the paper is refused, the keyboard on its cell.
    if (const CellRefusal refused = firstCellRefusal(); !refused.why.isEmpty()) {
        msgBox(refused.why, MsgButtons::Ok, MsgIcon::Exclamation);
        m_grid->setCurrentCell(refused.row, refused.col);
        m_grid->setFocus();
        return false;
    }
    const QList<ChequeLayoutRow> rows = typed();
    const bool ok =
        guarded([&] { saveChequeLayout(m_bank->text(), rows, int(m_top->value()), int(m_left->value())); });
    if (!ok) return false;
    // What was just stored becomes the baseline, so hasTypedChanges finds nothing to give up
    // afterwards. After a failed save these lines are not reached and the changes still count.
    m_loadedBank = m_bank->text().trimmed();
    m_loaded = rows;
    m_loadedTop = int(m_top->value());
    m_loadedLeft = int(m_left->value());
    msgBox(QStringLiteral("Cheque layout saved."));
    return true;
}

} // namespace drav
