#pragma once

// The small pieces the item report windows share: colours and amounts as the reports show them, the
// controls built the same way in each window, the pick lists of groups and codes.

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/LookupCore.h"
#include "core/wiring/Shell.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/picklist/Lookup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav::itemforms {

// A colour as the reports keep it: red + 256 green + 65536 blue.
inline QColor colour(unsigned v)
{
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

inline QString money(double v)
{
    AmountFormat f;
    f.showZero = true;
    return fmtAmount(v, f);
}

inline QString plain(double v)
{
    return QString::number(v, 'g', 15);
}

inline QRadioButton *radio(const QString &caption, const QString &name, QWidget *parent, QLayout *layout)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

inline QLineEdit *lineEdit(const QString &name, QWidget *parent, QLayout *layout, const QString &label = {})
{
    if (!label.isEmpty()) layout->addWidget(new QLabel(label, parent));
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    layout->addWidget(e);
    return e;
}

inline DateBox *dateBox(const QString &name, const QString &label, QWidget *parent, QLayout *layout)
{
    layout->addWidget(new QLabel(label, parent));
    auto *d = new DateBox(parent);
    d->setObjectName(name);
    layout->addWidget(d);
    return d;
}

inline void setHeads(Grid *grid, const QStringList &captions, const QList<int> &widths)
{
    grid->clearCells();
    grid->setCols(int(captions.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    for (int c = 0; c < captions.size(); ++c) {
        grid->setTextMatrix(0, c, captions[c]);
        grid->setColWidth(c, widths.value(c, 1200));
    }
}

inline void paintRow(Grid *grid, int row, int fromCol, unsigned back)
{
    for (int c = fromCol; c < grid->cols(); ++c)
        grid->setCellBackColor(row, c, colour(back));
}

// The window opened, or null when its opening failed (told).
template <class Form> inline Form *openForm(Shell &window)
{
    Form *opened = nullptr;
    guarded([&window, &opened] {
        auto *form = new Form;
        new FormKeys(form);
        form->putGridLast();
        window.showChild(form);
        focusFirstControl(form);
        opened = form;
    });
    return opened;
}

// The groups chosen in a multiple-choice list of item groups; empty when none was chosen.
inline QStringList pickGroups(const QString &caption)
{
    QStringList chosen;
    LookupRequest req;
    req.keyColumn = QStringLiteral("Code");
    req.table = QStringLiteral("Igroup");
    req.listQuery = QStringLiteral("Select Code, Name from igroup");
    req.sortColumn = QStringLiteral("Code");
    req.caption = caption;
    req.multiple = true;
    req.alwaysOpen = true;
    req.chosen = &chosen;
    const LookupResult first = showLookup(req);
    if (!first.code.trimmed().isEmpty()) chosen.prepend(first.code.trimmed());
    return chosen;
}

// A code box whose typed code, when its table lacks it, opens the table's list; Esc empties it.
inline void pickOnLeave(QObject *owner, QLineEdit *box, const QString &table, const QString &query,
                        QLabel *name = nullptr)
{
    QObject::connect(box, &QLineEdit::editingFinished, owner, [box, table, query, name] {
        guarded([box, table, query, name] {
            if (box->text().trimmed().isEmpty()) return;
            LookupRequest req;
            req.value = box->text().trimmed();
            req.keyColumn = QStringLiteral("Code");
            req.table = table;
            req.listQuery = query;
            req.sortColumn = QStringLiteral("Code");
            req.caption = QStringLiteral("Search form");
            const LookupResult r = showLookup(req);
            if (keepNotFound(box, r)) return;
            box->setText(r.code);
            if (name) name->setText(getCodeField(box->text(), table, QStringLiteral("Name")));
        });
    });
}

} // namespace drav::itemforms
