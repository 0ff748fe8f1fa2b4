#pragma once

#include "reports/pdf/PdfFontMetrics.h"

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
// unit of ScaleMode; text is Windows-1252. The file appears, mode 0600, only when ClosePDFFile succeeds.
// Calls out of order (a font loaded inside a page, drawing with no page open) raise AppError and write
// nothing.
class clsPDFCreator {
public:
    using Clock = std::function<QDateTime()>;
    // The clock gives the creation date and the generated file name; the local clock by default.
    explicit clsPDFCreator(Clock clock = {});
    ~clsPDFCreator(); // an unfinished document is discarded
    clsPDFCreator(const clsPDFCreator &) = delete;
    clsPDFCreator &operator=(const clsPDFCreator &) = delete;

    // Properties: set ScaleMode first, then paper, orientation, margin, ASCII85 and title, then InitPDFFile.
    void setEncodeASCII85(bool on) { m_useAscii85 = on; }
    void setMargin(float value);
    void setPaperWidth(float value);
    void setPaperHeight(float value);
    int Pages() const { return m_pageCount; }
    void setScaleMode(int unitMode) { m_unitMode = unitMode; } // 0 points, 1 in, 2 mm, 3 cm
    void setPaperSize(int code); // 0 A4, 1 A3, 2 letter, 3 612 x 864, 255 custom
    void setOrientation(int code) { m_orientationCode = code; } // 1: pages shown turned by 90 degrees
    void setTitle(const QString &title) { m_docTitle = title; }

    // Document. An empty name becomes "~Report<seconds since midnight>.pdf" in the application folder and
    // is handed back.
    void InitPDFFile(QString &strFileName);
    void ClosePDFFile();
    int BeginPage();
    void EndPage();

    // Text and fonts. Sizes are points; align 0 left, 1 right (x is the right end), 2 centred.
    void SetWordSpacing(float w);
    void SetCharSpacing(float w);
    void SetTextHorizontalScaling(float w);
    void SetTextRenderingMode(float w);
    void DrawText(float x, float y, const QString &strTemp, const QString &fontname, float fontsize,
                  int align = 0, float rotate = 0);
    void LoadFontStandard(const QString &name, const QString &baseFont, int options);
    void LoadFont(const QString &name, const QString &baseFont, int options);
    // Width of a text in a font loaded by LoadFont (name found ignoring case), in user units; 0 otherwise.
    float Length(const QString &phrase, const QString &fontname, float fontsize) const;

    // Graphics. Colours: 0 to -255 grey (0 black), else red + 256 green + 65536 blue. Paint options: bits
    // 1 stroke, 2 close, 4 fill.
    void SetColorStroke(qint32 rgb);
    void SetColorFill(qint32 rgb);
    void SetDash(float dashOn, float dashOff);
    void SetLineWidth(float w);
    void SetLineCap(int w);
    void SetLineJoin(int w);
    void SetMiterLimit(float w);
    void MoveTo(float x, float y);
    void LineTo(float x, float y, int options = 0);
    void Curve(float x1, float y1, float x2, float y2, float x3, float y3, int options = 0);
    void Rectangle(float x, float y, float xdim, float ydim, int options = 0, float ray = 0);
    void DrawCircle(float x, float y, float ray, int options = 0);
    void Arc(float x, float y, float ray, float startAngle, float endAngle, float ratio, bool pie,
             float rotate, int quality, int options);

    // Images, loaded while no page is open and drawn by name. (destX, destY) is the upper-left corner.
    bool LoadImgFromBMPFile(const QString &name, const QString &fileName, int colorSpace);
    void LoadImgFromArray(const QString &name, const QByteArray &imgBuf, const QByteArray &imgColor,
                          int imgWidth, int imgHeight, int imgBPP, int colorSpace);
    void DrawImg(const QString &name, float destX, float destY, float imgWidth, float imgHeight);

    // Form objects: drawn by themselves when a page begins by the option bits (2 even pages, 4 odd pages,
    // 8 with 4 not page 1, 1+2+4 every page), or placed by DrawObject.
    void StartObject(const QString &name, int options);
    void EndObject();
    void DrawObject(const QString &name);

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
    QHash<QString, int> m_fontIndex; // lower-case resource name -> index in m_fontMetrics, first load wins
    std::vector<pdf::PdfFontMetrics> m_fontMetrics;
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
