#include "masters/forms/BatchWiseEntryDialog.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/Guarded.h"
#include "ui/KeyRoad.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

BatchWiseEntryDialog::BatchWiseEntryDialog(Connection &conn, const QString &icode, QWidget *parent)
    : QDialog(parent), m_conn(conn), m_auto(autoBatchNumbers())
{
    setObjectName(QStringLiteral("frmpubatch"));
    setWindowTitle(
        QStringLiteral("Batch Wise Entry for ") +
        getCodeField(icode.trimmed(), QStringLiteral("item"), QStringLiteral("Name"), &m_conn).trimmed());
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    m_grid->setCols(ColCount);
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    const QString headings[] = {
        batchCaption().trimmed(),         QStringLiteral("Manufacturing Date"),
        QStringLiteral("Expiry Date"),    QStringLiteral("QTY"),
        secondBalanceCaption().trimmed(), settingText(QStringLiteral("syimblfl3ca")).trimmed()};
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, headings[c]);
        const bool optional = c == Batch || c == Qty2 || c == Qty3;
        m_grid->setColWidth(c, optional && headings[c].isEmpty() ? 0 : 1500);
    }
    const auto shown = [&headings](int c) { return !headings[c].isEmpty(); };
    m_editor = new CellEditor(*m_grid,
                              {{.key = QStringLiteral("batch"), .hidden = !shown(Batch)},
                               {.key = QStringLiteral("mfg")},
                               {.key = QStringLiteral("expiry")},
                               {.key = QStringLiteral("qty"), .type = u'N', .enabled = !m_auto},
                               {.key = QStringLiteral("qty2"), .type = u'N', .hidden = !shown(Qty2)},
                               {.key = QStringLiteral("qty3"), .type = u'N', .hidden = !shown(Qty3)}},
                              this);
    m_editor->setSaleTidying(false);
    m_editor->setItemColumn(-1);
    // Enter passes a cell left as it is, as in the bill grids.
    m_editor->setEnterMovesOn(true);
    m_editor->setThreeDecimalKeys({QStringLiteral("qty"), QStringLiteral("qty2"), QStringLiteral("qty3")});
    m_editor->setValid([this](int row, int col, QString &text) {
        return col == Mfg || col == Expiry ? checkDate(row, col, text) : true;
    });
    connect(m_editor, &CellEditor::rowDone, this, [this](int row) {
        if (row + 1 >= m_grid->rows()) m_grid->setRows(row + 2);
        m_grid->setCurrent(row + 1, m_grid->colWidth(Batch) > 0 ? Batch : Mfg);
        m_grid->setFocus(Qt::OtherFocusReason);
    });

    auto *add = new QPushButton(QStringLiteral("Add"), this);
    add->setObjectName(QStringLiteral("Cmdadd"));
    add->setVisible(m_auto);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdcancel"));
    connect(add, &QPushButton::clicked, this, [this] { guarded([this] { addRow(); }); });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (m_grid->activeEditor() && !m_grid->commitEdit()) return;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(760, 420);
    new FormKeys(this);
    m_grid->setCurrent(1, m_grid->colWidth(Batch) > 0 ? Batch : Mfg);
    // The grid has the dialog's keyboard from the start: the keys typed as it opens are the grid's.
    m_grid->setFocus(Qt::OtherFocusReason);
}

// A date column takes a date or, after the question, nothing; a text that is no date is refused.
bool BatchWiseEntryDialog::checkDate(int, int, QString &text)
{
    if (text.trimmed().isEmpty())
        return msgBox(QStringLiteral("You have entered a blank date. Do you wish to Continue?"),
                      MsgButtons::YesNo, Answer::Yes, MsgIcon::Question) == Answer::Yes;
    if (!toDateTime(text.trimmed()).isValid()) {
        msgBox(QStringLiteral("Please Enter a valid Date"));
        text.clear();
        return true;
    }
    return true;
}

QList<BatchEntry> BatchWiseEntryDialog::entries() const
{
    QList<BatchEntry> out;
    for (int r = 1; r < m_grid->rows(); ++r) {
        if (m_grid->textMatrix(r, Batch).trimmed().isEmpty()) continue;
        out << BatchEntry{m_grid->textMatrix(r, Batch),          m_grid->textMatrix(r, Mfg),
                          m_grid->textMatrix(r, Expiry),         toNumber(m_grid->textMatrix(r, Qty)),
                          toNumber(m_grid->textMatrix(r, Qty2)), toNumber(m_grid->textMatrix(r, Qty3))};
    }
    return out;
}

void BatchWiseEntryDialog::addRow()
{
    m_grid->setRows(m_grid->rows() + 1);
    // The first empty row takes the number: the one under the cursor when it is still blank.
    int row = m_grid->row();
    if (row < 1 || !m_grid->textMatrix(row, Batch).trimmed().isEmpty()) ++row;
    m_grid->setCurrent(row, m_grid->col());
    if (!m_auto || !m_grid->textMatrix(row, Batch).trimmed().isEmpty()) return;
    QStringList above;
    for (int r = 1; r < row; ++r)
        above << m_grid->textMatrix(r, Batch);
    QString message;
    const QString number = nextAutoBatchNo(m_conn, above, &message);
    if (!message.isEmpty()) msgBox(message);
    m_grid->setTextMatrix(row, Batch, number);
    m_grid->setTextMatrix(row, Qty, QStringLiteral("1"));
}

QList<BatchEntry> enterBatches(Connection &conn, const QString &icode, QWidget *parent)
{
    BatchWiseEntryDialog dialog(conn, icode, parent);
    if (runKeyTaker(&dialog) != QDialog::Accepted) return {};
    return dialog.entries();
}

} // namespace drav
