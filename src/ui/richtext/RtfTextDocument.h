#pragma once

#include "core/rtf/RtfModel.h"

#include <QString>

class QFont;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace drav {

// The editor's document as stored RTF and back, through the model of core/rtf. Formats left unset in the
// document (text typed into an empty box) take the document's default font and size.
RtfDocument modelOfDocument(const QTextDocument &doc);
void setDocumentModel(QTextDocument &doc, const RtfDocument &model);

QString documentRtf(const QTextDocument &doc);
// Replaces the document's content with the stored value (RTF or plain text).
void setDocumentRtf(QTextDocument &doc, const QString &rtf);
// The selection as RTF, and RTF inserted at the cursor in place of its selection, keeping its formats.
QString selectionRtf(const QTextCursor &cursor);
void insertRtf(QTextCursor &cursor, const QString &rtf);

// The character format that applies a font chosen in the font dialog to a selection.
QTextCharFormat charFormatOfFont(const QFont &font);

} // namespace drav
