/*
 * Checks the import of items and masters from workbooks, and of whole tables from text files,
 * below the level of the windows. Workbooks are made by the import's own writer, by libxlsxwriter
 * or by a small zip writer that can produce forms the other two do not. A sheet is read into
 * SheetCells, its mapping row is checked, and runExcelImport then takes a range of rows, writes a
 * status into each row that is not blank and, when asked, inserts the good ones. Text files are
 * parsed first and loaded in a second step, which either replaces the table or throws and leaves
 * it alone. Tests with a database compare the statuses with the rows really stored.
 */
#include "ManagerTest.h"

#include "admin/maintenance/ExcelImport.h"
#include "admin/maintenance/TextTableLoader.h"
#include "admin/maintenance/XlsxSheet.h"
#include "core/AppError.h"
#include "core/rights/Rights.h"
#include "support/Rows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtEndian>
#include <xlsxwriter.h>
#include <zlib.h>

using namespace drav;

namespace {

// The entry at index i names sheet column i + 1: the blank first entry leaves column A unmapped,
// Code is column B and status is column I, the ninth. Tests that read a status therefore ask for
// column 9.
const QStringList kItemMapping = {QString(),
                                  QStringLiteral("Code"),
                                  QStringLiteral("Name"),
                                  QStringLiteral("GRP"),
                                  QStringLiteral("ItemMakeCode"),
                                  QStringLiteral("Rate"),
                                  QStringLiteral("Packing"),
                                  QStringLiteral("Unit"),
                                  QStringLiteral("status")};

SheetCells sheetOf(const QList<QStringList> &rows)
{
    SheetCells s;
    s.rows = rows;
    return s;
}

// A zip of stored members, as small tools write workbooks, or of deflated ones; a member may declare a
// size other than its own, as a hostile file does.
class StoredZip {
public:
    // Adds a member to the body and its entry to the directory at the same time. A negative
    // declaredSize means the true size; 0 or more is written as given.
    void put(const char *name, const QByteArray &data, bool deflated = false, qint64 declaredSize = -1)
    {
        const QByteArray n(name);
        // The checksum covers the data before packing, as the zip format asks, so it is taken from
        // data and not from packed.
        const quint32 crc =
            quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
        const QByteArray packed = deflated ? deflate(data) : data;
        // Only the unpacked size can be made false. The packed size stays true, so a reader still
        // finds the whole stream and meets the mismatch while unpacking.
        const Sizes sizes{deflated ? 8 : 0, crc, quint32(packed.size()),
                          quint32(declaredSize >= 0 ? declaredSize : data.size())};
        // Taken before the member is appended, since the directory entry must point at the first
        // byte of the member's own header. The first member gets offset 0.
        const quint32 offset = quint32(m_out.size());
        m_out += header(0x04034b50, sizes, n, false, 0) + n + packed;
        m_dir += header(0x02014b50, sizes, n, true, offset) + n;
        ++m_count;
    }
    // Writes the members, then the directory, then the end record. Call it after the last put, as
    // a member added later would not be in the file.
    void save(const QString &path)
    {
        // The directory starts right where the members end, so its offset is the length of m_out.
        const quint32 dirAt = quint32(m_out.size());
        // The end record is 22 bytes when it carries no comment. The bytes not set below stay
        // zero, which stands for a single disk and a comment of no length.
        QByteArray end(22, '\0');
        qToLittleEndian<quint32>(0x06054b50, end.data());
        // The count is written twice: entries on this disk and entries in total, equal in an
        // archive of one part.
        qToLittleEndian<quint16>(quint16(m_count), end.data() + 8);
        qToLittleEndian<quint16>(quint16(m_count), end.data() + 10);
        qToLittleEndian<quint32>(quint32(m_dir.size()), end.data() + 12);
        qToLittleEndian<quint32>(dirAt, end.data() + 16);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(m_out + m_dir + end);
    }
    // A raw deflate stream, as zip members hold it.
    static QByteArray deflate(const QByteArray &data)
    {
        // Zeroing the struct leaves the allocator fields null, which makes zlib use its own
        // allocator.
        z_stream z{};
        // Negative window bits give a raw stream. With positive ones zlib would add its own header
        // and checksum, which a zip member does not hold.
        deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // deflateBound is an upper limit for this stream's settings, so it must come after
        // deflateInit2. With that much room a single call with Z_FINISH packs the whole input.
        QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
        // zlib's input pointer is not const by default, though deflate only reads through it.
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        z.avail_in = uInt(data.size());
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = uInt(out.size());
        ::deflate(&z, Z_FINISH);
        // The buffer was sized to the upper limit; it is cut to the bytes really written. The call
        // above needs its leading :: because this member function hides zlib's function of the
        // same name.
        out.resize(qsizetype(z.total_out));
        deflateEnd(&z);
        return out;
    }

private:
    // The values shared by a member's own header and its directory entry, so that the two cannot
    // disagree. packed is the length in the file, size the length declared for the unpacked data.
    struct Sizes {
        int method;
        quint32 crc, packed, size;
    };
    static QByteArray header(quint32 sig, const Sizes &s, const QByteArray &name, bool central,
                             quint32 offset)
    {
        // The fixed part is 46 bytes in the directory and 30 before the member. Fields not written
        // below, such as flags and times, stay zero.
        QByteArray h(central ? 46 : 30, '\0');
        char *p = h.data();
        qToLittleEndian<quint32>(sig, p);
        const int shift = central ? 2 : 0; // the central entry has "version made by" first
        // With the shift the method lies at byte 8 of a member's header and at byte 10 of a
        // directory entry; the fields below move by the same two bytes.
        qToLittleEndian<quint16>(quint16(s.method), p + 8 + shift);
        qToLittleEndian<quint32>(s.crc, p + 14 + shift);
        qToLittleEndian<quint32>(s.packed, p + 18 + shift);
        qToLittleEndian<quint32>(s.size, p + 22 + shift);
        qToLittleEndian<quint16>(quint16(name.size()), p + 26 + shift);
        // Only the directory entry has this field; byte 42 would lie outside the 30 bytes of a
        // member's header.
        if (central) qToLittleEndian<quint32>(offset, p + 42);
        return h;
    }
    // Kept apart because the directory has to follow the last member, while its entries are known
    // one by one as members are added.
    QByteArray m_out, m_dir;
    int m_count = 0;
};

// A workbook as another program writes it: inline strings, a shared string with rich runs, cells out of
// order of their rows, the second sheet active.
void writeHandMadeWorkbook(const QString &path)
{
    StoredZip zip;
    const auto put = [&zip](const char *name, const QByteArray &data) { zip.put(name, data); };
    // activeTab counts from 0, so 1 is sheet B, reached through rId2 in the relationships written
    // next.
    put("xl/workbook.xml",
        R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<bookViews><workbookView activeTab="1"/></bookViews>
<sheets><sheet name="A" sheetId="1" r:id="rId1"/><sheet name="B" sheetId="2" r:id="rId2"/></sheets></workbook>)");
    put("xl/_rels/workbook.xml.rels", R"(<Relationships>
<Relationship Id="rId1" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Target="worksheets/sheet2.xml"/>
</Relationships>)");
    // Shared strings are numbered from 0: 0 is "plain" and 1 is "rich", joined from its runs "ri"
    // and "ch". The text under rPh is a reading aid, not part of the value; taking it in would
    // give "richx".
    put("xl/sharedStrings.xml",
        R"(<sst><si><t>plain</t></si><si><r><t>ri</t></r><r><t>ch</t></r><rPh><t>x</t></rPh></si></sst>)");
    // The first sheet has a text in A1 too, so a reader that ignored activeTab would be caught by
    // the check of that cell.
    put("xl/worksheets/sheet1.xml",
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>wrong sheet</t></is></c></row></sheetData></worksheet>)");
    // Rows 2 to 8 are absent and B1 is missing between its neighbours, so cells have to be placed
    // by their references, not by counting elements.
    put("xl/worksheets/sheet2.xml", R"(<worksheet><sheetData>
<row r="1"><c r="A1" t="s"><v>1</v></c><c r="C1"><v>2.5</v></c><c r="D1" t="inlineStr"><is><t>in line</t></is></c></row>
<row r="9"><c r="B9" t="s"><v>0</v></c><c r="AA9"><v>0.1</v></c></row>
</sheetData></worksheet>)");
    zip.save(path);
}

} // namespace

