#include "reports/forms/LabelPrintForm.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/picklist/LookupCore.h"
#include "reports/forms/QtPrinterBackend.h"
#include "reports/forms/ReportButton.h"
#include "reports/printing/PrinterService.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace drav {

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
    m_row = new NumberBox(this);
    m_row->setObjectName(QStringLiteral("txtstrow"));
    m_row->setValue(1);
    m_col = new NumberBox(this);
    m_col->setObjectName(QStringLiteral("txtstcol"));
    m_col->setValue(1);
    m_perItem = new NumberBox(this);
    m_perItem->setObjectName(QStringLiteral("LabelQty"));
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
            req.chosen = &chosen;
            req.codeColumn = QStringLiteral("code");
            req.alwaysOpen = true;
            showLookup(req);
            if (!chosen.isEmpty()) m_items->setText(chosen.join(QStringLiteral(",")));
        });
    });
    connect(m_preview, &QPushButton::clicked, this, [this] { run(true); });
    connect(m_print, &QPushButton::clicked, this, [this] { run(false); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    new FormKeys(this);
    m_layout->setFocus();
}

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
    return sendLabels(job(), preview);
}

bool sendLabels(const LabelJob &job, bool preview)
{
    bool sent = false;
    guarded([&] {
        const LabelSheets sheets = buildLabelSheets(job);
        if (sheets.pages.isEmpty()) {
            msgBox(sheets.message);
            return;
        }
        if (preview) {
            auto model = std::make_shared<PageModel>();
            model->pages = sheets.pages;
            if (reportWindows().showPages) reportWindows().showPages(model);
            sent = true;
            return;
        }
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
    m_row = new QLineEdit(this);
    m_row->setObjectName(QStringLiteral("TSTROW"));
    m_col = new QLineEdit(this);
    m_col->setObjectName(QStringLiteral("TSTCOL"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Label Layout"), m_name);
    form->addRow(QStringLiteral("Starting row"), m_row);
    form->addRow(QStringLiteral("Starting col"), m_col);
    auto *ok = reportButton("cmdok", QStringLiteral("&OK"), this);
    auto *cancel = reportButton("cmdcancel", QStringLiteral("&Cancel"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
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
    LabelJob job{layout, itemCodes, std::max(1, startRow), std::max(1, startCol), perItem};
    if (layout.trimmed().isEmpty()) {
        LabelGetDialog dialog;
        if (showModal(&dialog) != QDialog::Accepted) return false;
        job.layout = dialog.nameBox()->text();
        job.startRow = int(std::lround(toNumber(dialog.rowBox()->text())));
        job.startCol = int(std::lround(toNumber(dialog.colBox()->text())));
    }
    return sendLabels(job, false);
}

} // namespace drav
