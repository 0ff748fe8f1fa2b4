#pragma once

#include <QString>

namespace drav {

class PageModel;

// Writes the pages of placed objects (labels, rules, boxes, pictures) as a PDF file, one PDF page per page,
// in Arial; a picture prints when it is an uncompressed Windows bitmap. AppError when the file cannot be
// written; nothing is left behind then.
void writePagesPdf(const PageModel &pages, const QString &fileName);

} // namespace drav