// The active sheet's used range is read whole, gaps included; strings of each kind and numbers as shown.
TEST(XlsxSheetTest, ReadsTheActiveSheetsWholeUsedRange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hand.xlsx"));
    writeHandMadeWorkbook(path);
    const SheetCells s = readXlsxSheet(path);
    // Row 9 is the last one present and column AA is 26 + 1 = 27; both gaps count in the range.
    EXPECT_EQ(s.rowCount(), 9);
    EXPECT_EQ(s.columnCount(), 27);
    EXPECT_EQ(s.cell(1, 1), QStringLiteral("rich"));
    EXPECT_EQ(s.cell(1, 3), QStringLiteral("2.5"));
    EXPECT_EQ(s.cell(1, 4), QStringLiteral("in line"));
    EXPECT_EQ(s.cell(9, 2), QStringLiteral("plain"));
    EXPECT_EQ(s.cell(9, 27), QStringLiteral("0.1"));
    // A cell in a missing row reads as an empty text.
    EXPECT_EQ(s.cell(5, 1), QString());

    // What the import writes reads back the same.
    const QString copy = dir.filePath(QStringLiteral("copy.xlsx"));
    SheetCells withCode = s;
    // A code such as 007 has to come back as text; kept as a number it would return as 7.
    withCode.setCell(2, 1, QStringLiteral("007"));
    writeXlsxSheet(copy, withCode);
    // Whole rows are compared, so an empty cell or row lost in writing shows up as well.
    EXPECT_EQ(readXlsxSheet(copy).rows, withCode.rows);

    QFile old(dir.filePath(QStringLiteral("old.xls")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("\xD0\xCF\x11\xE0 not a zip");
    old.close();
    EXPECT_THROW(readXlsxSheet(old.fileName()), AppError);
}

// A workbook of one sheet whose XML is given, its members packed as asked.
void writeOneSheetWorkbook(const QString &path, const QByteArray &sheet, bool deflated = false,
                           qint64 declaredSheetSize = -1)
{
    // Packing and declared size apply to the sheet alone; the other two members are stored
    // plainly, so a refusal can be put down to the sheet. The workbook names no active tab and its
    // sheet uses a plain id attribute, two more forms the reader has to take.
    StoredZip zip;
    zip.put("xl/workbook.xml",
            R"(<workbook><sheets><sheet name="A" sheetId="1" id="rId1"/></sheets></workbook>)");
    zip.put("xl/_rels/workbook.xml.rels",
            R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)");
    zip.put("xl/worksheets/sheet1.xml", sheet, deflated, declaredSheetSize);
    zip.save(path);
}

QByteArray sheetXml(const QByteArray &rows)
{
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

// A hostile workbook is refused with a message, quickly and without taking the memory: sizes come from
// what is read and the limits of a sheet, never from what the file declares.
TEST(XlsxSheetTest, HostileWorkbooksAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.xlsx"));
    // Each of the 700 rows has one cell in column XFD, the 16384th. 305 such rows make 4997120
    // cells, within the 5000000 allowed; row 306 brings them to 5013504, which is why the message
    // names 306 rows and not 700.
    QByteArray far;
    for (int r = 1; r <= 700; ++r)
        far += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"XFD" + QByteArray::number(r) +
               "\"><v>1</v></c></row>";
    // One byte longer than the cap once unpacked, though a run of blanks packs to very little. The
    // replacement puts 11 bytes in place of 11, so the length does not change.
    QByteArray many(kMaxWorkbookMember + 1, ' ');
    many.replace(0, 11, "<worksheet>");
    // A declared size of -1 keeps the true one, and message is a part of the refusal's text.
    // AAAAAA works out as column 12356631, which fits an int and must still be refused, whereas
    // ZZZZZZZZ does not fit. In the last case neither cell is out of bounds alone, but 1000000
    // rows x 26 columns make 26000000 cells.
    const struct {
        const char *what;
        QByteArray sheet;
        bool deflated;
        qint64 declared;
        const char *message;
    } cases[] = {
        {"a member declaring 4 GB", sheetXml("<row><c><v>1</v></c></row>"), true, 0xFFFFFFF0LL, "damaged"},
        {"a member declaring less than it holds", sheetXml("<row><c><v>1</v></c></row>"), true, 5, "damaged"},
        {"a member unpacking past the cap", many, true, -1, "unpacks to more than 128 MB"},
        {"a column past any int", sheetXml(R"(<row r="1"><c r="ZZZZZZZZ1"><v>1</v></c></row>)"), false, -1,
         "ZZZZZZZZ1 lies past the last column of a sheet (16384)"},
        {"a twelve-million-column cell", sheetXml(R"(<row r="1"><c r="AAAAAA1"><v>1</v></c></row>)"), false,
         -1, "AAAAAA1 lies past the last column"},
        {"a row two thousand million down", sheetXml(R"(<row r="2000000000"><c><v>1</v></c></row>)"), false,
         -1, "row 2000000000 lies past the last row of a sheet (1048576)"},
        {"a row past any int", sheetXml(R"(<row r="99999999999"><c><v>1</v></c></row>)"), false, -1,
         "lies past the last row"},
        {"cells at the far column of many rows", sheetXml(far), false, -1,
         "its used range of 306 rows and 16384 columns is larger than an import takes (5000000 cells)"},
        {"a far row and a far column", sheetXml(R"(<row r="1000000"><c r="A1000000"><v>1</v></c></row>
<row r="1"><c r="Z1"><v>1</v></c></row>)"),
         false, -1, "of 1000000 rows and 26 columns"},
    };
    // The same path is written anew for each case, so a case must not leave the file open.
    for (const auto &c : cases) {
        writeOneSheetWorkbook(path, c.sheet, c.deflated, c.declared);
        QElapsedTimer clock;
        clock.start();
        // A plain try is used instead of EXPECT_THROW because the text of the error is checked
        // too; an error of another type is not caught here and fails the test.
        try {
            readXlsxSheet(path);
            ADD_FAILURE() << c.what << ": read";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message)))
                << c.what << ": " << e.message().toStdString();
        }
        // The 4 GB member took minutes and all the memory; the cap's 128 MB unpack takes a few seconds on a
        // busy machine.
        EXPECT_LT(clock.elapsed(), 60000) << c.what;
    }
    // The last row and the last column of a sheet are still read, each within the limit of the range.
    writeOneSheetWorkbook(path, sheetXml(R"(<row r="1048576"><c r="A1048576"><v>7</v></c></row>)"), true);
    // One column of 1048576 rows is 1048576 cells, and 3 rows of 16384 columns are 49152, so both
    // sheets stay under the 5000000 limit while touching an outer edge.
    const SheetCells last = readXlsxSheet(path);
    EXPECT_EQ(last.rowCount(), 1048576);
    EXPECT_EQ(last.cell(1048576, 1), QStringLiteral("7"));
    writeOneSheetWorkbook(path, sheetXml(R"(<row r="3"><c r="XFD3"><v>8</v></c></row>)"), true);
    EXPECT_EQ(readXlsxSheet(path).cell(3, 16384), QStringLiteral("8"));
}

