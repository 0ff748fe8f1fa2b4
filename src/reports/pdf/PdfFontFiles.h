#pragma once

#include "reports/pdf/TrueTypeFace.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace drav::pdf {

// The faces a PDF font of the writer is drawn with, in order: the face metric-compatible with the family
// (Liberation Sans for Arial, Liberation Serif for Times New Roman, Liberation Mono for Courier New), then
// a DejaVu face of the same kind for the characters it lacks (the rupee sign among them). Empty when none is
// installed, or for a family no installed face matches (Symbol).
std::vector<std::shared_ptr<const TrueTypeFace>> facesForFamily(const QString &family, int style);

// The folders searched for the faces, the system's font folders by default (never the application folder).
// Returns the folders in force before.
QStringList setPdfFontFolders(const QStringList &folders);
QStringList pdfFontFolders();

} // namespace drav::pdf
