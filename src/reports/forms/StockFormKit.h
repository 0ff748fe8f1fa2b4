#pragma once

// The stock report windows' shared pieces: numbers as they show them, and the print-width frames of all
// report windows.

#include "core/format/NumberFormat.h"
#include "reports/stock/StockReports.h"
#include "ui/controls/WidthFrame.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace drav {

// A quantity or amount with its decimals, a zero shown.
inline QString shownNumber(double value, int decimals)
{
    AmountFormat f;
    f.showZero = true;
    f.decimals = decimals;
    return fmtAmount(value, f);
}

// The hidden frame "Letter" (Frame4) that F8 shows: "Report Format" or "Letter Format" in `list` (Combo3).
inline QGroupBox *makeLetterFrame(QWidget *form, QComboBox *&list)
{
    auto *frame = new QGroupBox(QStringLiteral("Letter"), form);
    frame->setObjectName(QStringLiteral("Frame4"));
    auto *row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("Select letter type"), frame));
    list = new QComboBox(frame);
    list->setObjectName(QStringLiteral("Combo3"));
    list->addItems({QStringLiteral("Report Format"), QStringLiteral("Letter Format")});
    row->addWidget(list);
    row->addStretch();
    frame->hide();
    return frame;
}

} // namespace drav