// The mapping row decides whether an import may start. A missing required field makes it not ok,
// while a repeated field is only reported.
TEST(ExcelMappingTest, ChecksTheMappingRow)
{
    const ExcelImportTarget items = ExcelImportTarget::items();
    const ExcelImportTarget groups = ExcelImportTarget::master(QStringLiteral("Igroup"));
    struct Case {
        const char *what;
        ExcelImportTarget target;
        QStringList row;
        bool ok;
        QStringList messages;
    };
    // The first eight entries, blank column included, which leaves out the status.
    const QStringList noStatus = kItemMapping.mid(0, 8);
    // The third case drops both the blank entry and Code through mid(2), so "code" is all that
    // could stand for the field: Code is matched by exact case, Status is not. " Name " counts as
    // a second Name after trimming, and the position reported, 3, is the column of the first one,
    // counted from 1.
    const Case cases[] = {
        {"full item mapping, status in any case", items, kItemMapping, true, {}},
        {"STATUS in capitals", items, noStatus + QStringList{QStringLiteral("STATUS")}, true, {}},
        {"code in small letters is not Code",
         items,
         QStringList{QStringLiteral("code")} + kItemMapping.mid(2),
         false,
         {QStringLiteral("Define the Code field")}},
        {"a second Name is reported and the check goes on",
         items,
         kItemMapping + QStringList{QStringLiteral(" Name ")},
         true,
         {QStringLiteral("Column 'NAME' already defined at position 3")}},
        {"missing fields are reported maker before group",
         items,
         {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("GRP"), QStringLiteral("Rate"),
          QStringLiteral("Status")},
         false,
         {QStringLiteral("Define the Manufacture Company Code field")}},
        {"no Packing or Unit needed",
         items,
         noStatus.mid(0, 6) + QStringList{QStringLiteral("Status")},
         true,
         {}},
        {"a master needs no IsMain",
         groups,
         {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Status")},
         true,
         {}},
        {"a master without Status",
         groups,
         {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("IsMain")},
         false,
         {QStringLiteral("Define the Status field")}},
    };
    for (const Case &c : cases) {
        const ExcelMapping m = checkExcelMapping(c.target, c.row);
        EXPECT_EQ(m.ok, c.ok) << c.what;
        // The lists are compared whole, so an extra message or another order fails as well.
        EXPECT_EQ(m.messages, c.messages) << c.what;
    }
    // Columns are numbered from 1, ready for SheetCells::cell: index 8 of the mapping gives 9, and
    // "Status" finds the entry written "status".
    EXPECT_EQ(checkExcelMapping(items, kItemMapping).column(QStringLiteral("Status")), 9);
    EXPECT_EQ(groups.caption(QStringLiteral("IsMain")), QStringLiteral("IsMain"));
    // The maker master has no IsMain field, which shows as an empty caption.
    EXPECT_EQ(ExcelImportTarget::master(QStringLiteral("dravMakeMaster")).caption(QStringLiteral("IsMain")),
              QString());
}

// Only one status comes back for a row, so the order of the checks decides which problem the user
// reads first.
TEST(ExcelRowTest, RowChecksInTheirOrder)
{
    const ExcelImportTarget items = ExcelImportTarget::items();
    const ExcelImportTarget makers = ExcelImportTarget::master(QStringLiteral("dravMakeMaster"));
    struct Case {
        ExcelImportTarget target;
        ExcelRow row;
        const char *status;
    };
    // One text exactly at the limit of 50 and one just past it, to pin the comparison to the right
    // side.
    const QString n50(50, u'n'), n51(51, u'n');
    // Characters outside the first plane, two UTF-16 units each, count once as the row writer counts them.
    const QString pills50 = QStringLiteral("\U0001F48A").repeated(50),
                  pills51 = pills50 + QStringLiteral("\U0001F48A");
    // Item codes take 8 characters and master codes 10; names take 50 in both. A row with code,
    // name and group blank is reported for its code, so that check comes first. pills50 is 100
    // UTF-16 units long and still passes, so a limit measured with size() would refuse it wrongly.
    // Masters are given no group and are not asked for one.
    const Case cases[] = {
        {items, {QStringLiteral("12345678"), QStringLiteral("N"), QStringLiteral("1234567890")}, "OK"},
        {items,
         {QStringLiteral("123456789"), QStringLiteral("N"), QStringLiteral("G")},
         "Code cannot be greater than 8"},
        {items, {QStringLiteral("A"), QStringLiteral("N"), QString()}, "Group cannot be blank"},
        {items,
         {QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("12345678901")},
         "Group cannot be greater than 10"},
        {items, {QStringLiteral("A"), QString(), QStringLiteral("G")}, "Name cannot be blank"},
        {items, {QStringLiteral("A"), n51, QStringLiteral("G")}, "Name cannot be greater than 50"},
        {items, {QString(), QString(), QString()}, "code cannot be blank"},
        {makers, {QStringLiteral("1234567890"), n50}, "OK"},
        {makers, {QStringLiteral("12345678901"), n50}, "Code cannot be greater than 10"},
        {makers, {QStringLiteral("M"), n51}, "Name cannot be greater ten 50"},
        {makers, {QStringLiteral("M"), QString()}, "Name cannot be blank"},
        {items, {QStringLiteral("A"), pills50, QStringLiteral("G")}, "OK"},
        {items, {QStringLiteral("A"), pills51, QStringLiteral("G")}, "Name cannot be greater than 50"},
        {makers, {QStringLiteral("\U0001F48A").repeated(10), pills50}, "OK"},
    };
    // Statuses are compared letter for letter, capitals included.
    for (const Case &c : cases)
        EXPECT_EQ(excelRowStatus(c.target, c.row), QLatin1String(c.status)) << c.row.code.toStdString();
}

class ExcelImportTest : public ManagerTest {
protected:
    // Row 1 holds the headings, row 2 is good, rows 3 to 6 each fail in a different way when OLD
    // is already in the item table, and row 13 is good again. Data rows stop before the Status
    // column, so writing a status has to lengthen them.
    SheetCells itemSheet()
    {
        QList<QStringList> rows = {
            {QStringLiteral("x"), QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Group"),
             QStringLiteral("Maker"), QStringLiteral("Rate"), QStringLiteral("Pack"), QStringLiteral("Unit"),
             QStringLiteral("Status")},
            {QStringLiteral("1"), QStringLiteral("GOOD1"), QStringLiteral("Paracetamol"),
             QStringLiteral("TAB"), QStringLiteral("CIP"), QStringLiteral("2.5"), QStringLiteral("10"),
             QStringLiteral("NOS")},
            {QStringLiteral("2"), QStringLiteral("TOOLONG09"), QStringLiteral("Long"), QStringLiteral("TAB"),
             QStringLiteral("CIP"), QStringLiteral("1"), QStringLiteral("1")},
            {QStringLiteral("3"), QStringLiteral("NOGRP"), QStringLiteral("No group"), QString(),
             QStringLiteral("CIP"), QStringLiteral("1"), QStringLiteral("1")},
            {QStringLiteral("4"), QStringLiteral("OLD"), QStringLiteral("Existing"), QStringLiteral("TAB"),
             QStringLiteral("CIP"), QStringLiteral("1"), QStringLiteral("1")},
            {QStringLiteral("5"), QStringLiteral("BADRATE"), QStringLiteral("Bad rate"),
             QStringLiteral("SYP"), QStringLiteral("SUN"), QStringLiteral("abc"), QStringLiteral("4")},
        };
        // Six empty rows, 7 to 12, must not be taken for the end of the sheet.
        for (int gap = 0; gap < 6; ++gap)
            rows.append(QStringList());
        rows.append({QStringLiteral("6"), QStringLiteral("AFTERGAP"), QStringLiteral("After the gap"),
                     QStringLiteral("INJ"), QStringLiteral("SUN"), QStringLiteral("3"), QStringLiteral("2")});
        return sheetOf(rows);
    }
};

// Every row gets its status; good rows go in with their rate per pack; nothing is left open or dropped.
TEST_P(ExcelImportTest, ImportsGoodRowsAndGivesEveryRowItsStatus)
{
    // The rate of 7 differs from the 1 in the sheet's own OLD row, so an overwrite would show.
    test::rows::item("OLD").name("Kept").rate(7).insert(conn());
    // Not const, because the import writes each status back into the sheet it is given.
    SheetCells sheet = itemSheet();
    const ExcelImportTarget target = ExcelImportTarget::items();
    const ExcelMapping mapping = checkExcelMapping(target, kItemMapping);
    ASSERT_TRUE(mapping.ok);

    // Validate writes nothing.
    const QList<ExcelRowResult> checked =
        runExcelImport(conn(), target, sheet, mapping, 2, sheet.rowCount(), false);
    // Rows 2 to 13 are twelve, but the six empty ones give no result. The last argument, false,
    // turns off the inserting.
    EXPECT_EQ(checked.size(), 6);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from item")), 1);

    const QList<ExcelRowResult> done =
        runExcelImport(conn(), target, sheet, mapping, 2, sheet.rowCount(), true);
    // Rows refused on the way must not leave a transaction open on the connection.
    EXPECT_FALSE(conn().inTransaction());
    // Sheet row and status; the row numbers are the sheet's own, so the gap shows as the jump from
    // 6 to 13.
    const QList<std::pair<int, QString>> expected = {
        {2, QStringLiteral("OK")},
        {3, QStringLiteral("Code cannot be greater than 8")},
        {4, QStringLiteral("Group cannot be blank")},
        {5, QStringLiteral("Code already exists")},
        {6, QStringLiteral("Rate: cell F6 is not a number")},
        {13, QStringLiteral("OK")},
    };
    // Fatal, because the loop below indexes three lists with one counter.
    ASSERT_EQ(done.size(), expected.size());
    for (qsizetype i = 0; i < done.size(); ++i) {
        EXPECT_EQ(done.at(i).sheetRow, expected.at(i).first);
        EXPECT_EQ(done.at(i).status, expected.at(i).second) << expected.at(i).first;
        EXPECT_EQ(done.at(i).good, expected.at(i).second == QLatin1String("OK"));
        EXPECT_EQ(sheet.cell(expected.at(i).first, 9), expected.at(i).second);
        // The run without inserting must foretell what the real import says, the code already in
        // the table and the unreadable rate included.
        EXPECT_EQ(checked.at(i).status, expected.at(i).second);
    }
    // 2.5 x 10 = 25 here, and 3 x 2 = 6 for the row after the gap.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select rpack from item where code = 'GOOD1'")), 25);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from item where code = 'BADRATE'")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select rpack from item where code = 'AFTERGAP'")), 6);
    // A code already in the table refuses the row; it does not update the item.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select rate from item where code = 'OLD'")), 7);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("select count(*) from item where code = 'GOOD1' and name = "
                              "'Paracetamol' and grp = 'TAB' and itemMake = 'CIP' and unit = 'NOS' "
                              "and packing = 10")),
        1);

    // A second import of the same sheet inserts nothing again.
    for (const ExcelRowResult &r : runExcelImport(conn(), target, sheet, mapping, 2, sheet.rowCount(), true))
        EXPECT_FALSE(r.good) << r.sheetRow;
    // OLD, GOOD1 and AFTERGAP: the two inserted before are now refused as existing codes.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from item")), 3);

    // The statuses reach a new workbook beside the chosen one.
    QTemporaryDir dir;
    // The word is put before the extension, so the chosen workbook itself is not overwritten.
    const QString status = excelStatusPath(dir.filePath(QStringLiteral("items.xlsx")));
    EXPECT_EQ(status, dir.filePath(QStringLiteral("items status.xlsx")));
    writeXlsxSheet(status, sheet);
    // Row 13 was OK in the first import; the second one replaced that status in the sheet, and
    // this later text is what gets saved.
    EXPECT_EQ(readXlsxSheet(status).cell(13, 9), QStringLiteral("Code already exists"));
}

