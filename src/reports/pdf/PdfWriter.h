#pragma once

#include "reports/pdf/PdfEmbeddedFont.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QSaveFile;

namespace drav {

// Writes one PDF 1.3 document in a single forward pass: objects in the order the calls make them, stream
// lengths as objects of their own after each stream, the page tree and the shared resources (objects 3 and
// 4) last, then the cross-reference table and the trailer. Coordinates are PDF's default user space in the
// unit of ScaleMode. Text is drawn with TrueType faces embedded as subsets of the glyphs used, each with the
// map from its codes back to the characters, so every character of the data shows and the text can be
// searched and copied; only where no face is installed does a font fall back to Windows-1252 in a font
// the reader supplies. Fonts are written at the end, only those drawn with. The file appears, mode 0600,
// only when closeFile succeeds.
// Calls out of order (a font loaded inside a page, drawing with no page open) raise AppError and write
// nothing.
// The unit of every coordinate and length given to the writer.
enum class PdfUnit { Points = 0, Inches = 1, Millimetres = 2, Centimetres = 3 };
// The paper; Custom is what setting a width or height makes. Other codes keep the size set before.
enum class PdfPaper { A4 = 0, A3 = 1, Letter = 2, Folio = 3, Custom = 255 };
// Landscape pages are shown turned by 90 degrees; anything else is portrait.
enum class PdfOrientation { Portrait = 0, Landscape = 1 };

class PdfWriter {
public:
    using Clock = std::function<QDateTime()>;
    // The clock gives the creation date and the generated file name; the local clock by default.
    explicit PdfWriter(Clock clock = {});
    ~PdfWriter(); // an unfinished document is discarded
    PdfWriter(const PdfWriter &) = delete;
    PdfWriter &operator=(const PdfWriter &) = delete;

    // Properties: set ScaleMode first, then paper, orientation, margin, ASCII85 and title, then initFile.
    void setEncodeAscii85(bool on) { m_useAscii85 = on; }
    void setMargin(float value);
    void setPaperWidth(float value);
    void setPaperHeight(float value);
    int pages() const { return m_pageCount; }
    void setScaleMode(PdfUnit unit) { m_unitMode = int(unit); }
    void setPaperSize(PdfPaper paper); // Folio is 612 x 864 points
    void setOrientation(PdfOrientation orientation) { m_orientationCode = int(orientation); }
    void setTitle(const QString &title) { m_docTitle = title; }

    // Document. An empty name becomes "~Report<seconds since midnight>.pdf" in the application folder.
    // Returns the name of the file being written.
    QString initFile(const QString &fileName = {});
    void closeFile();
    int beginPage();
    void endPage();

    // Text and fonts. Sizes are points; align 0 left, 1 right (x is the right end), 2 centred.
    void setWordSpacing(float w);
    void setCharSpacing(float w);
    void setTextHorizontalScaling(float w);
    void setTextRenderingMode(float w);
    void drawText(float x, float y, const QString &strTemp, const QString &fontname, float fontsize,
                  int align = 0, float rotate = 0);
    // A font by resource name, drawn with the installed faces of the family and style (0 plain, 1 bold,
    // 2 italic, 3 bold italic). A name loaded again keeps its first font. loadFontStandard names one of the
    // reader's standard fonts for the case that no face is installed.
    void loadFontStandard(const QString &name, const QString &baseFont, int options);
    void loadFont(const QString &name, const QString &baseFont, int options);
    // Width of a text in a loaded font (name found ignoring case), in user units; 0 for a name not loaded
    // and for a standard font without an installed face.
    float textWidth(const QString &phrase, const QString &fontname, float fontsize) const;

