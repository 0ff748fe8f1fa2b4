// On a full disk every file the program writes is refused in its full-disk words and the older file of the
// name, as the program wrote it, stays byte for byte, with nothing of the attempt left beside it: small files
// on a disk with no room, and files larger than the file device's 16 KB buffer with the disk ending inside
// them (a block larger than the buffer goes straight to the file, and a write the disk takes only part of
// returns a short count without an error).
#include "FileExportFixture.h"
#include "ReadBack.h"
#include "UiTest.h"

#include "admin/maintenance/XlsxSheet.h"
#include "admin/settings/SettingsXml.h"
#include "admin/tools/ErrorReport.h"
#include "admin/yearend/TableCopy.h"
#include "core/AppError.h"
#include "core/db/ConnectionFile.h"
#include "core/settings/InstallSettings.h"
#include "core/startup/Backup.h"
#include "reports/billpage/BillPagePrint.h"
#include "reports/forms/DraftPreviewForm.h"
#include "reports/forms/PageWindowForm.h"
#include "reports/forms/ReportOutputForms.h"
#include "reports/pdf/PdfWriter.h"
#include "reports/printing/PageModel.h"
#include "support/FullDisk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// How each writer says it: thrown (the caller shows it), or shown in a message box by the writer.
// The printer-ready window asks for its file first and queues its own answers.
enum class Said { Thrown, Shown, ShownAfterAsking, Told };

struct Writer {
    const char *what;
    const char *name; // in the program's folder
    Said said;
    bool grows; // whether it writes the filler given (a connection file holds one connection)
    std::function<void(const QString &)> write;
};

// Lines of text that no packer shrinks much, so that a workbook of them is large too.
QStringList fillerLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString::fromLatin1(
            QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).toHex());
    return lines;
}

