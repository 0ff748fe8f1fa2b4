#include "ui/richtext/EditRichText.h"

#include "core/Prompt.h"
#include "core/rtf/RtfUnderline.h"

#include <QApplication>
#include <QPushButton>

namespace drav {

QString editRichText(const QString &text, const QString &caption, bool showDetails,
                     const RichTextExtras &extras)
{
    RichTextForm form(QApplication::activeWindow());
    form.txtrtf = text;
    for (int i = 0; i < 12; ++i) {
        form.det[i] = extras.details.value(i);
        form.detcap[i] = extras.captions.value(i);
    }
    form.testCode = extras.testCode;
    form.colldetcap = extras.canned;
    form.setCaption(caption);
    if (showDetails) form.detailsFrame()->setVisible(form.detcapvisible);
    if (!extras.testCode.trimmed().isEmpty()) {
        form.testLibraryFrame()->setVisible(showDetails);
        form.updateTestLibraryButton()->setVisible(showDetails);
    }
    for (int i = 0; i < 3; ++i) {
        const QString c = extras.captions.value(i);
        if (!c.trimmed().isEmpty()) form.numberButton(i)->setText(c);
    }
    // Leaving without OK changed nothing: the text goes back untouched, so it does not gain a pair of
    // braces around its underlined runs each time.
    if (showModal(&form) != QDialog::Accepted) return text;
    return rtfUnderline(form.txtrtf);
}

} // namespace drav
