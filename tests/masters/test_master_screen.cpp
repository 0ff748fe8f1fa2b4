#include "MastersFixture.h"
#include "core/SharedProcs.h"
#include "core/db/DbAccess.h"
#include "masters/forms/MasterReportDesigner.h"
#include "masters/master/MasterFields.h"
#include "masters/master/MasterModel.h"
#include "masters/master/MasterOpeners.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace drav;

class MasterScreen : public MastersTest {};

// What the user reads on a master before touching it: the commands' tips, the keys, the bands.
TEST_P(MasterScreen, CommandsCarryTheirTipsAndTheBandsTheirTexts)
{
    ASSERT_TRUE(open(genericMasterDef()));
    const std::pair<const char *, const char *> tips[] = {{"New", "Add a new record"},
                                                          {"Edit", "Edit the existing record"},
                                                          {"Back", "Get the previous record"},
                                                          {"Next", "Get the Next Record"},
                                                          {"List", "List all the records"},
                                                          {"Delete", "Delete the current record"},
                                                          {"Exit", "Closes this screen"},
                                                          {"OK", "Save the changes"},
                                                          {"Cancel", "Cancel changes"},
                                                          {"cmdPrint", ""},
                                                          {"cmdmulti", ""}};
    for (const auto &[name, tip] : tips)
        EXPECT_EQ(m_form->button(QString::fromLatin1(name))->toolTip(), QString::fromLatin1(tip)) << name;
    const auto textOf = [this](const char *name) {
        auto *l = m_form->findChild<QLabel *>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<missing>");
    };
    EXPECT_EQ(textOf("Labelhlp"), QStringLiteral("F1:Help"));
    EXPECT_EQ(textOf("labelesc"), QStringLiteral("Esc:Exit"));
    EXPECT_EQ(textOf("lblStatusBar"), QStringLiteral("STATUS BAR :"));
    auto *list = m_form->findChild<QGroupBox *>(QStringLiteral("Frame3"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), QStringLiteral("List "));
    // At 1024 pixels the list panel ends inside the form.
    m_form->resize(1024, 700);
    EXPECT_LE(list->geometry().right(), 1024 - 50 / 15);
    EXPECT_GE(list->width(), 2900 / 15);
    // The status line follows the commands.
    click("New");
    EXPECT_EQ(textOf("STATUSLBL"), m_form->statusText());
    EXPECT_FALSE(m_form->statusText().isEmpty());
    click("Cancel");
}

// Numbers and colours take their fixed sizes; a description label grows with its text.
TEST_P(MasterScreen, ControlSizesAndDescriptionWidths)
{
    addTable(QStringLiteral("sizemast"),
             {QStringLiteral("code,code char(5) null"), QStringLiteral("amt,amt decimal(20,3) null"),
              QStringLiteral("clr,clr integer null"), QStringLiteral("grp,grp char(5) null")});
    addTable(QStringLiteral("grpmast"),
             {QStringLiteral("code,code char(5) null"), QStringLiteral("name,name varchar(40) null")});
    conn().execute(QStringLiteral("insert into grpmast values ('G1', 'Twelve chars')"));
    conn().execute(QStringLiteral("insert into sizemast values ('A', 5, 255, 'G1')"));
    conn().execute(QStringLiteral("insert into sizemast values ('B', 5, 255, 'G9')"));
    MasterDef d;
    addFldProp(d.fldcoll, masterField(QStringLiteral("Code"), QStringLiteral("code")));
    addFldProp(d.fldcoll, masterField(QStringLiteral("Amount"), QStringLiteral("amt")));
    FieldDef colour = masterField(QStringLiteral("Colour"), QStringLiteral("clr"));
    colour.isColorBox = true;
    addFldProp(d.fldcoll, colour);
    FieldDef grp = masterField(QStringLiteral("Group"), QStringLiteral("grp"));
    grp.masterTable = QStringLiteral("grpmast");
    addFldProp(d.fldcoll, grp);
    addRsSpec(d.rsFields, QStringLiteral("*"));
    d.tabname = QStringLiteral("sizemast");
    d.deforder = QStringLiteral("code");
    ASSERT_TRUE(open(d));
    const QList<FieldLayout> &l = m_form->layouts();
    EXPECT_EQ(l[1].controlWidth, 1335);
    EXPECT_EQ(l[2].controlWidth, 495);
    EXPECT_EQ(l[2].controlHeight, 375);
    EXPECT_EQ(m_form->control("amt")->width(), 1335 / 15);
    EXPECT_EQ(m_form->control("clr")->size(), QSize(495 / 15, 375 / 15));
    QLabel *descr = m_form->descriptionLabel(QStringLiteral("grp"));
    ASSERT_TRUE(descr);
    EXPECT_EQ(descr->text(), QStringLiteral("Twelve chars"));
    EXPECT_EQ(descr->width(), 1500 / 15) << "12 characters of 125 twips";
    EXPECT_FALSE(descr->font().bold());
    click("Next");
    EXPECT_TRUE(descr->text().isEmpty()) << "a code without a row describes nothing";
    EXPECT_EQ(descr->width(), 0);
}

