#include "UiTest.h"
#include "core/AppError.h"
#include "support/DbTest.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QPushButton>
#include <QTest>

namespace drav::test {

namespace {

struct ReportFormStub : PrintTarget {
    void PrintReport(QList<int> &options) override
    {
        kinds << options.value(0);
        if (fail) throw AppError(ErrGeneral, QStringLiteral("No rows to print"));
    }
    QList<int> kinds;
    bool fail = false;
};

class PrintFrame : public HomeTest {};

TEST_F(PrintFrame, EachOutputCallsPrintReportWithItsKind)
{
    ReportFormStub form;
    VunPrintFrame frame;
    frame.setForm(&form);
    int closes = 0;
    QObject::connect(&frame, &VunPrintFrame::Event9, [&] { ++closes; });
    const struct {
        const char *button;
        int kind;
    } buttons[] = {{"cmdPrint", OutPreviewPrint}, {"cmdText", OutTextPrinter},
                   {"cmdPreview", OutPreview},    {"cmdTextPreview", OutTextPreview},
                   {"cmdHtml", OutHtml},          {"cmdGrid", OutReportGrid},
                   {"cmdTextBox", OutTextBoxes}};
    for (const auto &b : buttons) {
        auto *button = frame.findChild<QPushButton *>(QLatin1String(b.button));
        ASSERT_TRUE(button) << b.button;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(form.kinds.value(form.kinds.size() - 1), b.kind) << b.button;
    }
    EXPECT_EQ(closes, 0); // any number of prints before the form closes

    form.fail = true;
    prompt.expectMessage(QStringLiteral("No rows to print"));
    frame.print(OutPreview);

    QTest::mouseClick(frame.findChild<QPushButton *>(QStringLiteral("cmdExit")), Qt::LeftButton);
    EXPECT_EQ(closes, 1);
}

} // namespace

} // namespace drav::test
