/*
 * Fills the receipt settings window from the stored record, reads the controls back into a record
 * of the same type, and writes that record on Save. m_loaded is the state the controls are
 * compared with: it starts as what was loaded and moves to what was written after a save goes
 * through. typed() is the one reader of the controls, used both for the comparison and for the
 * write. Both buttons set m_loaded to the typed values before they close the window, so a question
 * about unsaved changes asked while closing finds none.
 */
#include "reports/forms/ReceiptSettingsForm.h"

#include "core/Prompt.h"
#include "reports/forms/PageBounds.h"
#include "reports/forms/ReportButton.h"
#include "reports/forms/RichTextPanel.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/SaveRoad.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drav {

// The value goes in after the decimals and the column fit, and the constructor puts the limits on
// later, so a box holds its loaded value before a range applies to it.
NumberBox *ReceiptSettingsForm::numberBox(const char *name, const char *column, double value)
{
    auto *box = new NumberBox(this);
    box->setObjectName(QLatin1String(name));
    box->setDecimalPlaces(3);
    fitToColumn(box, QStringLiteral("Drav_Receiptsettings"), QLatin1String(column));
    box->setValue(value);
    return box;
}

ReceiptSettingsForm::ReceiptSettingsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmreceiptsettings"));
    setWindowTitle(QStringLiteral("Receipt Settings"));
    m_loaded = loadReceiptSettings();
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));

    auto *detail = new QWidget(tabs);
    auto *detailLayout = new QVBoxLayout(detail);
    auto *style = new QGroupBox(QStringLiteral("Printing Style"), detail);
    auto *styleRow = new QHBoxLayout(style);
    // The two buttons start from the same flag and exclude each other, which lets typed() read
    // m_windows alone.
    m_windows = new QRadioButton(QStringLiteral("Windows Printing"), style);
    m_windows->setObjectName(QStringLiteral("optwindows"));
    m_standard = new QRadioButton(QStringLiteral("Standard Printing"), style);
    m_standard->setObjectName(QStringLiteral("optstandard"));
    (m_loaded.windows ? m_windows : m_standard)->setChecked(true);
    auto *group = new QButtonGroup(style);
    group->addButton(m_windows);
    group->addButton(m_standard);
    styleRow->addWidget(m_windows);
    styleRow->addWidget(m_standard);
    detailLayout->addWidget(style);
    auto *numbers = new QFormLayout;
    m_headerHeight = numberBox("zqhheight", "headerHT", m_loaded.headerHeight);
    m_footerHeight = numberBox("zqfheight", "footerHT", m_loaded.footerHeight);
    m_pageWidth = numberBox("zqpagewidth", "pagewid", m_loaded.pageWidth);
    m_pageLength = numberBox("zqpageheight", "pagelen", m_loaded.pageLength);
    m_top = numberBox("zqtop", "tmargin", m_loaded.topMargin);
    m_left = numberBox("zqleft", "lmargin", m_loaded.leftMargin);
    m_right = numberBox("zqright", "rmargin", m_loaded.rightMargin);
    m_bottom = numberBox("zqbottom", "bottommargin", m_loaded.bottomMargin);
    // Measures a shop can mean: the receipt prints its margins on every page.
    for (NumberBox *margin : {m_top, m_left, m_right, m_bottom})
        margin->setLimits(0, kMostMargin);
    for (NumberBox *size : {m_headerHeight, m_footerHeight, m_pageWidth, m_pageLength})
        size->setLimits(0, kMostPageSize);
    numbers->addRow(QStringLiteral("Header Height"), m_headerHeight);
    numbers->addRow(QStringLiteral("Footer Height"), m_footerHeight);
    numbers->addRow(QStringLiteral("Page Width"), m_pageWidth);
    numbers->addRow(QStringLiteral("Page Length"), m_pageLength);
    numbers->addRow(QStringLiteral("Top Margin"), m_top);
    numbers->addRow(QStringLiteral("Left Margin"), m_left);
    numbers->addRow(QStringLiteral("Right Margin"), m_right);
    numbers->addRow(QStringLiteral("Bottom Margin"), m_bottom);
    detailLayout->addLayout(numbers);
    detailLayout->addStretch();
    tabs->addTab(detail, QStringLiteral("Detail"));

    auto *standard = new QWidget(tabs);
    auto *sides = new QFormLayout(standard);
    // The index counts from 0 while the object names and columns count from 1: i = 2 makes
    // txthead3, fitted to column shead3 and filled from sideHeads[2]. The caption stands on the
    // first row alone.
    for (size_t i = 0; i < 4; ++i) {
        m_heads[i] = new QLineEdit(m_loaded.sideHeads[i], standard);
        m_heads[i]->setObjectName(QStringLiteral("txthead%1").arg(i + 1));
        fitToColumn(m_heads[i], QStringLiteral("Drav_Receiptsettings"), QStringLiteral("shead%1").arg(i + 1));
        sides->addRow(i == 0 ? QStringLiteral("Header") : QString(), m_heads[i]);
    }
    for (size_t i = 0; i < 4; ++i) {
        m_foots[i] = new QLineEdit(m_loaded.sideFoots[i], standard);
        m_foots[i]->setObjectName(QStringLiteral("txtfooter%1").arg(i + 1));
        fitToColumn(m_foots[i], QStringLiteral("Drav_Receiptsettings"), QStringLiteral("sfoot%1").arg(i + 1));
        sides->addRow(i == 0 ? QStringLiteral("Footer") : QString(), m_foots[i]);
    }
    tabs->addTab(standard, QStringLiteral("Standard Printing"));

    auto *windows = new QWidget(tabs);
    auto *rich = new QFormLayout(windows);
    m_header = new RichTextPanel(QStringLiteral("txtheader"),
                                 QStringLiteral("Header For Receipt in Windows Printing"), windows);
    m_header->setRichText(m_loaded.head);
    m_footer = new RichTextPanel(QStringLiteral("txtfooter"),
                                 QStringLiteral("Footer For Receipt in Windows Printing"), windows);
    m_footer->setRichText(m_loaded.foot);
    rich->addRow(QStringLiteral("Header"), m_header);
    rich->addRow(QStringLiteral("Footer"), m_footer);
    tabs->addTab(windows, QStringLiteral("Windows Printing"));

    m_save = reportButton("Cmdsave", QStringLiteral("Save"), this);
    auto *cancel = reportButton("Cmdcancel", QStringLiteral("Cancel"), this);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // A refused or failed save leaves the window open with the entries still in it.
        if (saveTypedChanges()) {
            m_loaded = typed();
            close();
        }
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Cancel writes nothing; the typed changes go without a question, as the button says.
        m_loaded = typed();
        close();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(tabs, 1);
    main->addLayout(buttons);
    resize(640, 460);
    new FormKeys(this);
    // Focus alone does not check a radio button, so a loaded standard style stays chosen.
    m_windows->setFocus();
}

