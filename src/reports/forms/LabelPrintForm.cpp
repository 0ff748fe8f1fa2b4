/*
 * Turns item codes, a label layout and a first free place into label sheets that are previewed or
 * printed. On the form, both buttons go through run, which settles the boxes, gathers a LabelJob
 * and hands it to sendLabels. printLabels reaches sendLabels without the form, and puts up the
 * small dialog first when its layout is blank. Boxes are read only after the open one is finished
 * and unread numbers are judged, so run and the dialog's OK both make those checks first.
 */
#include "reports/forms/LabelPrintForm.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/picklist/LookupCore.h"
#include "reports/forms/PageBounds.h"
#include "reports/forms/QtPrinterBackend.h"
#include "reports/forms/ReportButton.h"
#include "reports/printing/PrinterService.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/SaveRoad.h"
#include "ui/picklist/Lookup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace drav {

namespace {

// The row or column of the sheet the first label goes on: a whole number within a sheet, 1 when not typed.
NumberBox *startBox(const char *name, QWidget *parent)
{
    NumberBox *box = namedNumberBox(name, parent, 0);
    box->setLimits(1, kMostLabels);
    box->setValue(1);
    return box;
}

} // namespace

LabelPrintForm::LabelPrintForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("newlprn"));
    setWindowTitle(QStringLiteral("LAbel Printing Form"));
    m_layout = new QLineEdit(this);
    m_layout->setObjectName(QStringLiteral("txtlabname"));
    fitToColumn(m_layout, QStringLiteral("labelmast"), QStringLiteral("code"));
    m_items = new QLineEdit(this);
    m_items->setObjectName(QStringLiteral("txtitems"));
    auto *chooseItems = reportButton("cmditems", QStringLiteral("Item&s"), this);
    m_row = startBox("txtstrow", this);
    m_col = startBox("txtstcol", this);
    m_perItem = namedNumberBox("LabelQty", this, 0);
    m_perItem->setLimits(0, kMostLabels);
    auto *itemsRow = new QHBoxLayout;
    itemsRow->addWidget(m_items, 1);
    itemsRow->addWidget(chooseItems);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Label Layout"), m_layout);
    form->addRow(QStringLiteral("Items"), itemsRow);
    form->addRow(QStringLiteral("Starting row"), m_row);
    form->addRow(QStringLiteral("Starting col"), m_col);
    form->addRow(QStringLiteral("No. of labels per item"), m_perItem);
    m_preview = reportButton("cmdpreview", QStringLiteral("Pre&view"), this);
    m_print = reportButton("cmdprint", QStringLiteral("&Print"), this);
    auto *exit = reportButton("cmdexit", QStringLiteral("E&xit"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_preview);
    buttons->addWidget(m_print);
    buttons->addWidget(exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addStretch();
    main->addLayout(buttons);
    resize(520, 260);

    // Answers true for a blank box without opening the lookup, so the layout can be left empty
    // while the other boxes are filled. Otherwise the answer depends on whether the lookup gave a
    // code.
    FieldCheck::install(m_layout, [this] {
        if (m_layout->text().trimmed().isEmpty()) return true;
        LookupRequest req;
        req.value = m_layout->text();
        req.table = QStringLiteral("labelmast");
        req.listQuery = QStringLiteral("select code, name from labelmast");
        req.sortColumn = QStringLiteral("code");
        req.caption = QStringLiteral("Label Layouts");
        const LookupResult r = showLookup(req);
        // A layout found nowhere (told so) stays typed, for the clerk to mend; one left by Esc is emptied.
        if (r.escaped || !r.code.isEmpty()) m_layout->setText(r.escaped ? QString() : r.code.trimmed());
        // Judged by the lookup's code and not by the box's text, because a layout that was not
        // found is still standing in the box.
        return !r.code.isEmpty();
    });
    connect(chooseItems, &QPushButton::clicked, this, [this] {
        guarded([this] {
            QStringList chosen;
            LookupRequest req;
            req.table = QStringLiteral("item");
            req.listQuery = QStringLiteral("select code, name from item");
            req.sortColumn = QStringLiteral("name");
            req.caption = QStringLiteral("Items");
            req.multiple = true;
            // The request only points at the local list, so the list must stay alive until
            // showLookup has returned and the codes have been read from it.
            req.chosen = &chosen;
            req.codeColumn = QStringLiteral("code");
            req.alwaysOpen = true;
            showLookup(req);
            // The picked codes replace whatever was typed instead of adding to it, and picking
            // none leaves the box as it was. Codes A1 and B2 become "A1,B2", the form that job()
            // splits again.
            if (!chosen.isEmpty()) m_items->setText(chosen.join(QStringLiteral(",")));
        });
    });
    connect(m_preview, &QPushButton::clicked, this, [this] { run(true); });
    connect(m_print, &QPushButton::clicked, this, [this] { run(false); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    new FormKeys(this);
    m_layout->setFocus();
}

// Reads the boxes as they stand, without checking them, which is why run settles them beforehand.
// Codes keep their typed order and repeats; blanks around them and empty pieces are dropped, so
// "A1, ,B2,A1," gives A1, B2, A1.
LabelJob LabelPrintForm::job() const
{
    LabelJob j;
    j.layout = m_layout->text().trimmed();
    for (const QString &code : m_items->text().split(QLatin1Char(',')))
        if (!code.trimmed().isEmpty()) j.itemCodes << code.trimmed();
    j.startRow = int(m_row->value());
    j.startCol = int(m_col->value());
    j.perItem = int(m_perItem->value());
    return j;
}

bool LabelPrintForm::run(bool preview)
{
    // Comes before job() because finishing the open box can still change its text: the layout
    // check may put the found code there or empty it.
    if (!finishOpenForSave(this)) return false;
    // Only the first unread number box is judged; if it answers false the run stops before any
    // sheet is built.
    if (NumberBox *unread = firstUnreadNumberBox(this); unread && !unread->judge()) return false;
    return sendLabels(job(), preview);
}

bool sendLabels(const LabelJob &job, bool preview)
{
    // Starts false and is set only at the end of each successful path, so leaving the guarded
    // block early reports that nothing was sent.
    bool sent = false;
    guarded([&] {
        const LabelSheets sheets = buildLabelSheets(job);
        if (sheets.pages.isEmpty()) {
            msgBox(sheets.message);
            return;
        }
        if (preview) {
            // The pages are copied into a shared model so that the preview can go on holding them
            // after the local sheets are gone.
            auto model = std::make_shared<PageModel>();
            model->pages = sheets.pages;
            if (reportWindows().showPages) reportWindows().showPages(model);
            sent = true;
            return;
        }
        // A print counts as sent only when printStationery answers true.
        sent = printStationery(sheets.pages, QStringLiteral("labels"));
    });
    return sent;
}

LabelGetDialog::LabelGetDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmlabelget"));
    setWindowTitle(QStringLiteral("Print Labels"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    fitToColumn(m_name, QStringLiteral("labelmast"), QStringLiteral("code"));
    m_row = startBox("TSTROW", this);
    m_col = startBox("TSTCOL", this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Label Layout"), m_name);
    form->addRow(QStringLiteral("Starting row"), m_row);
    form->addRow(QStringLiteral("Starting col"), m_col);
    auto *ok = reportButton("cmdok", QStringLiteral("&OK"), this);
    auto *cancel = reportButton("cmdcancel", QStringLiteral("&Cancel"), this);
    // The dialog is accepted only once its boxes are settled; a failed check returns without
    // closing it, so the entries can be mended. Callers can therefore read the boxes straight
    // after an accepted result.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!finishOpenForSave(this)) return;
        if (NumberBox *unread = firstUnreadNumberBox(this); unread && !unread->judge()) return;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    new FormKeys(this);
    m_name->setFocus();
}

bool printLabels(const QString &layout, const QStringList &itemCodes, int startRow, int startCol, int perItem)
{
    // Raises only the starting place: row 0 and column 3 become row 1 and column 3. The count per
    // item is passed on as given.
    LabelJob job{layout, itemCodes, std::max(1, startRow), std::max(1, startCol), perItem};
    // The dialog's answers replace the layout and both starting numbers, even those the caller
    // gave, while the item codes and the count per item stay the caller's. Anything but OK ends
    // here with false.
    if (layout.trimmed().isEmpty()) {
        LabelGetDialog dialog;
        if (showModal(&dialog) != QDialog::Accepted) return false;
        job.layout = dialog.nameBox()->text();
        job.startRow = std::max(1, int(dialog.rowBox()->value()));
        job.startCol = std::max(1, int(dialog.colBox()->value()));
    }
    return sendLabels(job, false);
}

} // namespace drav
