#pragma once

#include "ui/richtext/RichTextForm.h"

#include <QString>
#include <QStringList>

namespace drav {

// What a caller may hand the editor besides the text; no caller in the program uses them yet.
struct RichTextExtras {
    QStringList details;  // detail texts 1-12 (RTF)
    QStringList captions; // their captions 1-12
    QString testCode;
    std::optional<QList<RtfCaption>> canned; // further details, or none
};

// Opens the rich-text editor modally on the text (RTF or plain) with the caption as its title. After OK
// the edited RTF comes back with its underlined runs grouped (rtfUnderline), or an empty text when only
// blanks were left; after Exit or Esc the text comes back exactly as it was handed in.
QString editRichText(const QString &text, const QString &caption, bool showDetails = false,
                     const RichTextExtras &extras = {});
// The same editor under the name the laboratory-report and master forms call it by.
inline QString printLabReport(const QString &text, const QString &caption, bool showDetails = false,
                              const RichTextExtras &extras = {})
{
    return editRichText(text, caption, showDetails, extras);
}

} // namespace drav
