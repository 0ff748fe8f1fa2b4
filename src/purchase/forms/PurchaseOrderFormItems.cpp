#include "purchase/forms/PurchaseOrderForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SettingsStore.h"
#include "purchase/checks/PurchaseHeaderChecks.h"
#include "purchase/orders/OrderPrintDoor.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"

#include <QComboBox>
#include <QLineEdit>

namespace drav {

namespace {

constexpr int kItemColumn = 0;

} // namespace

QString PurchaseOrderForm::pickItem(const QString &typed)
{
    LookupRequest req;
    req.value = typed;
    // What the clerk typed into the cell: a text that finds no item chooses none on Enter.
    req.valueTyped = true;
    req.keyColumn = QStringLiteral("CODE");
    req.table = QStringLiteral("ITEM");
    req.callForm = this;
    req.addProc = QStringLiteral("addItem");
    if (findStoredCode(req, mainConn())) {
        req.listQuery = QStringLiteral("select * from item");
        req.sortColumn = QStringLiteral("NAME");
        req.orders = QStringLiteral("CODE`NAME");
        req.caption = QStringLiteral("Choose Items from  ");
        return openLookup(req).code.trimmed();
    }
    req.orders = QStringLiteral("CODE`NAME`GRP");
    if (groupWiseItemsHidden()) {
        req.listQuery = QStringLiteral("select * from item");
        req.sortColumn = QStringLiteral("Code");
        req.caption = QStringLiteral("Choose Item  ");
        return openLookup(req).code.trimmed();
    }
    // A group first, then several of its items: the first comes back, the others wait for their lines.
    m_queued.clear();
    LookupRequest grp;
    grp.value = typed;
    // The item cell's typing: a text that finds no group chooses none on Enter, so no item follows.
    grp.valueTyped = true;
    grp.keyColumn = QStringLiteral("CODE");
    grp.table = QStringLiteral("IGROUP");
    grp.listQuery = QStringLiteral("select * from IGROUP");
    grp.sortColumn = QStringLiteral("NAME");
    grp.orders = QStringLiteral("CODE`NAME");
    grp.caption = QStringLiteral("Choose Group ");
    grp.callForm = this;
    const QString group = openLookup(grp).code.trimmed();
    // Leaving the group list chooses no item.
    if (group.isEmpty()) return {};
    req.listQuery = QStringLiteral("select code, name, grp from item where grp = ?");
    req.listParams = {group};
    req.sortColumn = QStringLiteral("code");
    req.caption = QStringLiteral("Choose Items  ");
    req.multiple = true;
    req.chosen = &m_queued;
    return openLookup(req).code.trimmed();
}

void PurchaseOrderForm::enterQueuedItem()
{
    if (m_queued.isEmpty() || !isEntering()) return;
    const QString code = m_queued.takeFirst();
    m_grid->setCurrent(m_grid->row(), kItemColumn);
    m_grid->setFocus(Qt::OtherFocusReason);
    // Keyed as though typed: the item check fills the line and the cursor moves on to the quantity.
    if (m_cells->open(13)) {
        m_cells->textEditor()->setText(code);
        m_grid->commitEdit();
    }
}

void PurchaseOrderForm::addRow()
{
    if (!isEntering()) return;
    int row = m_grid->rows() - 1;
    if (!m_grid->textMatrix(row, kItemColumn).trimmed().isEmpty()) {
        m_grid->setRows(row + 2);
        ++row;
    }
    m_grid->setCurrent(row, kItemColumn);
    m_grid->setFocus(Qt::OtherFocusReason);
    enterQueuedItem();
}

void PurchaseOrderForm::printShown(bool preview)
{
    printOrder({.billNo = m_orderNo->text().trimmed(), .preview = preview});
}

void PurchaseOrderForm::listTaxForms(const QString &category)
{
    // The forms that may be quoted against the chosen category, and only those.
    m_taxForms->clear();
    if (category.isEmpty()) return;
    m_taxForms->addItems(taxCategoryForms(category));
}

} // namespace drav
