/*
 * Checks the list of ready-made detail texts offered for a lab test, and the form in which a
 * comment and a note are written. labDetailRows builds the list from up to ten numbered details,
 * captions in testlib and optional further details. The form takes its data through public members
 * set before show(), and copies a chosen detail into the comment box. F8 writes the texts back to
 * those members and to the field behind ldcnt, while Esc closes the form and leaves them as they
 * were.
 */
#include "IndentsFixture.h"

#include "core/db/TableBuilder.h"
#include "hospital/forms/LabCommentsForm.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;

namespace {

// Adds the lab tables to the indent fixture, with one library row for the code CBC.
class LabComments : public IndentTest {
protected:
    void SetUp() override
    {
        IndentTest::SetUp();
        registerLabTables();
        // The table can be looked up only after registerLabTables, and the pointer is used without
        // a check.
        ensureTable(conn(), *SchemaRegistry::instance().table(QStringLiteral("testlib")));
        // Detail 3 gets a real caption and detail 7 a blank one, which must fall back to its
        // number.
        conn().execute(
            QStringLiteral("INSERT INTO testlib (code, name3, name7) VALUES ('CBC', 'Platelets', ' ')"));
    }
    static QStringList captions(const QList<LabDetailRow> &rows)
    {
        QStringList out;
        for (const LabDetailRow &r : rows)
            out << r.caption;
        return out;
    }
};

TEST_P(LabComments, DetailListsFromTheTestLibraryOrTheFurtherDetails)
{
    // Not an empty string, yet it holds only formatting and a paragraph mark, so it must count as
    // no text.
    const QString emptyRtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 \\par }");
    struct Case {
        const char *name;
        const char *testCode;
        std::array<QString, 10> details;
        std::optional<QList<CaptionedDetail>> further;
        QStringList expected;
        bool detcapVisible;
    };
    // The array counts from 0 and the details from 1: index 2 is detail 3, index 6 is detail 7 and
    // index 9 is detail 10.
    std::array<QString, 10> threeAndSeven{};
    threeAndSeven[2] = QStringLiteral("low");
    threeAndSeven[6] = QStringLiteral("seen");
    std::array<QString, 10> sevenAndTen = threeAndSeven;
    sevenAndTen[2].clear();
    sevenAndTen[9] = QStringLiteral("ten");
    std::array<QString, 10> formattingOnly{};
    formattingOnly[0] = emptyRtf;
    const QList<CaptionedDetail> oneUncaptioned{{QStringLiteral("extra"), QString()}};
    // The blank row is not always last: further details follow it in "3", "7", "", "Smear", but
    // with detail ten filled it closes the list. A further detail without a caption is listed as
    // 12, one with blank text is left out, and captions are trimmed. The code cbc finds the row
    // CBC, so case does not matter, and a library row shuts out the further details.
    const QList<Case> cases{
        {"no library row", "XX", threeAndSeven, {}, {"3", "7", ""}, true},
        {"library captions, further details ignored",
         "cbc",
         threeAndSeven,
         oneUncaptioned,
         {"Platelets", "7", ""},
         true},
        {"further details only", "XX", {}, oneUncaptioned, {"", "12"}, false},
        {"further details after the numbered",
         "XX",
         threeAndSeven,
         QList<CaptionedDetail>{{QStringLiteral("x"), QStringLiteral(" Smear ")}, {QStringLiteral(" "), {}}},
         {"3", "7", "", "Smear"},
         true},
        {"detail ten keeps its row", "XX", sevenAndTen, oneUncaptioned, {"7", "10", "12", ""}, true},
        {"rich text without characters is not listed", "XX", formattingOnly, {}, {""}, false},
    };
    for (const Case &c : cases) {
        const QList<LabDetailRow> rows =
            labDetailRows(QString::fromLatin1(c.testCode), c.details, c.further, &conn());
        EXPECT_EQ(captions(rows), c.expected) << c.name;
        // Looks at the ten numbered details alone, so it is false when there are only further
        // details or only formatting.
        EXPECT_EQ(hasNumberedDetails(c.details), c.detcapVisible) << c.name;
    }
    EXPECT_EQ(labDetailRows(QStringLiteral("XX"), threeAndSeven, {}, &conn()).at(1).text,
              QStringLiteral("seen"));
}