// A number the item's column cannot hold refuses its row in words naming the field and the cell
// (numeric(20,3) holds less than 10^17, packing whole numbers of the server's range) on both kinds, where the
// server refused the batch in its own words and SQLite kept 1e17 or 12.5; a rate per pack past its column is
// refused naming the two cells it comes from. The other rows go in.
TEST_P(ExcelImportTest, ANumberPastItsColumnRefusesItsRowInWords)
{
    // Fills columns A to H as kItemMapping expects them; only code, rate and packing vary, so a
    // refusal can come from those alone.
    const auto line = [](const char *code, const char *rate, const char *pack) {
        return QStringList{QStringLiteral("1"),   QLatin1String(code),   QStringLiteral("Name"),
                           QStringLiteral("TAB"), QStringLiteral("CIP"), QLatin1String(rate),
                           QLatin1String(pack),   QStringLiteral("NOS")};
    };
    // BIGPACK and BOTH have factors that fit their columns one by one, but 10^16 x 10 and 10^9 x
    // 10^8 both make 10^17, the first value too large for the product. GOOD carries the largest
    // packing allowed, 2147483647, and has to go in.
    SheetCells sheet = sheetOf({itemSheet().rows.first(), line("BIGRATE", "100000000000000000", "1"),
                                line("WIDEPACK", "2", "3000000000"), line("HALFPACK", "2", "12.5"),
                                line("BIGPACK", "10000000000000000", "10"),
                                line("BOTH", "1000000000", "100000000"), line("GOOD", "2.5", "2147483647")});
    const ExcelImportTarget target = ExcelImportTarget::items();
    const ExcelMapping mapping = checkExcelMapping(target, kItemMapping);
    ASSERT_TRUE(mapping.ok);
    const QList<ExcelRowResult> done =
        runExcelImport(conn(), target, sheet, mapping, 2, sheet.rowCount(), true);
    // Cell names follow the sheet: the first data row is row 2, rate is column F and packing
    // column G.
    const QStringList expected = {
        QStringLiteral(
            "Rate: cell F2 holds \"100000000000000000\", which is not a number of at most 17 digits "
            "before the point"),
        QStringLiteral(
            "Packing: cell G3 holds \"3000000000\", which is not a whole number from -2147483648 to "
            "2147483647"),
        QStringLiteral("Packing: cell G4 holds \"12.5\", which is not a whole number"),
        QStringLiteral("Rate x Packing: cells F5 x G5 make 100000000000000000, which is not a number of at "
                       "most 17 digits before the point"),
        QStringLiteral("Rate x Packing: cells F6 x G6 make 100000000000000000, which is not a number of at "
                       "most 17 digits before the point"),
        QStringLiteral("OK"),
    };
    ASSERT_EQ(done.size(), expected.size());
    // Both sides are put in small letters, so the case of the field captions does not matter here,
    // only the wording and the numbers.
    for (qsizetype i = 0; i < done.size(); ++i)
        EXPECT_EQ(done.at(i).status.toLower().toStdString(), expected.at(i).toLower().toStdString());
    // One item, so none of the five refused rows left anything behind.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from item")), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select packing from item where code = 'GOOD'")), 2147483647);
}