// Starts from a default record and not from m_loaded, so a setting that is not read here would be
// saved at its default. A field added to the window needs its line here as well as in the
// constructor.
ReceiptSettings ReceiptSettingsForm::typed() const
{
    ReceiptSettings s;
    s.windows = m_windows->isChecked();
    s.head = m_header->richText();
    s.foot = m_footer->richText();
    s.headerHeight = m_headerHeight->value();
    s.footerHeight = m_footerHeight->value();
    s.leftMargin = m_left->value();
    s.rightMargin = m_right->value();
    s.topMargin = m_top->value();
    s.bottomMargin = m_bottom->value();
    s.pageLength = m_pageLength->value();
    s.pageWidth = m_pageWidth->value();
    for (size_t i = 0; i < 4; ++i) {
        s.sideHeads[i] = m_heads[i]->text();
        s.sideFoots[i] = m_foots[i]->text();
    }
    return s;
}

// Compares values, not keystrokes: a margin changed from 10 to 12 and back to 10 leaves nothing to
// save.
bool ReceiptSettingsForm::hasTypedChanges() const
{
    return typed() != m_loaded;
}

// Gives true once the settings are written; the closing is left to the Save button, so another
// caller can save and keep the window. On a false return m_loaded is unchanged and the entries
// still count as unsaved.
bool ReceiptSettingsForm::saveTypedChanges()
{
    if (!finishOpenForSave(this)) return false;
    // A number box whose entry could not be read stops the save unless judge() accepts it. This
    // comes before typed(), which takes its values from those boxes.
    if (NumberBox *unread = firstUnreadNumberBox(this); unread && !unread->judge()) return false;
    // One copy serves the write and the new m_loaded, so the two cannot differ.
    const ReceiptSettings s = typed();
    if (!guarded([&] { saveReceiptSettings(s); })) return false;
    m_loaded = s;
    msgBox(QStringLiteral("Data saved"));
    return true;
}

} // namespace drav