class FullDiskFilesTest : public FileExportTest {
protected:
    ReportWindows printChoice(const QString &path)
    {
        ReportWindows windows;
        windows.choosePrint = [path](const PrintChoice &) -> std::optional<PrintChoice> {
            PrintChoice c;
            c.output = path;
            return c;
        };
        windows.tell = [this](const Outcome &o) {
            for (const Notice &n : o.notices)
                told << n.text;
        };
        return setReportWindows(std::move(windows));
    }
    std::function<void(const QString &)> exported(ExportKind kind)
    {
        return [this, kind](const QString &path) {
            ReportRequest req = request(groupedColumns());
            LabelColl totals = LabelColl::build(req.columns);
            writeReportFile(req, totals, kind, path);
        };
    }
    // Every writer, each writing the lines given after its own text (the report exports and the copied
    // tables write the database's rows).
    std::vector<Writer> writers(const QStringList &lines)
    {
        const QByteArray text =
            "DEVI 10.00\r\nBALU 50.00\r\n" +
            (lines.isEmpty() ? QByteArray() : lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        const auto page = [text] { return PageModel::fromPrinterText(text, 66); };
        // A bill's page: its placed labels are what is saved.
        const auto billPage = [page, lines] {
            std::shared_ptr<PageModel> model = page();
            for (int i = 0; i < lines.size(); ++i) {
                PageLabel label;
                label.text = lines.at(i);
                label.top = 240 * (i % 60);
                label.width = 6000;
                model->pages[i / 60 % model->pages.size()].labels << label;
            }
            return model;
        };
        return {
            {"HTML export", "open.html", Said::Thrown, true, exported(ExportKind::Html)},
            {"Word export", "open.doc", Said::Thrown, true, exported(ExportKind::Word)},
            {"RTF export", "open.rtf", Said::Thrown, true, exported(ExportKind::Rtf)},
            {"workbook export", "open.xlsx", Said::Thrown, true, exported(ExportKind::Excel)},
            {"text report printed to a file", "printed.txt", Said::Told, true,
             [this, lines](const QString &path) {
                 const ReportWindows previous = printChoice(path);
                 TextLinePrinter report;
                 report.setPrintHeader(false);
                 EXPECT_TRUE(report.startReport());
                 report.printLine(QStringLiteral("DEVI 10.00"));
                 for (const QString &line : lines)
                     report.printLine(line);
                 report.endReport();
                 setReportWindows(previous);
             }},
            {"draft print of the page window", "draft.txt", Said::Shown, true,
             [this, page](const QString &path) {
                 const ReportWindows previous = printChoice(path);
                 PageWindowForm form(page());
                 showActive(&form);
                 form.draftButton()->setFocus();
                 QTest::keyClick(form.draftButton(), Qt::Key_Space);
                 setReportWindows(previous);
             }},
            {"printer-ready text saved to a file", "ready.txt", Said::ShownAfterAsking, true,
             [this, text](const QString &path) {
                 DraftPreviewForm form(text);
                 showActive(&form);
                 prompt.expectFile(path);
                 if (QFile::exists(path)) prompt.expectMessage(QStringLiteral("already exists"), Answer::Yes);
                 prompt.expectMessage(onFullDisk ? fullDiskWords(path)
                                                 : QStringLiteral("File saved Path Is : ") + path);
                 auto *save = form.findChild<QPushButton *>(QStringLiteral("Command2"));
                 save->setFocus();
                 QTest::keyClick(save, Qt::Key_Space);
             }},
            {"PDF report", "report.pdf", Said::Thrown, true,
             [lines](const QString &path) {
                 PdfWriter pdf;
                 pdf.initFile(path);
                 pdf.loadFontStandard(QStringLiteral("F1"), QStringLiteral("Helvetica"), 0);
                 pdf.beginPage();
                 pdf.drawText(72, 72, QStringLiteral("DEVI 10.00"), QStringLiteral("F1"), 10);
                 for (int i = 0; i < lines.size(); ++i) {
                     if (i % 60 == 59) {
                         pdf.endPage();
                         pdf.beginPage();
                     }
                     pdf.drawText(72, 84 + 12 * (i % 60), lines.at(i), QStringLiteral("F1"), 8);
                 }
                 pdf.endPage();
                 pdf.closeFile();
             }},
            {"bill page saved as HTML", "Bill.html", Said::Thrown, true,
             [billPage](const QString &) { exportBillPages(*billPage(), false); }},
            {"bill page saved for Word", "Bill.doc", Said::Thrown, true,
             [billPage](const QString &) { exportBillPages(*billPage(), true); }},
            {"status workbook of an import", "status.xlsx", Said::Thrown, true,
             [lines](const QString &path) {
                 SheetCells cells;
                 cells.rows = {{QStringLiteral("Code"), QStringLiteral("Status")},
                               {QStringLiteral("A1"), QStringLiteral("Saved")}};
                 for (const QString &line : lines)
                     cells.rows.append({line.left(8), line});
                 writeXlsxSheet(path, cells);
             }},
            {"table copied to XML", "cstheadfoot.xml", Said::Thrown, true,
             [](const QString &) { exportTableXml(QStringLiteral("CSTHEADFOOT")); }},
            {"settings exported to XML", "settings.xml", Said::Thrown, true,
             [this](const QString &path) {
                 exportSettingsXml(conn(), {QStringLiteral("cstheadfoot")}, path);
             }},
            {"year-end transfer log", "Translog.log", Said::Thrown, true,
             [text](const QString &) {
                 writeTransferLog(QStringLiteral("copied cstheadfoot, 1 row\r\n") +
                                  QString::fromLatin1(text));
             }},
            {"error report", "Error.xml", Said::Thrown, true,
             [text](const QString &path) {
                 saveErrorReport(QStringLiteral("<e>Report.pdf not written ") + QString::fromLatin1(text) +
                                     QStringLiteral("</e>"),
                                 QFileInfo(path).path());
             }},
            {"connection file", "DRAVCONN.txt", Said::Thrown, false,
             [this](const QString &path) { writeConnectionFile(path, conn().connSpec()); }},
            {"settings of this PC", "dravolin.ini", Said::Thrown, true,
             [lines](const QString &) {
                 InstallSettings::store(QStringLiteral("errorreport/url"),
                                        QStringLiteral("http://example.com/r?") +
                                            lines.join(QLatin1Char('&')));
             }},
        };
    }
    // Writes the older file as the program writes it, then again with the disk full past each limit the
    // older file's size gives: each time the failure is said, the older file stays byte for byte and nothing
    // of the attempt is left.
    void refusedOnAFullDisk(const Writer &w, const std::function<QList<qint64>(qint64)> &limits)
    {
        SCOPED_TRACE(w.what);
        const QString path = inHome(QString::fromLatin1(w.name));
        QFile::remove(path);
        told.clear();
        w.write(path);
        EXPECT_TRUE(prompt.allAnswered());
        const QByteArray older = fileBytes(path);
        ASSERT_GT(older.size(), 8);
        for (const qint64 limit : limits(older.size())) {
            SCOPED_TRACE("the disk full past " + std::to_string(limit) + " of " +
                         std::to_string(older.size()) + " bytes");
            told.clear();
            QString said;
            if (w.said == Said::Shown) prompt.expectMessage(fullDiskWords(path));
            {
                const FullDisk full{rlim_t(limit)};
                onFullDisk = true;
                try {
                    w.write(path);
                } catch (const AppError &e) {
                    said = e.message();
                }
                onFullDisk = false;
            }
            EXPECT_TRUE(prompt.allAnswered());
            if (w.said == Said::Told) said = told.join(QLatin1Char('\n'));
            if (w.said == Said::Thrown || w.said == Said::Told) {
                EXPECT_TRUE(said.contains(fullDiskWords(path))) << said.toStdString();
            }
            EXPECT_EQ(fileBytes(path), older);
            EXPECT_EQ(leftBehind(home()), QStringList());
            EXPECT_EQ(QDir(home()).entryList({QStringLiteral(".*part*")}, QDir::Dirs | QDir::Hidden),
                      QStringList());
        }
    }

    QStringList told;
    bool onFullDisk = false;
};

} // namespace

