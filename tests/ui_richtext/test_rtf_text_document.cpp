#include "FixtureFiles.h"
#include "QtPrinters.h"
#include "core/rtf/RtfReader.h"
#include "core/rtf/RtfWriter.h"
#include "ui/richtext/RtfTextDocument.h"

#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace drav;

// What the editor shows of a stored text is what it stores again: nothing is lost or added on the way
// through the editor's document.
TEST(RtfTextDocument, StoredTextsPassThroughTheEditorUnchanged)
{
    const QString texts[] = {
        fixture("label_text.rtf"), fixture("stored_comment_bold.rtf"),
        QStringLiteral(
            "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f1\\fs17 odd size\\line next\\tab tab\\par"
            "\\pard\\li720\\fi-360\\qj\\strike indented\\strike0\\par\\par}"),
        QStringLiteral("plain\n\ntext")};
    for (const QString &text : texts) {
        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
        setDocumentRtf(doc, text);
        EXPECT_EQ(modelOfDocument(doc), readRtf(text)) << text.toStdString();
        EXPECT_EQ(documentRtf(doc), writeRtf(readRtf(text)));
    }
}
