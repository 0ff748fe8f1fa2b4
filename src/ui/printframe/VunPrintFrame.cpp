#include "ui/printframe/VunPrintFrame.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "ui/Guarded.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace drav {

VunPrintFrame::VunPrintFrame(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("PrintFrame1"));
    auto *layout = new QHBoxLayout(this);
    const struct {
        const char *caption;
        const char *name;
        int kind;
    } outputs[] = {{"Pre&view", "cmdPreview", OutPreview},
                   {"&Print", "cmdPrint", OutPreviewPrint},
                   {"&Text", "cmdText", OutTextPrinter},
                   {"Text Previe&w", "cmdTextPreview", OutTextPreview},
                   {"&HTML", "cmdHtml", OutHtml},
                   {"&Grid", "cmdGrid", OutReportGrid},
                   {"Text &Box Viewer", "cmdTextBox", OutTextBoxes}};
    for (const auto &o : outputs) {
        auto *b = new QPushButton(tr(o.caption), this);
        b->setObjectName(QLatin1String(o.name));
        const int kind = o.kind;
        connect(b, &QPushButton::clicked, this, [this, kind] { print(kind); });
        layout->addWidget(b);
    }
    auto *exit = new QPushButton(tr("E&xit"), this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    connect(exit, &QPushButton::clicked, this, &VunPrintFrame::Event9);
    layout->addWidget(exit);
}

void VunPrintFrame::print(int kind)
{
    if (!m_form) return;
    QList<int> options{kind};
    guarded([&] { m_form->PrintReport(options); });
}

} // namespace drav