TEST_P(LabComments, OkStoresTheCommentAndTheNoteUnlessTheNoteIsMandatoryAndBlank)
{
    struct Case {
        const char *name;
        const char *setting; // syconsnote; empty: not stored
        const char *note;
        const char *comment;
        bool stored;
        const char *txtrtf;
    };
    // A note of blanks counts as missing when it is mandatory. A comment keeps its outer blanks,
    // as in "  fine  ", but one made only of blanks is stored as an empty text.
    const Case cases[] = {
        {"note mandatory and blank", "Y", "  ", "  fine  ", false, "old"},
        {"note mandatory and given", "Y", "normal", "  fine  ", true, "  fine  "},
        {"note not mandatory", "", "", "fine", true, "fine"},
        {"a blank comment is stored empty", "N", "", "   ", true, ""},
    };
    for (const Case &c : cases) {
        setTun(QStringLiteral("syconsnote"), QString::fromLatin1(c.setting));
        LabTestField field;
        field.remarkswithTEST = QStringLiteral("before");
        LabCommentsForm form;
        form.txtrtf = QStringLiteral("old");
        form.showTestRemarks = true;
        // The form writes the note through this pointer, so the field is declared before the form
        // and outlives it.
        form.ldcnt = &field;
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_EQ(form.remarksBox()->toPlainText(), QStringLiteral("before")) << c.name;
        form.remarksBox()->setPlainText(QString::fromLatin1(c.note));
        form.commentBox()->setPlainText(QString::fromLatin1(c.comment));
        form.commentBox()->setFocus();
        // The answer must be waiting before F8 is pressed, because the message comes up during the
        // key press.
        if (!c.stored) prompt.expectMessage(QStringLiteral("Consultant Note Is Mandatory"));
        QTest::keyClick(form.commentBox(), Qt::Key_F8);
        EXPECT_EQ(form.stored, c.stored) << c.name;
        EXPECT_EQ(form.isVisible(), !c.stored) << c.name;
        EXPECT_EQ(form.txtrtf, QString::fromLatin1(c.txtrtf)) << c.name;
        // A refusal leaves the old note, and the comment above, untouched. When the note is not
        // mandatory, an empty one does replace "before".
        EXPECT_EQ(field.remarkswithTEST, c.stored ? QString::fromLatin1(c.note) : QStringLiteral("before"))
            << c.name;
    }
}

TEST_P(LabComments, DetailsShowAndCopyExceptOnTheLastRowAndEscStoresNothing)
{
    LabCommentsForm form;
    form.txtrtf = QStringLiteral("keep");
    form.details[2] = QStringLiteral("low count");
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_TRUE(form.detcapvisible);
    Grid *grid = form.detailGrid();
    // One filled detail gives two rows: the detail itself, current when the form opens, and the
    // blank row.
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(form.detailBox()->toPlainText(), QStringLiteral("low count"));
    grid->setCurrent(1, 0); // the last row shows and copies nothing
    EXPECT_TRUE(form.detailBox()->toPlainText().isEmpty());
    form.copyDetail();
    EXPECT_EQ(form.commentBox()->toPlainText(), QStringLiteral("keep"));
    grid->setCurrent(0, 0);
    auto *copyButton = form.findChild<QPushButton *>(QStringLiteral("cmddetailcopy"));
    copyButton->setFocus();
    QTest::keyClick(copyButton, Qt::Key_Space);
    // Copying replaces the comment: "keep" is gone and not added to.
    EXPECT_EQ(form.commentBox()->toPlainText(), QStringLiteral("low count"));
    QTest::keyClick(form.commentBox(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.stored);
    // The box already showed "low count", but txtrtf changes only when the form stores, so Esc
    // leaves the old text.
    EXPECT_EQ(form.txtrtf, QStringLiteral("keep"));
}

} // namespace

DRAV_DB_TEST_KINDS(LabComments);
