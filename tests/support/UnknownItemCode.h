#pragma once

// A code the shop has not linked to an item (a scanner's barcode), typed into a window's item cell with the
// Enter a clerk types next, and then a whole code of an item: the checks every window with an item cell
// shares.
#include "support/ScriptedPrompt.h"
#include "ui/UiTest.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace drav::test {

// The item list, when it opens, is given the clerk's Enter and then left with Esc: `said` gets what its
// status line says after the Enter, `chose` whether the Enter took a row.
inline void expectListTakingNoRow(ScriptedPrompt &prompt, QString *said, bool *chose)
{
    prompt.expectModal(QStringLiteral("lISTfORM"), [said, chose](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        showActive(list);
        QTest::keyClick(list->grid(), Qt::Key_Return);
        *said = list->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        *chose = list->result() == QDialog::Accepted;
        if (!*chose) QTest::keyClick(list->grid(), Qt::Key_Escape);
        return list->result();
    });
}

// "QQ9" and Enter typed into the first line's item cell (column `col` of `grid`, in the window `top`): the
// item list opens on it, takes the next Enter without choosing a row and says the text was not found; left
// with Esc (after which the window tells `toldAfterList`, when given), the line has no item.
inline void expectUnknownCodeTakesNothing(ScriptedPrompt &prompt, QWidget *top, Grid *grid, int col,
                                          const char *toldAfterList)
{
    showActive(top);
    QString said;
    bool chose = false;
    expectListTakingNoRow(prompt, &said, &chose);
    if (toldAfterList) prompt.expectMessage(QString::fromLatin1(toldAfterList));
    grid->setCurrent(1, col);
    grid->setFocus();
    typeKeys(grid, QStringLiteral("Q"));
    typeKeys(nullptr, QStringLiteral("Q9\r"));
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(chose) << "the list took a row on the Enter";
    EXPECT_EQ(said, QStringLiteral("QQ9  Value not found"));
    EXPECT_EQ(grid->textMatrix(1, col).trimmed(), QString());
}

// The whole code typed into the same cell, over what the cell's editor still holds, with Enter: the line
// takes that item without a list.
inline void expectWholeCodeTaken(ScriptedPrompt &prompt, QWidget *top, Grid *grid, int col,
                                 const QString &code)
{
    showActive(top);
    auto *open = qobject_cast<QLineEdit *>(grid->activeEditor());
    if (open) {
        open->setFocus();
    } else {
        grid->setCurrent(1, col);
        grid->setFocus();
    }
    typeKeys(open ? static_cast<QWidget *>(open) : grid, code.left(1));
    typeKeys(nullptr, code.mid(1) + QLatin1Char('\r'));
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(grid->textMatrix(1, col).trimmed(), code);
}

} // namespace drav::test