// A long sheet goes in several rows at a time: a row the database refuses (here a name that the shop's own
// index keeps once) is named in its status while the rest of its rows go in, a code repeated further down
// the sheet, in other letters, is one already imported, and a code whose first row was refused goes in
// with its next row.
TEST_P(ExcelImportTest, ALongSheetNamesEachRefusedRow)
{
    // The import's own checks know nothing of this index, so a repeated name is found only when
    // the database refuses the insert.
    conn().execute(QStringLiteral("create unique index item_name_once on item (name)"));
    conn().clearStatementCache();
    const int count = 1200;
    // Row number -> the code it carries in place of its own, and the statuses other than "OK".
    const QMap<int, QString> codes = {{300, QStringLiteral("c0100")},
                                      {710, QStringLiteral("C0700")},
                                      {900, QStringLiteral("c0005")},
                                      {1100, QStringLiteral("c1050")}};
    // Only the start of this status is fixed; the database's own words follow it, and they differ
    // between kinds of database.
    const QString refused = QStringLiteral("Not inserted: ");
    const QString taken = QStringLiteral("Code already exists");
    // Rows 700 and 1150 take the name of row 1 and are refused by the index. Rows 300, 900 and
    // 1100 repeat codes that went in with rows 100, 5 and 1050. Row 710 has no entry and so must
    // be OK: it repeats the code of row 700, which never went in.
    const QMap<int, QString> statuses = {
        {300, taken}, {700, refused}, {900, taken}, {1100, taken}, {1150, refused}};
    QList<QStringList> rows = {kItemMapping};
    // Item i stands in sheet row i + 1, under the heading. Its number is padded to four digits, so
    // item 7 has the code C0007 unless codes gives it another.
    for (int i = 1; i <= count; ++i)
        rows.append(
            {QString(), codes.value(i, QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'))),
             statuses.value(i) == refused ? QStringLiteral("Item 1") : QStringLiteral("Item %1").arg(i),
             QStringLiteral("TAB"), QStringLiteral("CIP"), QStringLiteral("2"), QStringLiteral("10"),
             QStringLiteral("NOS")});
    SheetCells sheet = sheetOf(rows);
    const ExcelImportTarget target = ExcelImportTarget::items();
    const ExcelMapping mapping = checkExcelMapping(target, kItemMapping);
    ASSERT_TRUE(mapping.ok);
    const QList<ExcelRowResult> done =
        runExcelImport(conn(), target, sheet, mapping, 2, sheet.rowCount(), true);
    ASSERT_EQ(done.size(), count);
    for (const ExcelRowResult &r : done) {
        // Back from the sheet row to the item number that both maps use.
        const int i = r.sheetRow - 1;
        const QString expected = statuses.value(i, QStringLiteral("OK"));
        if (expected == refused)
            EXPECT_TRUE(r.status.startsWith(refused)) << i << " " << r.status.toStdString();
        else
            EXPECT_EQ(r.status, expected) << i;
        EXPECT_EQ(sheet.cell(r.sheetRow, 9), r.status);
    }
    // 1200 rows less the 5 with a status other than OK leave 1195 items.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from item")), count - statuses.size());
    // The name shows that the stored C0700 came from row 710 and not from the refused row 700.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from item where code = 'C0700' and name = "
                                           "'Item 710'")),
                     1);
}

