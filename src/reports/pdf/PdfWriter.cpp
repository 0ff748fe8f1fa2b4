/*
 * Builds the document as numbered objects in one forward pass through a byte buffer. writePdfLine
 * adds to the buffer and advances m_pos, from which stream lengths and object offsets are taken,
 * so bytes that bypass it would make both wrong. m_state keeps the order of calls: initFile opens
 * the document, beginPage and endPage enclose a page's stream, and closeFile writes fonts,
 * resources, page tree and cross-reference table. Paper size, margin and orientation go into the
 * page tree at closing, so they hold for the whole document.
 */
#include "reports/pdf/PdfWriter.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/util/FileWriting.h"
#include "reports/pdf/PdfFormat.h"

#include <QSaveFile>
#include <limits>

namespace drav {

using pdf::CR;
using pdf::escPdfText;
using pdf::fmtPdfNum;
using pdf::pdfInt;

namespace {

constexpr qint32 kMaxCount = std::numeric_limits<qint32>::max();
constexpr qsizetype kFlushSize = 256 * 1024;

} // namespace

PdfWriter::PdfWriter(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

// Defined here because the header only declares QSaveFile, and unique_ptr needs the complete type
// to destroy it.
PdfWriter::~PdfWriter() = default;

// Converted with the unit in force at this call; a later setScaleMode does not convert the stored
// margin again.
void PdfWriter::setMargin(float value)
{
    m_marginPt = pdf::toPoints(value, m_unitMode);
}

void PdfWriter::setPaperWidth(float value)
{
    m_paperSizeCode = 255;
    m_pageWidthPt = pdf::toPoints(value, m_unitMode);
}

void PdfWriter::setPaperHeight(float value)
{
    m_paperSizeCode = 255;
    m_pageHeightPt = pdf::toPoints(value, m_unitMode);
}

void PdfWriter::setPaperSize(PdfPaper paper)
{
    const int code = int(paper);
    // Width and height in points whatever the unit, indexed by the PdfPaper code, so the rows must
    // stay in the order of that enum.
    static const float sizes[4][2] = {{595.2f, 842}, {842, 1190.5f}, {612, 792}, {612, 864}};
    m_paperSizeCode = code;
    if (code >= 0 && code <= 3) {
        m_pageWidthPt = sizes[code][0];
        m_pageHeightPt = sizes[code][1];
    }
}

void PdfWriter::requireState(State wanted, const char *what) const
{
    if (m_state != wanted)
        throw AppError(ErrGeneral, QStringLiteral("The PDF writer cannot %1 now.").arg(QLatin1String(what)));
}

void PdfWriter::requireStream() const
{
    if (m_state != State::InPage && m_state != State::InForm)
        throw AppError(ErrGeneral, QStringLiteral("The PDF writer has no page open to draw on."));
}

void PdfWriter::reserveObjects(int count) const
{
    // Subtracting from the limit instead of adding to m_lastObjNo keeps the test itself from
    // overflowing.
    if (m_lastObjNo > kMaxCount - count)
        throw AppError(ErrGeneral, QStringLiteral("The PDF document has too many objects."));
}

void PdfWriter::writePdfLine(const QByteArray &text)
{
    m_buf += text;
    m_buf += "\r\n";
    // The 2 is the line end added above; m_pos counts bytes from the start of the file, flushed or
    // not.
    m_pos += text.size() + 2;
    if (m_buf.size() >= kFlushSize) flush();
}

void PdfWriter::flush()
{
    if (m_buf.isEmpty()) return;
    // A write the disk took only part of is a full disk: the older file stays, the part is dropped.
    if (m_file->write(m_buf) != m_buf.size()) throw AppError(ErrGeneral, fileDiskFullText(m_outFileName));
    m_buf.truncate(0); // keeps the capacity for the next lines
}

// Begins object n, or the next free number when n is 0, and returns the number used. The offset is
// taken before the "n 0 obj" line because the cross-reference table must point at that line. A
// number above the last one enlarges the offset list, with -1 for those skipped.
int PdfWriter::startPdfObj(int n)
{
    if (n == 0) {
        reserveObjects(1);
        n = m_lastObjNo + 1;
    }
    if (n > m_lastObjNo) {
        m_lastObjNo = n;
        m_xrefOffsets.resize(std::size_t(n), -1);
    }
    m_xrefOffsets[std::size_t(n) - 1] = m_pos;
    writePdfLine(pdfInt(n) + " 0 obj");
    return n;
}

QByteArray PdfWriter::pt(float value) const
{
    return fmtPdfNum(pdf::toPoints(value, m_unitMode), 3);
}

QByteArray PdfWriter::infoDictionary() const
{
    const QByteArray date = m_clock().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    return QByteArray("<<") + CR + "/Title (" + escPdfText(m_docTitle) + ")" + CR + "/Author (" +
           escPdfText(u"Dravolin pharmacy system") + ")" + CR + "/Creator  (" +
           escPdfText(u"Dravolin PDF writer") + ")" + CR + "/Producer (" + escPdfText(u"Dravolin") + ")" +
           CR + "/CreationDate (D:" + date + "+01'00')" + CR + ">>";
}

QString PdfWriter::initFile(const QString &fileName)
{
    QString name = fileName;
    requireState(State::Created, "open a second file");
    if (name.isEmpty()) {
        const float seconds = float(m_clock().time().msecsSinceStartOfDay()) / 1000.0f;
        name = appFolder() + QStringLiteral("/~Report") + QString::fromLatin1(fmtPdfNum(seconds, 2)) +
               QStringLiteral(".pdf");
    }
    PrivateFile opened = openPrivateFile(name);
    if (!opened.file)
        throw AppError(ErrGeneral, QStringLiteral("Cannot create the PDF file %1: %2").arg(name, opened.why));
    m_file = std::move(opened.file);
    m_outFileName = name;
    m_buf.reserve(kFlushSize + 4096);
    // Set only once the file is open, so a failed open leaves the writer in Created and initFile
    // can be called again.
    m_state = State::Open;

    writePdfLine("%PDF-1.3");
    m_lastObjNo = 0;
    // The trailer names object 1 as the information dictionary and object 2 as the catalog, so
    // these two must be the first started.
    startPdfObj(1);
    writePdfLine(infoDictionary());
    endPdfObj();
    startPdfObj(2);
    writePdfLine(QByteArray("<<") + CR + "/Type /Catalog" + CR + "/Pages 3 0 R" + CR +
                 "/PageLayout /OneColumn" + CR + "/PageMode /UseNone" + CR + "/Lang (it) " + CR +
                 "/ViewerPreferences << /HideToolbar false " + "/DisplayDocTitle true " +
                 "/HideWindowUI false >>" + CR + ">>");
    endPdfObj();
    // The page tree and the resources are written last under these reserved numbers.
    m_lastObjNo = 4;
    // startPdfObj does not enlarge the list for 3 and 4, as they are no longer above m_lastObjNo,
    // so their places are made here. The next free number is 5: a page begun right now takes 5 for
    // itself, 6 for its stream and 7 for the stream's length.
    m_xrefOffsets.resize(4, -1);
    return name;
}

int PdfWriter::beginPage()
{
    requireState(State::Open, "begin a page");
    if (m_pageCount == kMaxCount)
        throw AppError(ErrGeneral, QStringLiteral("The PDF document has too many pages."));
    // Checked for the page, its stream and its length together, before the page is counted or
    // anything is written.
    reserveObjects(3);
    ++m_pageCount;
    const int n = startPdfObj(0);
    writePdfLine(QByteArray("<<") + CR + "/Type /Page" + CR + "/Parent 3 0 R" + CR + "/Contents " +
                 pdfInt(n + 1) + " 0 R" + CR + ">>");
    endPdfObj();
    m_pageKids += pdfInt(n) + " 0 R ";
    startPdfObj(n + 1);
    // The length is not known yet, so the stream refers to object n + 2, which endStream writes.
    writePdfLine("<< /Length " + pdfInt(n + 2) + " 0 R >>" + CR + "stream");
    m_streamStart = m_pos;
    m_state = State::InPage;
    // Needs the InPage state, since content can be written only with a stream open.
    drawPageObjects();
    // PDF starts each page with default text settings, so the remembered values go back to the
    // same defaults.
    m_charSpacing = 0;
    m_wordSpacing = 0;
    m_horizScaling = 100;
    return m_pageCount;
}

// Ends the open page or form stream; its length follows as the next object.
void PdfWriter::endStream()
{
    // Measured before "endstream" is written, so it covers the content lines with their line ends.
    // The object started below must get the number beginPage promised, so no other object may be
    // started while the stream is open.
    const qint64 length = m_pos - m_streamStart;
    writePdfLine("endstream");
    endPdfObj();
    startPdfObj(0);
    writePdfLine(pdfInt(length));
    endPdfObj();
    m_state = State::Open;
}

void PdfWriter::endPage()
{
    requireState(State::InPage, "end a page that was not begun");
    endStream();
}

QByteArray PdfWriter::resourcesDictionary() const
{
    QByteArray d = QByteArray("<<") + CR;
    if (!m_fontResources.isEmpty()) d += "/Font <<" + QByteArray(1, CR) + m_fontResources + ">>" + CR;
    d += "/ProcSet [/PDF /Text";
    if (!m_imageResources.isEmpty()) d += " /ImageB /ImageC /ImageI";
    d += QByteArray(" ]") + CR;
    if (!m_imageResources.isEmpty() || !m_formResources.isEmpty())
        d += "/XObject <<" + QByteArray(1, CR) + m_imageResources + CR + m_formResources + ">>" + CR;
    return d + ">>";
}

QByteArray PdfWriter::cropBox() const
{
    // The margin is taken off all four sides: 10 points on a page of 595.2 x 842 gives the corners
    // 10, 10 and 585.2, 832.
    const QByteArray m = fmtPdfNum(m_marginPt, 3);
    return m + " " + m + " " + fmtPdfNum(m_pageWidthPt - m_marginPt, 3) + " " +
           fmtPdfNum(m_pageHeightPt - m_marginPt, 3);
}

// Pages inherit the boxes, rotation and resources from this node, which is why beginPage writes
// none of them. Landscape only adds the rotation; width and height are not swapped.
QByteArray PdfWriter::pageTree() const
{
    return QByteArray("<<") + CR + "/Type /Pages" + CR + "/Count " + pdfInt(m_pageCount) + CR +
           "/MediaBox [0 0 " + fmtPdfNum(m_pageWidthPt, 3) + " " + fmtPdfNum(m_pageHeightPt, 3) + "]" + CR +
           "/CropBox [" + cropBox() + "]" + CR + (m_orientationCode == 1 ? "/Rotate 90" : "") + CR +
           "/Kids [" + m_pageKids + " ]" + CR + "/Resources 4 0 R" + CR + ">>";
}

void PdfWriter::writeXrefAndTrailer()
{
    const qint64 xrefPos = m_pos;
    writePdfLine("xref");
    // The count is one more than the last number because object 0, the head of the free list, has
    // the first entry.
    writePdfLine("0 " + pdfInt(qint64(m_lastObjNo) + 1));
    writePdfLine("0000000000 65535 f");
    for (qint64 offset : m_xrefOffsets) {
        // Every number is started before the file closes; a gap would be listed as free.
        writePdfLine(offset < 0 ? QByteArray("0000000000 65535 f")
                                : QByteArray::number(offset).rightJustified(10, '0') + " 00000 n");
    }
    writePdfLine(QByteArray("trailer") + CR + "<<" + CR + "/Size " + pdfInt(qint64(m_lastObjNo) + 1) + CR +
                 "/Info 1 0 R" + CR + "/Root 2 0 R" + CR + ">>");
    writePdfLine(QByteArray("startxref") + CR + pdfInt(xrefPos));
    writePdfLine(QByteArray("%%EOF") + CR);
}

void PdfWriter::closeFile()
{
    // A page or form left open is ended, so the file is complete.
    if (m_state == State::InPage) endPage();
    if (m_state == State::InForm) endObject();
    requireState(State::Open, "close a file that is not open");
    // Must come before the resources, because writing the fonts fills m_fontResources.
    writeFonts();
    startPdfObj(4);
    writePdfLine(resourcesDictionary());
    endPdfObj();
    startPdfObj(3);
    writePdfLine(pageTree());
    endPdfObj();
    writeXrefAndTrailer();
    flush();
    // Reached only after the last flush; if the commit fails, the error is raised and the state
    // does not become Closed.
    if (const FileMade made = commitWhole(*m_file); !made) throw AppError(ErrGeneral, made.why);
    m_state = State::Closed;
}

} // namespace drav