TEST_P(FullDiskFilesTest, OnAFullDiskEachFileIsRefusedInWordsAndTheOlderFileStaysWhole)
{
    addCopiedTables();
    ASSERT_FALSE(HasFatalFailure());
    for (const Writer &w : writers({}))
        refusedOnAFullDisk(w, [](qint64) { return QList<qint64>{8}; });
    // A backup takes a name of its own: on a full disk nothing of it is left, neither the file nor a journal.
    const QStringList before = QDir(home()).entryList(QDir::Files | QDir::Hidden);
    QString said;
    {
        const FullDisk full;
        try {
            backupDatabase(conn(), home());
        } catch (const AppError &e) {
            said = e.message();
        }
    }
    EXPECT_TRUE(said.contains(QStringLiteral(" is full, so the file was not written"))) << said.toStdString();
    EXPECT_EQ(QDir(home()).entryList(QDir::Files | QDir::Hidden), before);
    app().userLevel = UserLevel::User;
}

// Each file larger than the buffer, with the disk ending a third and two thirds into it and one byte short
// of its end: refused, the older file byte for byte, nothing left.
TEST_P(FullDiskFilesTest, AFileLargerThanTheBufferCutByTheDisksEndIsRefusedAndTheOlderFileStays)
{
    addCopiedTables();
    ASSERT_FALSE(HasFatalFailure());
    const QStringList lines = fillerLines(900);
    // The rows the report exports and the table copies write.
    for (int i = 0; i < 300; ++i)
        addSale(QStringLiteral("WARD %1").arg(i % 7), QStringLiteral("DR A"), lines.at(i).left(30),
                QDate(2024, 4, 5), 10 + i);
    for (int i = 0; i < 20; ++i) {
        HeadFootLines headFoot;
        for (int l = 0; l < 12; ++l) {
            headFoot.head[l] = lines.at(i * 24 + l).left(60);
            headFoot.foot[l] = lines.at(i * 24 + 12 + l).left(60);
        }
        saveHeadFoot(QStringLiteral("H%1").arg(i), headFoot);
    }
    for (const Writer &w : writers(lines)) {
        if (!w.grows) continue;
        refusedOnAFullDisk(w, [&w](qint64 size) {
            EXPECT_GT(size, 16 * 1024) << w.what;
            return QList<qint64>{size / 3, size * 2 / 3, size - 1};
        });
    }
    app().userLevel = UserLevel::User;
}

