/*
 * Saves the values of a form's controls to rows of the tagmemo table and loads them into a second,
 * fresh form. A control's row is found by its tag: the form's object name, then the control's,
 * then an index where one is set. The fixture creates the table before a case runs, and the cases
 * read rows directly as well as through the loading calls. Grid column widths go to the same table
 * under the grid's own tag.
 */
#include "UiTest.h"
#include "core/db/Connection.h"
#include "core/formstate/TagMemo.h"
#include "support/DbTest.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace drav::test {

namespace {

// A report form's controls, named as the form designer names them.
struct ReportForm {
    explicit ReportForm(const QString &name = QStringLiteral("frmledger"))
    {
        form.setObjectName(name);
        // saveTags and loadTags are given only the form, so a control has to hang from it to be
        // reached. The form also becomes its owner and deletes it.
        auto make = [this](auto *w, const char *objectName) {
            w->setParent(&form);
            w->setObjectName(QLatin1String(objectName));
            return w;
        };
        txtFrom = make(new QLineEdit, "txtFrom");
        password = make(new QLineEdit, "txtPassword");
        password->setEchoMode(QLineEdit::Password);
        secret = make(new QLineEdit, "txtPin");
        // The echo mode marks one box, setSecret the other; neither value may reach the table.
        setSecret(secret);
        zqWidth = make(new NumberBox, "zqWidth");
        zqWidth->setNumeric(true);
        zqDate1 = make(new DateBox, "zqDate1");
        combo = make(new QComboBox, "cmbOrder");
        combo->addItems({QStringLiteral("Code"), QStringLiteral("Name")});
        check = make(new QCheckBox, "chkTotal");
        option = make(new QRadioButton, "Option1");
        setControlIndex(option, 2);
    }
    QWidget form;
    QLineEdit *txtFrom, *password, *secret;
    NumberBox *zqWidth;
    DateBox *zqDate1;
    QComboBox *combo;
    QCheckBox *check;
    QRadioButton *option;
};

class FormState : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp ends that function alone, so without this test the
        // table would be added on a fixture that is not set up.
        if (HasFatalFailure()) return;
        addTable(QStringLiteral("tagmemo"),
                 {QStringLiteral("c,tagname varchar(60) null"), QStringLiteral("c,tagtype char(1) null"),
                  QStringLiteral("c,tagval varchar(30) null")});
        // With one row allowed for a tag, a save that inserted without removing the old row would
        // fail.
        conn().execute(QStringLiteral("CREATE UNIQUE INDEX tagmemo_tagname ON tagmemo (tagname)"));
    }
    QString stored(const QString &tag)
    {
        SqlResult q = conn().run(QStringLiteral("SELECT tagval FROM tagmemo WHERE tagname = ?"), {tag});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
};

TEST_P(FormState, ControlValuesRoundTrip)
{
    {
        // This form is gone before the next is built, so the loaded values can come only from the
        // table.
        ReportForm f;
        f.txtFrom->setText(QStringLiteral("D'Souza"));
        f.password->setText(QStringLiteral("s3cret"));
        f.secret->setText(QStringLiteral("1234"));
        f.zqWidth->setText(QStringLiteral("12"));
        f.zqDate1->setValue(QDateTime(QDate(2019, 4, 15), QTime(10, 0)));
        f.combo->setCurrentIndex(1);
        f.check->setChecked(true);
        f.option->setChecked(true);
        saveTags(&f.form);
        saveTags(&f.form); // a second save replaces the rows
    }
    EXPECT_EQ(stored(QStringLiteral("frmledger_txtFrom")), QStringLiteral("D'Souza"));
    EXPECT_EQ(stored(QStringLiteral("frmledger_Option1_2")), QStringLiteral("True"));
    EXPECT_EQ(stored(QStringLiteral("frmledger_txtPassword")), QStringLiteral("<none>"));
    EXPECT_EQ(stored(QStringLiteral("frmledger_txtPin")), QStringLiteral("<none>"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tagmemo WHERE tagname = ?"),
                     {QStringLiteral("frmledger_txtFrom")}),
              1);

    ReportForm f;
    loadTags(&f.form, {}, true);
    EXPECT_EQ(f.txtFrom->text(), QStringLiteral("D'Souza"));
    EXPECT_EQ(f.zqWidth->text(), QStringLiteral("12"));
    EXPECT_EQ(f.zqDate1->value(), QDateTime(QDate(2019, 4, 15), QTime(10, 0)));
    EXPECT_EQ(f.combo->currentText(), QStringLiteral("Name"));
    EXPECT_TRUE(f.check->isChecked());
    EXPECT_TRUE(f.option->isChecked());
    EXPECT_TRUE(f.password->text().isEmpty());
}