TEST_P(MasterScreen, TheBillSettingsMasterExplainsItsFormula)
{
    const QString tip = QStringLiteral(
        " Type the formula which should be used to auto calculate the amount if the percentage is selected. "
        "Type "
        "Formula like {CODE Field Name} (eg {PACK} ) and then + or - and the next field name. Fixed fields "
        "which "
        "can be used here are {XAMT} (for total sale/purchase amount) {XQTY} for total bill qty,{STAX} for "
        "sale "
        "tax,{EXCISE} for excise amount,{CESS} for education cess,{ADDLCESS} for additional CESS  ");
    const QString help = QStringLiteral(
        "Use this to Add Items to the Bill. Enter the code,Name, Type (N means numeric /C means character) "
        "If type "
        "is numeric then type C in DRCR field if you want to add this head amount to bill Amount. Type D in "
        "drcr "
        "if the Amount in this should be less from bill amount. Also for setting the Saletax amount in "
        "Sale/Purchase create the code like STAXSA,STAXPU. For excise create the code like EXAMTSA,EXAMTPU ");
    const MasterDef d = billSetMasterDef();
    EXPECT_EQ(d.hlp, help + QStringLiteral("\r\n") + tip);
    ASSERT_TRUE(open(d));
    EXPECT_EQ(m_form->control("Formula")->toolTip(), tip);
    EXPECT_TRUE(m_form->helpText().endsWith(QStringLiteral("\r\n") + help + QStringLiteral("\r\n") + tip));
}

TEST_P(MasterScreen, ReportColumnsTakeTheirLengthAndKindFromTheRecordset)
{
    const Recordset rs = openRecordset(QStringLiteral("select code, name, opbal from item where 1=2"));
    TxPropsList cols;
    addTxProp(cols, rs, QStringLiteral("Item Code"), QStringLiteral("code"));
    addTxProp(cols, rs, QStringLiteral("Balance"), QStringLiteral("OPBAL"));
    ASSERT_EQ(cols.size(), 2);
    EXPECT_EQ(cols[0].caption, QStringLiteral("Item Code"));
    EXPECT_EQ(cols[0].csource, QStringLiteral("code"));
    EXPECT_EQ(cols[0].lenc, rs.field(0).size);
    EXPECT_GT(cols[0].lenc, 0);
    EXPECT_TRUE(isNumType(cols[1].kind));
    EXPECT_THROW(addTxProp(cols, rs, QStringLiteral("x"), QStringLiteral("nosuch")), AppError);
}

