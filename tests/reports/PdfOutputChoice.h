#pragma once

#include "UiTest.h"

#include <QDialog>
#include <QListWidget>
#include <QTest>

namespace drav::test {

// Answers the program's printer chooser ("Set Printer") with the PDF output, by the keys a user presses; the
// chooser's result.
inline int choosePdfOutput(QObject *chooser)
{
    auto *dialog = qobject_cast<QDialog *>(chooser);
    showActive(dialog);
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lstPrinters"));
    list->setCurrentItem(list->findItems(QStringLiteral("Print to File (PDF)"), Qt::MatchExactly).value(0));
    QTest::keyClick(list, Qt::Key_Return);
    return dialog->result();
}

} // namespace drav::test