TEST_P(FormState, WhatLoadTagsLeavesAlone)
{
    {
        ReportForm f;
        f.txtFrom->setText(QString());
        f.zqWidth->setText(QStringLiteral("8"));
        f.check->setChecked(true);
        saveTags(&f.form);
    }
    ReportForm f;
    f.txtFrom->setText(QStringLiteral("design"));
    // The prefix is compared without regard to case, so "ZQ" picks zqWidth.
    loadTags(&f.form, QStringLiteral("ZQ"), false);
    EXPECT_EQ(f.txtFrom->text(), QStringLiteral("design")); // not a "zq" control, and saved blank anyway
    EXPECT_EQ(f.zqWidth->text(), QStringLiteral("8"));
    EXPECT_FALSE(f.check->isChecked()); // check boxes only when asked

    // No prefix bars txtFrom now, so the rule that a saved blank is not loaded is what keeps the
    // design text.
    loadTags(&f.form);
    EXPECT_EQ(f.txtFrom->text(), QStringLiteral("design"));
}

TEST_P(FormState, OverlongValueIsNotStoredCut)
{
    ReportForm f;
    f.txtFrom->setText(QStringLiteral("short"));
    saveTags(&f.form);
    // Forty characters against the 30 of tagval. The earlier "short" has to go as well, or the
    // next load would bring back a value that had been replaced.
    f.txtFrom->setText(QString(40, QLatin1Char('x')));
    saveTags(&f.form);
    EXPECT_EQ(stored(QStringLiteral("frmledger_txtFrom")), QStringLiteral("<none>"));
}

TEST_P(FormState, GridWidthsMatchTheirTagExactly)
{
    saveGridWidths(QStringLiteral("FRMSTOCKADJUST_SZ"), {1000, 2000});
    // The two tags differ in one place, where the first has "_". In an SQL LIKE pattern that sign
    // matches any one character, so a search that did not escape it would take these three widths
    // for the first tag's.
    saveGridWidths(QStringLiteral("FRMSTOCKADJUSTXSZ"), {1100, 2100, 3100});
    saveTagValue(QStringLiteral("FRMSTOCKADJUST_SZ"), QString(),
                 QStringLiteral("NAME")); // a list's sort order
    EXPECT_EQ(loadGridWidths(QStringLiteral("FRMSTOCKADJUST_SZ")), (QMap<int, int>{{0, 1000}, {1, 2000}}));

    prompt.expectMessage(QStringLiteral("Are You Sure to Change to Default Layout ?"), Answer::No);
    EXPECT_FALSE(resetGridLayout(QStringLiteral("FRMSTOCKADJUST_SZ")));
    EXPECT_TRUE(isTagSaved(QStringLiteral("FRMSTOCKADJUST_SZ")));

    prompt.expectMessage(QStringLiteral("Are You Sure to Change to Default Layout ?"), Answer::Yes)
        .expectMessage(QStringLiteral("Default Settings Applied"));
    EXPECT_TRUE(resetGridLayout(QStringLiteral("FRMSTOCKADJUST_SZ")));
    EXPECT_FALSE(isTagSaved(QStringLiteral("FRMSTOCKADJUST_SZ")));
    EXPECT_EQ(loadGridWidths(QStringLiteral("FRMSTOCKADJUSTXSZ")).size(), 3);
    // The sort order sits under the bare tag, and the reset clears the widths alone.
    EXPECT_EQ(stored(QStringLiteral("FRMSTOCKADJUST_SZ")), QStringLiteral("NAME"));
}

TEST_P(FormState, GridLayoutOfAForm)
{
    QWidget form;
    form.setObjectName(QStringLiteral("frmbill"));
    auto *grid = new Grid(&form);
    grid->setTag(QStringLiteral("fgbill"));
    grid->setCols(8);
    for (int c = 0; c < 8; ++c)
        grid->setColWidth(c, 300 * (c + 1));
    // Width 0 hides column 5; it is saved like the others, which makes the 8 rows counted below.
    grid->setColWidth(5, 0);
    saveGridLayout(&form);
    saveGridLayout(&form);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tagmemo")), 8);
    saveTagValue(widthTagName(QStringLiteral("fgbill"), 9), QString(), QStringLiteral("900"));

    QWidget again;
    auto *fresh = new Grid(&again);
    fresh->setTag(QStringLiteral("fgbill"));
    fresh->setCols(8);
    loadGridLayout(&again);
    // Column 2 was saved as 300 * 3 = 900. The second form has no object name, so the grid's tag
    // alone ties the two.
    EXPECT_EQ(fresh->colWidth(2), 900);
    EXPECT_TRUE(fresh->isColumnHidden(5));
    EXPECT_EQ(fresh->cols(), 8); // the width saved for column 9 is passed over
}

DRAV_DB_TEST_KINDS(FormState);

} // namespace

} // namespace drav::test