// The report designer's commands, their tips and refusals, the print widths and the frame keys.
TEST_P(MasterScreen, TheReportDesignerChoosesOrdersAndSizesTheFields)
{
    conn().execute(QStringLiteral("insert into GenericMast (code, name, Ish1) values ('G1', 'Alpha', 0)"));
    MasterDef def = genericMasterDef();
    def.deforder = QStringLiteral("NAME"); // the caption is "Name": no exact match, nothing preselected
    MasterModel model(def, conn());
    MasterReportDesigner d(def, model.selectQuery(), conn());
    test::showActive(&d);
    const std::tuple<QPushButton *, const char *, const char *> buttons[] = {
        {d.selectall, ">>", "This option will allow you to select all the Fields for Report Generation"},
        {d.removeall, "<<", "This option will allow you to unselect all the Selected Fields"},
        {d.upkey, "UP",
         "This option will allow you to Navigate the the selected row in upword direction, For Selecting the "
         "Field "
         "to Navigate, make a Single Click"},
        {d.downkey, "DOWN",
         "This option will allow you to Navigate the the selected row in downword direction, For Selecting "
         "the "
         "Field to Navigate, make a Single Click"},
        {d.orderclause, "Ordering On",
         "This option will allow you to order your Report on the selected Field"},
        {d.groupclause, "Grouping On",
         "This option will allow you to group your Report on the selected Field"},
        {d.rangeclause, "Select Range",
         "This option will allow you to specify criteria for the items to be printed on the Report"}};
    for (const auto &[b, caption, tip] : buttons) {
        EXPECT_EQ(b->text(), QString::fromUtf8(caption));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(tip)) << caption;
    }
    bool captionShown = false;
    for (QLabel *l : d.findChildren<QLabel *>())
        captionShown |= l->text() == QLatin1String("Selected Fields for Printing");
    EXPECT_TRUE(captionShown);
    EXPECT_TRUE(d.orderBox()->currentData().toString().isEmpty());

    const int fields = int(def.fldcoll.size());
    ASSERT_EQ(d.fgmain->rows(), fields + 2) << "header, the fields, one blank row";
    d.selectField(d.fieldRow(QStringLiteral("CODE")));
    prompt.expectMessage(QStringLiteral("This Particular Field Has Already Been Selected"));
    d.selectField(d.fieldRow(QStringLiteral("CODE")));
    EXPECT_EQ(d.selectedFields(), QStringList{QStringLiteral("CODE")});

    d.selectAllFields();
    ASSERT_EQ(d.fgmaintr->rows(), fields + 2);
    EXPECT_TRUE(d.fgmaintr->textMatrix(fields + 1, 0).trimmed().isEmpty()) << "the last row stays blank";
    d.fgmaintr->setCurrent(1, 1);
    prompt.expectMessage(QStringLiteral("First Row : Can't Move UP Further"));
    d.moveUp();
    d.fgmaintr->setCurrent(fields, 1);
    prompt.expectMessage(QStringLiteral("Last Row : Can't Move Down Further"));
    d.moveDown();
    d.fgmaintr->setCurrent(1, 1);
    d.moveDown();
    EXPECT_EQ(d.selectedFields().at(1), def.fldcoll.first().fieldName) << "the first field moved one down";
    EXPECT_EQ(d.fgmaintr->row(), 2);

    // A print width of 0 leaves its field out of the report and its preview.
    const int nameRow = [&] {
        for (int r = 1; r < d.fgmaintr->rows(); ++r)
            if (d.fgmaintr->textMatrix(r, 0) == QLatin1String("NAME")) return r;
        return -1;
    }();
    ASSERT_GT(nameRow, 0);
    d.fgmaintr->setTextMatrix(nameRow, 2, QStringLiteral("0"));
    EXPECT_FALSE(d.request().printFields.contains(QStringLiteral("NAME")));
    EXPECT_TRUE(d.request().printFields.contains(QStringLiteral("CODE")));
    d.runReport();
    EXPECT_EQ(d.preview()->cols(), int(d.request().printFields.size()));
    EXPECT_EQ(d.preview()->rows(), 2);

    // F4, F5 and F6 show and hide their frames, wherever the keyboard is.
    d.fgmain->setFocus();
    for (const auto &[key, frame] :
         {std::pair{Qt::Key_F4, d.orderFrame}, {Qt::Key_F5, d.groupFrame}, {Qt::Key_F6, d.rangeFrame}}) {
        EXPECT_FALSE(frame->isVisible());
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_TRUE(frame->isVisible()) << frame->title().toStdString();
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(frame->isVisible());
    }
    d.removeAllFields();
    EXPECT_TRUE(d.selectedFields().isEmpty());
    EXPECT_EQ(d.fgmaintr->rows(), 2);
}

TEST(ReportDesigner, PrintWidthsFollowTheFieldLength)
{
    for (const auto &[lenc, width] :
         {std::pair{0, 10}, {1, 5}, {4, 5}, {5, 5}, {12, 12}, {20, 20}, {21, 20}, {250, 20}})
        EXPECT_EQ(designerPrintWidth(lenc), width) << lenc;
}

DRAV_DB_TEST_KINDS(MasterScreen);

// The status line of any form that has one, found by name when called.
TEST(StatusText, SetsTheFormsStatusLabelOrRefuses)
{
    QWidget form;
    form.setObjectName(QStringLiteral("vouchr"));
    auto *label = new QLabel(&form);
    label->setObjectName(QStringLiteral("StatusLabel"));
    setStatusText(&form, QStringLiteral("Saving voucher..."));
    EXPECT_EQ(label->text(), QStringLiteral("Saving voucher..."));
    QWidget bare;
    EXPECT_THROW(setStatusText(&bare, QStringLiteral("x")), AppError);
    EXPECT_THROW(setStatusText(nullptr, QStringLiteral("x")), AppError);
}