// Rows of a supplier's workbook, as two different programs write it: libxlsxwriter (formulas with their
// results, texts where numbers belong) and a generator that leaves formulas for the spreadsheet to work out
// (a zip built by hand). A cell that cannot be read refuses its row with a status naming the field and the
// cell; the other rows go on.
TEST_P(ExcelImportTest, ACellThatCannotBeReadRefusesItsRow)
{
    QTemporaryDir dir;
    // Columns as kItemMapping maps them: B Code, C Name, D GRP, E ItemMakeCode, F Rate, G Packing, H Unit.
    const QString written = dir.filePath(QStringLiteral("libxlsxwriter.xlsx"));
    {
        // The encoded path is a temporary that lives until the end of this statement, long enough
        // for the call.
        lxw_workbook *book = workbook_new(QFile::encodeName(written).constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
        // Takes rows and columns counted from 1, as the statuses name them, and turns them into
        // the library's count from 0. The direct calls further down use the library's own count:
        // row 2, column 5 there is cell F3.
        const auto put = [sheet](int row, int col, const char *text) {
            worksheet_write_string(sheet, lxw_row_t(row - 1), lxw_col_t(col - 1), text, nullptr);
        };
        // Fills B to E and leaves rate and packing to each row, so that the cell under test is the
        // only one that can fail.
        const auto row = [&](int r, const char *code, const char *name) {
            put(r, 2, code);
            put(r, 3, name);
            put(r, 4, "TAB");
            put(r, 5, "CIP");
        };
        for (int c = 2; c <= 9; ++c)
            put(1, c, "heading");
        row(2, "W1", "Rate as text");
        put(2, 6, "abc");
        row(3, "W2", "Rate by formula");
        // The formula is stored together with its result, 2 x 6.25 = 12.5, and the import reads
        // that result; nothing is calculated on reading.
        worksheet_write_formula_num(sheet, 2, 5, "=2*6.25", nullptr, 12.5);
        row(4, "W3", "Packing as text");
        // The rate is valid here, so the status has to name Packing.
        worksheet_write_number(sheet, 3, 5, 4, nullptr);
        put(4, 7, "ten");
        row(5, "W4", "Good");
        worksheet_write_number(sheet, 4, 5, 0.005, nullptr);
        worksheet_write_number(sheet, 4, 6, 10, nullptr);
        row(6, "W5", "Rate in the program's own form");
        // A text with a thousands comma still counts as a number: the rate expected is 1250.5.
        put(6, 6, "1,250.50");
        // Closing is what writes the file and frees the workbook, so it has to happen before the
        // file is read below.
        ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    }
    const QString hand = dir.filePath(QStringLiteral("generated.xlsx"));
    // Texts are written in line, so the workbook needs no shared strings member.
    const auto c = [](const char *ref, const char *text) {
        return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    };
    // Fills code, group and maker, and leaves C and F for the row to supply in the form being
    // tested.
    const auto good = [&c](int r, const char *code) {
        const QByteArray n = QByteArray::number(r);
        return c(("B" + n).constData(), code) + c(("D" + n).constData(), "TAB") +
               c(("E" + n).constData(), "CIP");
    };
    // Rows 2, 3, 6 and 7 hold formulas without a v element, so there is no result to read; row 5
    // has both formula and value and is good. Rows 6 and 7 use shared formulas whose f element is
    // empty, and they still have to be seen as formulas, not as blank cells.
    writeOneSheetWorkbook(
        hand, sheetXml("<row r=\"2\">" + good(2, "H1") + c("C2", "Formula rate") +
                       "<c r=\"F2\"><f>G2*2</f></c></row>"
                       "<row r=\"3\">" +
                       good(3, "H2") +
                       "<c r=\"C3\" t=\"str\"><f>B3&amp;\" tablets\"</f></c><c r=\"F3\"><v>5</v></c></row>"
                       "<row r=\"4\">" +
                       good(4, "H3") + c("C4", "Error rate") +
                       "<c r=\"F4\" t=\"e\"><v>#DIV/0!</v></c></row>"
                       "<row r=\"5\">" +
                       good(5, "H4") + c("C5", "Formula with its value") +
                       "<c r=\"F5\"><f>G5*2</f><v>7.5</v></c></row>"
                       "<row r=\"6\"><c r=\"B6\"><f t=\"shared\" si=\"0\"/></c>" +
                       c("C6", "Code by formula") +
                       "<c r=\"F6\"><v>1</v></c></row>"
                       "<row r=\"7\">" +
                       good(7, "H5") + c("C7", "Shared formula rate") +
                       "<c r=\"F7\"><f t=\"shared\" si=\"1\"/></c></row>"));

    struct Case {
        int sheetRow;
        const char *status;
        double rate; // of the item imported; -1: none
    };
    // Row 6 of the second workbook has no group either, yet its status names the code: an
    // unreadable cell is reported ahead of the blank group.
    const struct {
        QString path;
        QList<Case> rows;
    } workbooks[] = {
        {written,
         {{2, "Rate: cell F2 is not a number", -1},
          {3, "OK", 12.5},
          {4, "Packing: cell G4 is not a number", -1},
          {5, "OK", 0.005},
          {6, "OK", 1250.5}}},
        {hand,
         {{2, "Rate: cell F2 is a formula without its value", -1},
          {3, "Name: cell C3 is a formula without its value", -1},
          {4, "Rate: cell F4 holds the error #DIV/0!", -1},
          {5, "OK", 7.5},
          {6, "Code: cell B6 is a formula without its value", -1},
          {7, "Rate: cell F7 is a formula without its value", -1}}},
    };
    const ExcelImportTarget target = ExcelImportTarget::items();
    const ExcelMapping mapping = checkExcelMapping(target, kItemMapping);
    ASSERT_TRUE(mapping.ok);
    for (const auto &w : workbooks) {
        SCOPED_TRACE(w.path.toStdString());
        // Each workbook starts from an empty item table, so the count at the end of the loop is
        // that workbook's alone.
        conn().execute(QStringLiteral("delete from item"));
        SheetCells sheet = readXlsxSheet(w.path);
        const QList<ExcelRowResult> done =
            runExcelImport(conn(), target, sheet, mapping, 2, sheet.rowCount(), true);
        ASSERT_EQ(done.size(), w.rows.size());
        for (qsizetype i = 0; i < done.size(); ++i) {
            const Case &want = w.rows.at(i);
            EXPECT_EQ(done.at(i).sheetRow, want.sheetRow);
            EXPECT_EQ(done.at(i).status, QLatin1String(want.status));
            // The status must stand in the sheet too, in the row it speaks of, not only in the
            // returned list.
            EXPECT_EQ(sheet.cell(want.sheetRow, 9), QLatin1String(want.status));
        }
        int imported = 0;
        for (const Case &want : w.rows) {
            // A negative rate marks a row that must not be imported.
            if (want.rate < 0) continue;
            ++imported;
            const QString code = sheet.cell(want.sheetRow, 2);
            // The tolerance is half of the third decimal, the last one the rate column keeps.
            EXPECT_NEAR(scalar(QStringLiteral("select rate from item where code = ?"), {code}), want.rate,
                        0.0005)
                << code.toStdString();
        }
        // Three items from the first workbook and one from the second; a refused row that slipped
        // in would raise the count.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from item")), imported);
    }
}

// Group master: IsMain only when not blank; the maker master never takes it; length limits apply.
TEST_P(ExcelImportTest, MastersTakeCodeNameAndTheGroupFlag)
{
    // There is no heading row, so the import below runs from row 1 to row 3. The third code has 11
    // characters, one more than a master takes, and its row has no third cell at all.
    SheetCells sheet = sheetOf({
        {QStringLiteral("G1"), QStringLiteral("Tablets"), QStringLiteral("Y")},
        {QStringLiteral("G2"), QStringLiteral("Syrups"), QStringLiteral("  ")},
        {QStringLiteral("G_TOO_LONG1"), QStringLiteral("Long")},
    });
    // The same row serves both masters: IsMain in it does not stop the maker master's mapping from
    // being ok, its column is just not used.
    const QStringList map = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("IsMain"),
                             QStringLiteral("Status")};
    // Both runs share one sheet, so the second meets the statuses the first wrote in column 4 and
    // must not be misled by them.
    for (const char *table : {"Igroup", "dravMakeMaster"}) {
        const ExcelImportTarget target = ExcelImportTarget::master(QLatin1String(table));
        const ExcelMapping mapping = checkExcelMapping(target, map);
        ASSERT_TRUE(mapping.ok);
        const QList<ExcelRowResult> done = runExcelImport(conn(), target, sheet, mapping, 1, 3, true);
        ASSERT_EQ(done.size(), 3);
        EXPECT_TRUE(done.at(0).good && done.at(1).good) << table;
        EXPECT_EQ(done.at(2).status, QStringLiteral("Code cannot be greater than 10"));
    }
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from igroup where code = 'G1' and ismain = 'Y'")),
                     1);
    // A flag of blanks only is stored as null, not as blanks.
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("select count(*) from igroup where code = 'G2' and ismain is null")), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from DravMakeMaster where name = 'Tablets'")), 1);
}