    // Graphics. Colours: 0 to -255 grey (0 black), else red + 256 green + 65536 blue. Paint options: bits
    // 1 stroke, 2 close, 4 fill.
    void setColorStroke(qint32 rgb);
    void setColorFill(qint32 rgb);
    void setDash(float dashOn, float dashOff);
    void setLineWidth(float w);
    void setLineCap(int w);
    void setLineJoin(int w);
    void setMiterLimit(float w);
    void moveTo(float x, float y);
    void lineTo(float x, float y, int options = 0);
    void curve(float x1, float y1, float x2, float y2, float x3, float y3, int options = 0);
    void rectangle(float x, float y, float xdim, float ydim, int options = 0, float ray = 0);
    void drawCircle(float x, float y, float ray, int options = 0);
    void arc(float x, float y, float ray, float startAngle, float endAngle, float ratio, bool pie,
             float rotate, int quality, int options);

    // Images, loaded while no page is open and drawn by name. (destX, destY) is the upper-left corner.
    bool loadImageFromBmpFile(const QString &name, const QString &fileName, int colorSpace);
    void loadImageFromArray(const QString &name, const QByteArray &imgBuf, const QByteArray &imgColor,
                            int imgWidth, int imgHeight, int imgBPP, int colorSpace);
    void drawImage(const QString &name, float destX, float destY, float imgWidth, float imgHeight);

    // Form objects: drawn by themselves when a page begins by the option bits (2 even pages, 4 odd pages,
    // 8 with 4 not page 1, 1+2+4 every page), or placed by drawObject.
    void startObject(const QString &name, int options);
    void endObject();
    void drawObject(const QString &name);

private:
    enum class State { Created, Open, InPage, InForm, Closed };
    struct FormObject {
        QByteArray objName;
        int drawOptions;
    };

    void requireState(State wanted, const char *what) const;
    void requireStream() const;
    void reserveObjects(int count) const;
    int startPdfObj(int n = 0);
    void endPdfObj() { writePdfLine("endobj"); }
    void writePdfLine(const QByteArray &text);
    void writeContent(const QByteArray &text)
    {
        requireStream();
        writePdfLine(text);
    }
    void flush();
    void endStream();
    QByteArray pt(float value) const; // a user-unit coordinate converted and formatted
    QByteArray infoDictionary() const;
    QByteArray resourcesDictionary() const;
    QByteArray pageTree() const;
    QByteArray cropBox() const;
    void writeXrefAndTrailer();
    void addPaintOp(int options);
    void setColor(qint32 rgb, const char *greyOp, const char *rgbOp);
    void drawPageObjects();
    void addFont(const QString &name, const QString &baseFont, int options, bool standard);
    pdf::PdfFontResource *fontNamed(const QString &name);
    const pdf::PdfFontResource *fontNamed(const QString &name) const;
    void drawRuns(pdf::PdfFontResource &font, const QString &text, float fontsize);
    void writeFonts();
    void writeEmbeddedFace(const pdf::PdfFontResource &font, std::size_t k);
    void writeReaderFont(const pdf::PdfFontResource &font);
    QByteArray imageStreamData(const QByteArray &bytes) const;

    Clock m_clock;
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_buf; // written bytes not yet handed to the file
    qint64 m_pos = 0; // bytes written so far: every position in the file
    State m_state = State::Created;
    QString m_outFileName;
    QString m_docTitle = QStringLiteral("Report");
    int m_paperSizeCode = 0;
    float m_pageWidthPt = 595.2f;
    float m_pageHeightPt = 842;
    int m_unitMode = 0;
    int m_orientationCode = 0;
    qint32 m_pageCount = 0;
    float m_marginPt = 0;
    bool m_useAscii85 = false;
    QByteArray m_pageKids;
    QByteArray m_fontResources;
    QHash<QString, int> m_fontIndex; // lower-case resource name -> index in m_fonts, first load wins
    std::vector<pdf::PdfFontResource> m_fonts;
    QByteArray m_imageResources;
    QByteArray m_formResources;
    std::vector<FormObject> m_formObjects;
    float m_charSpacing = 0;
    float m_wordSpacing = 0;
    float m_horizScaling = 100;
    qint32 m_lastObjNo = 0;
    qint64 m_streamStart = 0;
    std::vector<qint64> m_xrefOffsets; // position of object n at index n - 1; -1 while not started
};

} // namespace drav
