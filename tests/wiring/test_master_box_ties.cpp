// Every master window of the Masters menu, opened by its menu command in the real program: each of its text
// boxes bound to a column takes no more characters than the schema says the column holds, so none takes a
// code its table cannot keep (New Ledger For Patient's code box took 39 where the ledger's code holds 10).
#include "UiTest.h"
#include "WiringFixture.h"

#include "core/db/SchemaTypes.h"
#include "core/rights/MenuTree.h"
#include "core/schema/Schema.h"
#include "masters/forms/MasterForm.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <map>

using namespace drav;
using namespace drav::test;

namespace {

class MasterBoxTies : public WiringTest {};

int columnWidth(const QString &table, const QString &column)
{
    registerSchema();
    const ColumnDef *c = SchemaRegistry::instance().column(table, column);
    return c && c->kind == ColumnKind::Text ? c->size : 0;
}

// A box of a window that is not the generic master form, and the column it fills or finds a row by; an
// empty table names a box bound to no column (a search text, a print width, a rate's cell editor).
struct Bound {
    const char *box;
    const char *table;
    const char *column;
};

// The Masters menu's own windows, by form name: every shown box that takes typing is named here.
const std::map<QString, QList<Bound>> &ownWindows()
{
    static const std::map<QString, QList<Bound>> windows = {
        {QStringLiteral("frmNewLedgerPat"),
         {{"txtCode", "CLIENT", "code"},
          {"txtName", "CLIENT", "name"},
          {"txtadd1", "CLIENT", "addr1"},
          {"txtadd2", "CLIENT", "addr2"},
          {"txtadd3", "CLIENT", "addr3"},
          {"txtPhnNo", "CLIENT", "phone1"}}},
        {QStringLiteral("frmmanagerservice"), {{"titem", "igroup", "code"}, {"tpanel", "panel", "code"}}},
        {QStringLiteral("frmScheduleH1"), {}},
    };
    return windows;
}

// The boxes of a window that take typing and are shown: line edits and editable combos (their line edit
// stands for them), but not number or date boxes.
QList<QWidget *> textBoxes(QWidget *form)
{
    QList<QWidget *> out;
    for (QLineEdit *e : form->findChildren<QLineEdit *>()) {
        if (e->isReadOnly() || !e->isVisibleTo(form) || qobject_cast<NumberBox *>(e) ||
            qobject_cast<DateBox *>(e))
            continue;
        auto *combo = qobject_cast<QComboBox *>(e->parentWidget());
        out << (combo && combo->lineEdit() == e ? static_cast<QWidget *>(combo) : e);
    }
    return out;
}

} // namespace

TEST_P(MasterBoxTies, EveryMasterBoxTakesNoMoreThanItsColumn)
{
    showActive(&window());
    QStringList opened;
    bool inMasters = false;
    for (const MenuEntry *e = menuTree(); e->name; ++e) {
        if (e->level == 0) inMasters = QLatin1String(e->name) == QLatin1String("mnuMaster");
        if (!inMasters || !isMenuLeaf(*e) || QLatin1String(e->name) == QLatin1String("mnuexit")) continue;
        SCOPED_TRACE(e->name);
        closeNewWindows({});
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(e->name)));
        settle();
        QMdiSubWindow *sub = window().mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr) << "a window of the frame";
        QWidget *form = sub->widget();
        opened << form->objectName();
        const QList<QWidget *> boxes = textBoxes(form);
        if (auto *master = qobject_cast<MasterForm *>(form)) {
            // The generic master: each field's box is named after its column of the master's table.
            const QString table = master->model().def().tabname;
            for (const FieldDef &f : master->model().def().fldcoll) {
                QWidget *box = master->control(f.fieldName);
                if (!boxes.contains(box)) continue;
                EXPECT_EQ(columnLimit(box), columnWidth(table, f.fieldName))
                    << qPrintable(table) << '.' << qPrintable(f.fieldName);
            }
            continue;
        }
        const auto known = ownWindows().find(form->objectName());
        ASSERT_NE(known, ownWindows().end())
            << "a window the table names: " << qPrintable(form->objectName());
        for (QWidget *box : boxes) {
            const auto bound = std::find_if(known->second.begin(), known->second.end(), [&](const Bound &b) {
                return box->objectName() == QLatin1String(b.box);
            });
            if (bound == known->second.end()) {
                ADD_FAILURE() << "a box the table does not name: " << qPrintable(box->objectName());
                continue;
            }
            EXPECT_GT(columnWidth(QString::fromLatin1(bound->table), QString::fromLatin1(bound->column)), 0);
            EXPECT_EQ(columnLimit(box),
                      columnWidth(QString::fromLatin1(bound->table), QString::fromLatin1(bound->column)))
                << bound->box;
        }
    }
    EXPECT_TRUE(opened.contains(QStringLiteral("frmNewLedgerPat")))
        << qPrintable(opened.join(QLatin1Char(' ')));
}

DRAV_DB_TEST_KINDS(MasterBoxTies);