DRAV_DB_TEST_KINDS(ExcelImportTest);

// ---- table text files ----

namespace {
// Builds a file from its parts, so a case can spoil one part and keep the others valid. The table
// and column lines are passed with their closing }}.
QByteArray tableText(const QByteArray &body, const QByteArray &table = "IGROUP}}",
                     const QByteArray &columns = "CODE}}NAME}}")
{
    return "108765447\r\n" + table + "\r\n" + columns + "\r\n" + body;
}
} // namespace

// Covers the split into signature, table, columns and records, without a database; whether the
// table or columns exist is not asked here.
TEST(TableTextTest, ReadsTheFileLayout)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        bool recognised;
        QList<QStringList> records;
    };
    // A value counts only once its }} is seen, so "001}}Tablets" gives just 001. Blanks between
    // two record marks are skipped, but a line break there makes a record with no values, and only
    // a line break at the very end of the file is ignored. The signature must fill its line
    // exactly, and the file must reach the column line.
    const Case cases[] = {
        {"two records, final line break ignored",
         tableText("001}}Tablets}}[[]]002}}Syrups}}[[]]\r\n"),
         true,
         {{"001", "Tablets"}, {"002", "Syrups"}}},
        {"a last value without }} is dropped", tableText("001}}Tablets[[]]"), true, {{"001"}}},
        {"a record of blanks is skipped", tableText("001}}A}}[[]]   [[]]"), true, {{"001", "A"}}},
        {"a lone line break is a record without values",
         tableText("001}}A}}[[]]\r\n[[]]"),
         true,
         {{"001", "A"}, {}}},
        {"nothing after line 3", tableText(""), true, {}},
        {"the column line ends the file", "108765447\r\nIGROUP}}\r\nCODE}}", true, {}},
        {"the column line ends the file", "108765447\r\nIGROUP}}\r\nCODE}}", true, {}},
        {"signature followed by a blank", "108765447 \r\nIGROUP}}\r\nCODE}}\r\n", false, {}},
        {"empty file", "", false, {}},
        {"file ending before the columns", "108765447\r\nIGROUP}}", false, {}},
    };
    for (const Case &c : cases) {
        const std::optional<TableTextFile> f = parseTableText(c.bytes);
        // Fatal, so that f is not read below when the file was recognised wrongly or not at all.
        ASSERT_EQ(f.has_value(), c.recognised) << c.what;
        if (f) {
            EXPECT_EQ(f->records, c.records) << c.what;
        }
    }
    // The table name ends at its first }} and keeps its letters as written; the }} after NAME does
    // not add an empty third column.
    const TableTextFile f = *parseTableText(tableText("", "igroup}}junk"));
    EXPECT_EQ(f.table, QStringLiteral("igroup"));
    EXPECT_EQ(f.columns, (QStringList{QStringLiteral("CODE"), QStringLiteral("NAME")}));
    // Bytes 0x80 and 0x93 are the euro sign and an opening quote in this code page, where Latin-1
    // has control characters; 0xE9 is the same letter in both.
    EXPECT_EQ(decodeWindows1252("\x80\x93x\xE9"), QStringLiteral(u"\u20AC\u201Cx\u00E9"));
}