// The printer-ready window's page for the browser, larger than the buffer, cut by the disk's end: said, and
// no cut page is left or opened.
TEST_P(FullDiskFilesTest, ThePrinterReadyPageForTheBrowserCutShortIsRefusedAndRemoved)
{
    const QByteArray text = fillerLines(900).join(QStringLiteral("\r\n")).toLatin1();
    DraftPreviewForm form(text);
    showActive(&form);
    auto *html = form.findChild<QPushButton *>(QStringLiteral("cmdHTML"));
    ASSERT_TRUE(html);
    const QStringList pattern{QStringLiteral("Report-*.html")};
    const QDir folder(appFolder());
    prompt.expectMessage(QStringLiteral("File saved Path Is : "));
    html->click();
    ASSERT_TRUE(prompt.allAnswered());
    const QStringList written = folder.entryList(pattern, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    const qint64 size = QFileInfo(folder.filePath(written.first())).size();
    ASSERT_GT(size, 16 * 1024);
    QFile::remove(folder.filePath(written.first()));
    for (const qint64 limit : {size / 3, size * 2 / 3, size - 1}) {
        SCOPED_TRACE("the disk full past " + std::to_string(limit) + " of " + std::to_string(size) +
                     " bytes");
        prompt.expectMessage(QStringLiteral(" is full, so the file was not written"));
        {
            const FullDisk full{rlim_t(limit)};
            html->click();
        }
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(folder.entryList(pattern, QDir::Files), QStringList());
    }
}

// The workbooks keep their parts beside the file, never in the temporary folder: with that folder full (a
// tiny file system where one can be mounted, else a name nothing can be made under) the export and the
// import's status workbook replace the older file by a whole one, which a spreadsheet program reads.
TEST_P(FullDiskFilesTest, AWorkbookIsWrittenWholeWithTheTemporaryFolderFull)
{
    const QString tmp = home() + QStringLiteral("/full-tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=16k"), QStringLiteral("tmpfs"), tmp});
    const bool mounted =
        mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    QString tmpDir = tmp;
    if (mounted) {
        QFile filler(tmp + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray piece(4096, 'x');
        while (filler.write(piece) == piece.size() && filler.flush()) {
        }
    } else {
        tmpDir = tmp + QStringLiteral("/not-a-folder");
        QFile file(tmpDir);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList lines = fillerLines(200);
    for (int i = 0; i < 200; ++i)
        addSale(QStringLiteral("WARD 9"), QStringLiteral("DR Z"), lines.at(i).left(30), QDate(2024, 4, 6), 7);
    const QString exportPath = inHome(QStringLiteral("tmp-full.xlsx"));
    const QString statusPath = inHome(QStringLiteral("tmp-full-status.xlsx"));
    SheetCells cells;
    cells.rows = {{QStringLiteral("Code"), QStringLiteral("Status")}};
    for (const QString &line : lines)
        cells.rows.append({line.left(8), line});
    // The older files, then the new ones over them with the temporary folder full.
    exported(ExportKind::Excel)(exportPath);
    writeXlsxSheet(statusPath, SheetCells{});
    const QByteArray was = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmpDir));
    QString said;
    try {
        exported(ExportKind::Excel)(exportPath);
        writeXlsxSheet(statusPath, cells);
    } catch (const AppError &e) {
        said = e.message();
    }
    qputenv("TMPDIR", was);
    if (mounted) {
        QProcess umount;
        umount.start(QStringLiteral("umount"), {tmp});
        EXPECT_TRUE(umount.waitForFinished() && umount.exitCode() == 0);
    }
    EXPECT_EQ(said, QString());
    EXPECT_EQ(readXlsxSheet(statusPath).rows, cells.rows);
    const QString shown = shownByASpreadsheet(exportPath, home()).join(QLatin1Char('\n'));
    for (const QString &line : lines)
        EXPECT_TRUE(shown.contains(line.left(30))) << line.toStdString();
    EXPECT_EQ(leftBehind(home()), QStringList());
}

DRAV_DB_TEST_KINDS(FullDiskFilesTest);
