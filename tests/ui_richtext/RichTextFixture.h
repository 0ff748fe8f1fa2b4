#pragma once

#include "QtPrinters.h"
#include "support/DbTest.h"
#include "ui/richtext/RichTextForm.h"

#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <memory>

namespace drav::test {

// An editor loaded on a text and shown offscreen, driven through its keys and buttons.
class RichTextTest : public DbTest {
protected:
    std::unique_ptr<RichTextForm> open(const QString &rtf = {})
    {
        auto form = std::make_unique<RichTextForm>();
        form->txtrtf = rtf;
        form->setCaption(QStringLiteral("Rich Text Box"));
        form->show();
        return form;
    }
    static QTextEdit *editor(RichTextForm &form)
    {
        return form.findChild<QTextEdit *>(QStringLiteral("RTB1"));
    }
    template <typename W = QPushButton> static W *control(RichTextForm &form, const char *name)
    {
        W *w = form.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(RichTextForm &form, const char *button)
    {
        QTest::mouseClick(control(form, button), Qt::LeftButton);
    }
    // Selects characters [from, to) with the keyboard: Ctrl+Home, Right, then Shift+Right.
    static void selectByKeys(RichTextForm &form, int from, int to)
    {
        QTextEdit *e = editor(form);
        QTest::keyClick(e, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < from; ++i)
            QTest::keyClick(e, Qt::Key_Right);
        for (int i = from; i < to; ++i)
            QTest::keyClick(e, Qt::Key_Right, Qt::ShiftModifier);
    }
    static void setCaret(RichTextForm &form, int position)
    {
        QTextCursor c = editor(form)->textCursor();
        c.setPosition(position);
        editor(form)->setTextCursor(c);
    }
    // Format of the character at a position of the editing box.
    static QTextCharFormat formatAt(RichTextForm &form, int position)
    {
        QTextCursor c(editor(form)->document());
        c.setPosition(position + 1);
        return c.charFormat();
    }
};

} // namespace drav::test