class TableTextLoadTest : public ManagerTest {};

// The table is replaced in one go; a bad file, however late its fault, leaves the table as it was.
TEST_P(TableTextLoadTest, ReplacesTheTableOrLeavesItWhole)
{
    // The name comes back in the database's spelling, whatever letters the file uses; an unknown
    // table gives an empty text.
    EXPECT_EQ(tableTextTarget(*parseTableText(tableText("", "IGroup}}"))), QStringLiteral("igroup"));
    EXPECT_EQ(tableTextTarget(*parseTableText(tableText("", "nosuch}}"))), QString());
    conn().execute(QStringLiteral("insert into igroup (code, name) values ('OLD', 'Old')"));
    const auto names = [this] { return scalar(QStringLiteral("select count(*) from igroup")); };
    struct Bad {
        const char *what;
        QByteArray bytes;
    };
    // Two of these faults lie in the second record, after a first one that is fine. The repeated
    // key is refused by the database itself, so by then the old rows have gone and one new row is
    // in, and the whole change has to be rolled back.
    const Bad bad[] = {
        {"unknown column", tableText("001}}A}}[[]]", "IGROUP}}", "CODE}}NOPE}}")},
        {"column named twice", tableText("001}}A}}[[]]", "IGROUP}}", "CODE}}code}}")},
        {"more values than columns", tableText("001}}A}}[[]]002}}B}}C}}[[]]")},
        {"a record without values", tableText("001}}A}}[[]]\r\n[[]]")},
        {"a code the key refuses twice", tableText("001}}A}}[[]]001}}B}}[[]]")},
    };
    for (const Bad &b : bad) {
        // Each file is recognised by the parser, so the error has to come from the load. OLD alone
        // must remain, with no transaction left open.
        EXPECT_THROW(loadTableText(conn(), *parseTableText(b.bytes)), AppError) << b.what;
        EXPECT_DOUBLE_EQ(names(), 1) << b.what;
        EXPECT_FALSE(conn().inTransaction());
    }
    // Returns the number of records loaded. The second record has one value for two columns, and
    // the missing name is stored as null.
    EXPECT_EQ(loadTableText(conn(), *parseTableText(tableText("001}}Caf\xE9}}[[]]002}}[[]]"))), 2);
    EXPECT_DOUBLE_EQ(names(), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from igroup where code = '001' and name = ?"),
                            {QStringLiteral(u"Caf\u00E9")}),
                     1);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("select count(*) from igroup where code = '002' and name is null")), 1);
    // A file without records is valid: it empties the table and reports 0.
    EXPECT_EQ(loadTableText(conn(), *parseTableText(tableText(""))), 0);
    EXPECT_DOUBLE_EQ(names(), 0);
}

// The tables that say who may log on and what each may do are never replaced from a text file, whatever
// case the file names them in; their rows stay as they were.
TEST_P(TableTextLoadTest, RefusesTheUsersAndRightsTables)
{
    // Rows are saved first because a table that was empty from the start would look untouched even
    // after being cleared; the check that before is above 0 guards this.
    saveMenuRights(conn(), QStringLiteral("MGR"), {QStringLiteral("mnusale")});
    saveTransRights(conn(), QStringLiteral("MGR"), {QStringLiteral("SALADD")});
    struct Case {
        const char *table;
        const char *countSql;
    };
    // Where no count query is given, only the refusal and the error are checked.
    const Case cases[] = {
        {"USERROLE}}", "select count(*) from userrole"},
        {"userrole}}", "select count(*) from userrole"},
        {"Menuitem}}", "select count(*) from menuitem"},
        {"DRAV_USER_ACTION}}", "select count(*) from drav_user_action"},
        {"PackpermTab}}", nullptr},
        {"progloginstat}}", nullptr},
        {"vunToolAudit}}", nullptr},
    };
    for (const Case &c : cases) {
        const TableTextFile file = *parseTableText(tableText("EVE}}x}}[[]]", c.table, "CODE}}NAME}}"));
        // The error from the load does not tell why it stopped, so the refusal's text is asked for
        // separately; it is the same answer a caller can get before loading anything.
        EXPECT_FALSE(tableTextRefusal(file).isEmpty()) << c.table;
        const double before = c.countSql ? scalar(QString::fromLatin1(c.countSql)) : 0;
        EXPECT_THROW(loadTableText(conn(), file), AppError) << c.table;
        if (c.countSql) {
            EXPECT_GT(before, 0) << c.table;
            EXPECT_DOUBLE_EQ(scalar(QString::fromLatin1(c.countSql)), before) << c.table;
        }
    }
    // The other side of the rule: an ordinary master gets an empty refusal, so the check does not
    // simply turn down whatever it is given.
    EXPECT_TRUE(tableTextRefusal(*parseTableText(tableText("", "IGROUP}}"))).isEmpty());
}

DRAV_DB_TEST_KINDS(TableTextLoadTest);
