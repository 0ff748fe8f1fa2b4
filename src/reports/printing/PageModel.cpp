#include "reports/printing/PageModel.h"

#include <array>

namespace drav {

namespace {

const QChar kEsc(27);
const QChar kSo(14);  // wide on
const QChar kDc4(20); // wide off
const QChar kSi(15);  // condensed on

QString codes(std::initializer_list<int> bytes)
{
    QString s;
    for (int b : bytes)
        s.append(QChar(b));
    return s;
}

const std::array<QString, 15> &removedCodes()
{
    static const QString largeOn = codes({27, 71, 27, 69, 27, 119, 1, 14});
    static const QString largeOff = codes({20, 27, 70, 27, 119, 0, 27, 72});
    // In this order, so a whole large-print code is gone only where its parts still stand together.
    static const std::array<QString, 15> list = {codes({27, 71}),
                                                 codes({27, 72}),
                                                 codes({27, 69}),
                                                 codes({27, 70}),
                                                 codes({15}),
                                                 codes({14}),
                                                 codes({18}),
                                                 codes({20}),
                                                 codes({27, 77}),
                                                 codes({27, 45, 49}),
                                                 codes({27, 45, 48}),
                                                 largeOn,
                                                 largeOff,
                                                 codes({27, 69}) + largeOn,
                                                 largeOff + codes({27, 70})};
    return list;
}

} // namespace

QString removePrinterCodes(const QString &text)
{
    QString out = text;
    for (const QString &code : removedCodes())
        out.remove(code);
    return out;
}

QList<PageSegment> segmentLine(const QString &text, int pointSize, bool bold, bool underline)
{
    const auto trimmedIf = [underline](const QString &t) { return underline ? t.trimmed() : t; };
    const QString boldOn = codes({27, 71});
    if (bold || (!text.contains(boldOn) && !text.contains(kSo)))
        return {PageSegment{trimmedIf(removePrinterCodes(text)), bold, pointSize, underline}};

    QList<PageSegment> out;
    QString pending;
    bool enlarged = false, condensed = false, segBold = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        bool ends = false, twoChars = false;
        segBold = false; // the weight is that of the code that ends the piece
        if (c == kEsc && next == QLatin1Char('G')) {
            ends = true, segBold = false, twoChars = true;
        } else if (c == kSo) {
            ends = true, segBold = false, enlarged = true;
        } else if (c == kDc4) {
            ends = true, segBold = true, enlarged = true;
        } else if (c == kEsc && next == QLatin1Char('H')) {
            ends = true, segBold = true, twoChars = true;
        } else {
            if (c == kSi) condensed = true;
            pending.append(c);
        }
        if (!ends) continue;
        if (!pending.isEmpty()) {
            const int size = out.isEmpty() ? (condensed  ? 7
                                              : enlarged ? 18
                                                         : pointSize)
                                           : (enlarged    ? 18
                                              : condensed ? 7
                                                          : pointSize);
            out.append(PageSegment{trimmedIf(removePrinterCodes(pending)), segBold, size, underline});
        }
        if (twoChars) ++i;
        pending.clear();
    }
    out.append(
        PageSegment{trimmedIf(removePrinterCodes(pending)), segBold, enlarged ? 16 : pointSize, underline});
    return out;
}

QByteArray PageModel::plainText() const
{
    QByteArray out;
    for (const QString &line : plainLines) {
        out.append(line.toLatin1());
        out.append("\r\n");
    }
    return out;
}

std::shared_ptr<PageModel> PageModel::fromPrinterText(const QByteArray &text, int pageLength)
{
    auto model = std::make_shared<PageModel>();
    model->pageHeight = std::max(15840, (pageLength + 2) * kLinePitch + kTopOffset);
    const QString all = QString::fromLatin1(text);
    QStringList lines = all.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    Page page;
    int lineNo = 1;
    for (QString line : lines) {
        model->plainLines.append(line);
        // The printer's page-length code carries no text.
        if (line.startsWith(QChar(27)) && line.size() >= 3 && line.at(1) == QLatin1Char('C'))
            line = line.mid(3);
        if (line == QString(QChar(12))) {
            model->pages.append(page);
            page = Page{.pageNo = page.pageNo + 1, .caption = {}, .lines = {}};
            lineNo = 1;
            continue;
        }
        page.lines.append(PageLine{lineNo++, segmentLine(line, 10, false, false)});
    }
    // The report's closing form feed leaves no empty page behind.
    if (!page.lines.isEmpty() || model->pages.isEmpty()) model->pages.append(page);
    for (Page &p : model->pages)
        p.caption = QStringLiteral("REPORT");
    return model;
}

} // namespace drav
