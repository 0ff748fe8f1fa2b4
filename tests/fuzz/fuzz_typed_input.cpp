// What staff type into the date, month and amount boxes, and the date texts read back from the database.
#include "core/Utility.h"
#include "ui/controls/DateBox.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
drav::DateBox *g_dateBox = nullptr;
drav::MonthBox *g_monthBox = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
    g_dateBox = new drav::DateBox;
    g_monthBox = new drav::MonthBox;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto d = g_dateBox->parse(text)) g_dateBox->format(*d);
    if (const auto m = g_monthBox->parse(text)) g_monthBox->format(*m);
    drav::parseAmount(text);
    drav::parseDateTime(text);
    drav::toNumber(text);
    drav::toDateTime(text);
    return 0;
}
