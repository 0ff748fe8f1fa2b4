// Layout templates, which can arrive in an imported settings file: evaluated with no row and no database.
#include "core/AppError.h"
#include "core/formula/DynFunc.h"
#include "core/formula/Formula.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    drav::DynFunc functions;
    try {
        drav::calcFormula(text, nullptr, functions);
    } catch (const drav::AppError &) {
        // A refusal with a message is a fine answer to a bad template.
    }
    return 0;
}
