#pragma once

#include <QString>

// Texts made of numbers and of parts, as the program writes them for people and for its own parser.
namespace drav {

// A number as plain decimal text: up to 15 significant digits, never an exponent (1e+15 is
// "1000000000000000", 1e-05 is "0.00001"), so that the program's own number parser reads it back.
QString plainDecimalText(double value);
// A message built of a lead and a detail, each ending its sentence: "… in VEZERE.txt. No database file is
// named." A part that already ends in a stop keeps it.
QString joinSentences(const QString &lead, const QString &detail);

} // namespace drav
