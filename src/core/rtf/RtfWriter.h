#pragma once

#include "core/rtf/RtfModel.h"

namespace drav {

// Writes the model as standard RTF that word processors read: a font table (f0 the default font), a
// colour table when colours are used, and per paragraph \pard with its alignment, bullet and indents,
// then the runs with only the changes of character format written. Characters outside ASCII are written
// as \'hh (Windows-1252) or \uN with a "?" fallback. Every paragraph ends with \par.
QString writeRtf(const RtfDocument &doc);

} // namespace drav
