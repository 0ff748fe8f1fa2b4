/*
 * Checks the queries and the layout behind the pickers without opening a window: receipt search,
 * room board, button layout and store batches. Most tests insert a small set of rows through the
 * fixture's helpers, run one request, then vary a single condition and compare the whole result,
 * order included. Results are turned into short strings, so one comparison covers several fields.
 * Receipt windows and expiry warnings are measured from the fixed kToday, but the linked store
 * compares bill dates with the real clock.
 */
#include "IndentsFixture.h"

#include "core/AppError.h"
#include "core/db/DbAccess.h"
#include "hospital/indents/RoomBoard.h"
#include "hospital/indents/StoreBatches.h"

using namespace drav;

namespace {

class HospitalPickers : public IndentTest {
protected:
    // By default a payment is not cancelled and has an empty cheque number, so a test names these
    // only when they matter.
    void payment(const char *rectno, const char *patno, const char *ptype, const QDateTime &bdate,
                 const char *cancel = "N", const char *chqno = "")
    {
        hospExec(QStringLiteral("INSERT INTO payment (rectno, patno, ptype, bdate, cancel, chqno) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(rectno), QString::fromLatin1(patno), QString::fromLatin1(ptype), bdate,
                  QString::fromLatin1(cancel), QString::fromLatin1(chqno)});
    }
    // Keeps the order of the search, so the expected lists check sorting as well as selection.
    QStringList receipts(const ReceiptCriteria &c)
    {
        QStringList out;
        for (const ReceiptRow &r : searchReceipts(c, hosp(), kToday))
            out << r.rectno;
        return out;
    }
    // The floor may be empty and the rate 0; the room's description then leaves that part out.
    void room(const char *code, const char *name, const char *rtype, const char *floor, double rate,
              int notInUse = 0)
    {
        hospExec(
            QStringLiteral(
                "INSERT INTO roommast (code, name, rtype, floor, rate, notinuse) VALUES (?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(rtype),
             QString::fromLatin1(floor), rate, notInUse});
    }
    // Every row is uncancelled with a pack of 10. An invalid expiry is stored as null, which is
    // how issues and loose stock are entered below.
    void storeRow(const char *icode, const char *batch, const char *tc, const char *ri, double qty,
                  double mrp, const QDate &expiry, const char *billno = "B1", const char *store = "G1")
    {
        hospExec(
            QStringLiteral("INSERT INTO storebilltr (icode, gcode, codefld1, expdt, qty, ri, cancel, mrp, "
                           "qtyperpack, billno, tc) VALUES (?, ?, ?, ?, ?, ?, 'N', ?, 10, ?, ?)"),
            {QString::fromLatin1(icode), QString::fromLatin1(store), QString::fromLatin1(batch),
             expiry.isValid() ? QVariant(QDateTime(expiry, QTime(0, 0))) : QVariant(), qty,
             QString::fromLatin1(ri), mrp, QString::fromLatin1(billno), QString::fromLatin1(tc)});
    }
    // Passed in wherever a query takes the day, so the expected windows and warnings do not shift
    // with the calendar.
    const QDate kToday{2026, 6, 15};
};

TEST_P(HospitalPickers, ReceiptSearchSelectsByKindDateAndParticulars)
{
    // The name carries a quote and a percent sign, the two characters that could end an SQL string
    // or act as a wildcard in LIKE.
    hospExec(QStringLiteral("INSERT INTO patient (code, name, age, sex, mobile) VALUES ('P2', 'O''BRIEN 50% "
                            "OFF', 40, 'F', '98100')"));
    addRegistration(QStringLiteral("OP2"), QStringLiteral("O"), QStringLiteral("N"), {},
                    QStringLiteral("P2"));
    const QDateTime noon(kToday, QTime(12, 0));
    payment("R1", "IP1", "PA", noon);
    // Noon yesterday plus 43200 - 30 seconds is 23:59:30, inside the last minute that the Today
    // window still takes in.
    payment("R2", "OP2", "AD", noon.addDays(-1).addSecs(12 * 3600 - 30)); // yesterday 23:59:30
    payment("R3", "OP2", "RF", noon.addDays(-5));
    payment("R4", "IP1", "CB", noon.addDays(-40));
    // Both 400 days old and cancelled, so it stays out of the two debit note cases for different
    // reasons: its age under the year window, its cancel flag under hideCancelled.
    payment("R5", "IP1", "DT", noon.addDays(-400), "Y");
    payment("R6", "OP2", "CN", noon.addDays(-2), "N", "CHQ-77");
    // A request does not cancel R1; it drops out only when leaveOutCancelRequests is set.
    hospExec(QStringLiteral("INSERT INTO zu_Request_Cancellation (receiptno) VALUES ('R1')"));

    // Each case starts from default criteria, which mean receipts of any date, and set changes
    // only what the case is about.
    struct Case {
        const char *name;
        std::function<void(ReceiptCriteria &)> set;
        QStringList expected;
    };
    // PA and AD both count as receipts, so R1 and R2 are the full default list, the earlier
    // payment first. Text conditions differ in where they match: a registration number from its
    // start, so "P2" misses OP2, but a mobile number anywhere, so "810" finds 98100. "N%O" would
    // match "O'BRIEN 50% OFF" if the percent sign were a wildcard.
    const QList<Case> cases{
        {"receipts of any date", [](ReceiptCriteria &) {}, {"R2", "R1"}},
        {"refunds", [](ReceiptCriteria &c) { c.kind = ReceiptKind::Refund; }, {"R3"}},
        {"credit notes by cheque",
         [](ReceiptCriteria &c) {
             c.kind = ReceiptKind::CreditNote;
             // Matches inside CHQ-77 although the case differs.
             c.chequeNo = QStringLiteral("q-7");
         },
         {"R6"}},
        {"debit notes are one list with their other conditions",
         [](ReceiptCriteria &c) {
             c.kind = ReceiptKind::DebitNote;
             c.window = ReceiptWindow::Year;
         },
         {"R4"}},
        {"hidden cancelled",
         [](ReceiptCriteria &c) {
             c.kind = ReceiptKind::DebitNote;
             c.hideCancelled = true;
         },
         {"R4"}},
        {"today reaches back to 23:59 yesterday",
         [](ReceiptCriteria &c) { c.window = ReceiptWindow::Today; },
         {"R2", "R1"}},
        {"a range upside down finds nothing",
         [this](ReceiptCriteria &c) {
             // The bounds are taken as given, 15 June to 12 June; they are not swapped, and the
             // empty result is no error.
             c.window = ReceiptWindow::Range;
             c.from = kToday;
             c.to = kToday.addDays(-3);
         },
         {}},
        {"a range of one day includes its whole day",
         [this](ReceiptCriteria &c) {
             // R1 was paid at 12:00, so an upper bound at the day's first midnight would lose it.
             // R2 at 23:59:30 the day before stays out, unlike in the Today window.
             c.window = ReceiptWindow::Range;
             c.from = kToday;
             c.to = kToday;
         },
         {"R1"}},
        {"IPD only", [](ReceiptCriteria &c) { c.patientType = ReceiptPatientType::Ipd; }, {"R1"}},
        {"cancellation requests left out",
         [](ReceiptCriteria &c) { c.leaveOutCancelRequests = true; },
         {"R2"}},
        {"registration number from its start",
         [](ReceiptCriteria &c) { c.regNo = QStringLiteral("P2"); },
         {}},
        {"a quote and a percent sign are matched as typed",
         [](ReceiptCriteria &c) { c.name = QStringLiteral("'brien 50%"); },
         {"R2"}},
        {"percent is no wildcard", [](ReceiptCriteria &c) { c.name = QStringLiteral("N%O"); }, {}},
        {"age and sex",
         [](ReceiptCriteria &c) {
             c.age = QStringLiteral("40");
             // The full word must match the stored letter F.
             c.sex = QStringLiteral("Female");
         },
         {"R2"}},
        {"an age that is no number sets no condition",
         [](ReceiptCriteria &c) { c.age = QStringLiteral("forty"); },
         {"R2", "R1"}},
        {"mobile in any number", [](ReceiptCriteria &c) { c.mobile = QStringLiteral("810"); }, {"R2"}},
    };
    for (const Case &k : cases) {
        ReceiptCriteria c;
        k.set(c);
        EXPECT_EQ(receipts(c), k.expected) << k.name;
    }
    // Maps a form's number to a kind; a number without a kind of its own, such as 7, falls back to
    // receipts.
    EXPECT_EQ(receiptKindOf(3), ReceiptKind::DebitNote);
    EXPECT_EQ(receiptKindOf(7), ReceiptKind::Receipt);
}

// Covers how a room's state, names and rate make up its description, then how the request's
// filters narrow the list.
TEST_P(HospitalPickers, RoomBoardReadsTakenAndVacantRoomsWithTheirTexts)
{
    // OLD is not in use, which removes its room R5 from every list below, even though the room
    // itself is in use.
    hospExec(QStringLiteral(
        "INSERT INTO rtype (code, name, notinuse, isemergency) VALUES ('GEN', 'General', 0, 0), "
        "('ICU', 'Intensive', 0, 1), ('OLD', 'Old Wing', 1, 0)"));
    // F2 has no name, so the descriptions show its code instead.
    hospExec(QStringLiteral(
        "INSERT INTO floormart (code, name, notinuse) VALUES ('F1', 'First', 0), ('F2', '', 0)"));
    // The quote in the code has to survive the room lookup, the stay lookup and the list of taken
    // rooms.
    room("R'1", "Ward A", "GEN", "F1", 500);
    room("R2", "Ward B", "GEN", "F2", 0);
    room("R3", "ICU 1", "ICU", "", 900);
    room("R4", "Closed", "GEN", "F1", 0, 1);
    room("R5", "Old", "OLD", "F1", 0);
    room("R6", "Blocked", "ICU", "F1", 0);
    hospExec(QStringLiteral("INSERT INTO billtr (patno, icode, power, isaddroom, adate, fromdate) "
                            "VALUES ('IP1', 'R''1', 'R''1', 0, 'N', ?)"),
             {QDateTime(QDate(2026, 6, 1), QTime(10, 0))});
    // A block shows only on a room the caller also lists as taken; with that list empty, R6 counts
    // as vacant.
    hospExec(QStringLiteral("INSERT INTO ZU_ROOMBLOCK_DETAILS (rcode) VALUES ('R6')"));

    RoomBoardRequest r;
    // R4 is not in use and appears only because it is listed here. It has neither a stay nor a
    // block, so its text says nothing about who holds it.
    r.occupiedRooms = {QStringLiteral("R'1"), QStringLiteral("R6"), QStringLiteral("R4")};
    r.category = QStringLiteral("ALL");
    r.floor = QStringLiteral("ALL");
    r.sort = RoomSort::Code;
    QStringList got;
    // Plus marks a vacant room and minus a taken one, put before the description so that one
    // string shows both.
    for (const RoomEntry &e : roomBoard(r, hosp()))
        got << e.code.trimmed() + (e.vacant ? "+" : "-") + QStringLiteral(" ") + e.description;
    // Parts without a value are skipped: R2 has rate 0 and shows no rate, R3 has no floor and
    // shows none.
    EXPECT_EQ(got, (QStringList{
                       "R'1- Ward A(R'1) is Occupied by Patient RAM KUMAR(IP1),Room Category is General,"
                       "Room Floor is First,Room Rate is 500",
                       "R2+ Ward B(R2) is Vacant,Room Category is General,Room Floor is F2,",
                       "R3+ ICU 1(R3) is Vacant,Room Category is Intensive,Room Rate is 900",
                       "R4- Room Category is General,Room Floor is First,",
                       "R6- Blocked(R6) is Blocked for Maintenance IssuesRoom Category is Intensive,"
                       "Room Floor is First,",
                   }));

    struct Case {
        const char *name;
        std::function<void(RoomBoardRequest &)> set;
        QStringList codes;
    };
    // Sorting by name puts Blocked, Closed and Ward A in that order, which is R6, R4, R'1 and the
    // reverse of their codes.
    const QList<Case> cases{
        {"no taken rooms: every room in use is vacant",
         [](RoomBoardRequest &q) { q.occupiedRooms.clear(); },
         {"R'1", "R2", "R3", "R6"}},
        {"only vacant", [](RoomBoardRequest &q) { q.onlyVacant = true; }, {"R2", "R3"}},
        {"a category", [](RoomBoardRequest &q) { q.category = QStringLiteral("ICU"); }, {"R3", "R6"}},
        {"a floor, sorted by name",
         [](RoomBoardRequest &q) {
             q.floor = QStringLiteral("F1");
             q.sort = RoomSort::Name;
         },
         {"R6", "R4", "R'1"}},
    };
    for (const Case &k : cases) {
        // A copy, so one case's changes do not reach the next.
        RoomBoardRequest q = r;
        k.set(q);
        QStringList codes;
        for (const RoomEntry &e : roomBoard(q, hosp()))
            codes << e.code.trimmed();
        EXPECT_EQ(codes, k.codes) << k.name;
    }
    // For an emergency only the emergency categories are offered, and without the ALL entry that
    // heads the ordinary floor list.
    const RoomFilters emergency = roomFilters(hosp(), true);
    EXPECT_EQ(emergency.categoryCodes, (QStringList{"ICU"}));
    EXPECT_EQ(roomFilters(hosp(), false).floors, (QStringList{"ALL", "F1", "F2"}));
}

// A hospital database without the room tables (one its link never set up for rooms) is told in the
// program's words naming the table it lacks, not in the database's, and no board is read.
TEST_P(HospitalPickers, ABoardWithoutTheRoomTablesNamesTheTableItLacks)
{
    // Dropped one after the other: each is the first the board misses.
    for (const char *table : {"roommast", "rtype"}) {
        SCOPED_TRACE(table);
        // Nothing restores the table, so in the second round both are gone and the message must
        // name rtype alone: it is looked for before roommast, and the first one missing ends the
        // search.
        hosp().execute(QStringLiteral("DROP TABLE ") + QLatin1String(table));
        const QString words =
            QStringLiteral("the hospital's database has no table %1, which Room Status reads")
                .arg(QLatin1String(table));
        // Returns an empty string when the right words were thrown, otherwise the message that
        // came instead or a note that nothing was thrown, so a failed comparison prints what
        // happened. Exceptions of other types pass through and fail the test.
        const auto refused = [&](const std::function<void()> &read) {
            try {
                read();
            } catch (const AppError &e) {
                return e.message().contains(words) ? QString() : e.message();
            }
            return QStringLiteral("read without a word");
        };
        // The filters and the board are checked apart, since either may be the first to read the
        // tables.
        EXPECT_EQ(refused([this] { roomFilters(hosp(), false); }), QString());
        EXPECT_EQ(refused([this] { roomBoard(RoomBoardRequest{}, hosp()); }), QString());
    }
}

TEST_P(HospitalPickers, RoomBoardFindsEachTakenRoomsLatestStayOrBlockWhateverTheCodesCase)
{
    hospExec(QStringLiteral(
        "INSERT INTO rtype (code, name, notinuse, isemergency) VALUES ('GEN', 'General', 0, 0)"));
    hospExec(QStringLiteral("INSERT INTO floormart (code, name, notinuse) VALUES ('F1', 'First', 0)"));
    // All six rooms share one name, type and floor, so the descriptions differ only by code and
    // state. A6 is never listed as taken.
    for (const char *code : {"A1", "A2", "A3", "A4", "A5", "A6"})
        room(code, "Ward", "GEN", "F1", 0);
    hospExec(QStringLiteral("INSERT INTO patient (code, name) VALUES ('P2', 'SITA DEVI')"));
    // IP2 and OP3 belong to the same patient, so only the kind of registration separates the stay
    // that counts from the one that does not.
    addRegistration(QStringLiteral("IP2"), QStringLiteral("I"), QStringLiteral("N"), {},
                    QStringLiteral("P2"));
    addRegistration(QStringLiteral("OP3"), QStringLiteral("O"), QStringLiteral("N"), {},
                    QStringLiteral("P2"));
    // The day is in June 2026 and decides which of several stays is the latest.
    const auto stay = [this](const char *patno, const char *room, const char *power, int addRoom,
                             const char *adate, int day) {
        hospExec(QStringLiteral("INSERT INTO billtr (patno, icode, power, isaddroom, adate, fromdate) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(patno), QString::fromLatin1(room), QString::fromLatin1(power), addRoom,
                  QString::fromLatin1(adate), QDateTime(QDate(2026, 6, day), QTime(10, 0))});
    };
    stay("IP1", "a1", "a1", 0, "N", 1); // an earlier stay, its code in another case
    stay("IP2", "A1", "A1", 0, "N", 5); // the latest stay decides
    stay("IP1", "A2", "A2", 0, "Y", 1); // left the room
    stay("OP3", "A3", "A3", 0, "N", 1); // not an admission
    // Its power holds X, so an added room has to be found through icode.
    stay("IP1", "a4", "X", 1, "N", 1);  // an added room, its code in another case
    stay("IP2", "A5", "A5", 0, "N", 1); // blocked as well: the block wins
    // Lower case here against A5 in the room table; the block must still be found.
    hospExec(QStringLiteral("INSERT INTO ZU_ROOMBLOCK_DETAILS (rcode) VALUES ('a5')"));

    RoomBoardRequest r;
    // A1 is listed in lower case as well, so matching the taken rooms must ignore case too.
    r.occupiedRooms = {QStringLiteral("a1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4"),
                       QStringLiteral("A5")};
    r.category = QStringLiteral("ALL");
    r.floor = QStringLiteral("ALL");
    r.sort = RoomSort::Code;
    QStringList got;
    for (const RoomEntry &e : roomBoard(r, hosp()))
        got << e.description + QStringLiteral(" | ") + e.patientText;
    // Ends with the separator the loop puts between description and patient text. A2 and A3 give
    // just this: taken, but with no current admission to name, they are called neither occupied
    // nor vacant.
    const QString tail = QStringLiteral("Room Category is General,Room Floor is First, | ");
    // A1 shows IP2, whose stay began on 5 June, over IP1's of 1 June. For a blocked room the
    // patient text carries the block instead of a name, its trailing space included.
    EXPECT_EQ(got, (QStringList{
                       "Ward(A1) is Occupied by Patient SITA DEVI(IP2)," + tail + "SITA DEVI(IP2)",
                       tail,
                       tail,
                       "Ward(A4) is Occupied by Patient RAM KUMAR(IP1)," + tail + "RAM KUMAR(IP1)",
                       "Ward(A5) is Blocked for Maintenance Issues" + tail + "Blocked for Maintenance ",
                       "Ward(A6) is Vacant," + tail,
                   }));
}

TEST_P(HospitalPickers, BoardLayoutPlacesEveryRoomAndReportsTheHeightToScroll)
{
    // The design-size board: 11745 by 7185.
    const BoardLayout one = boardLayout(1535, 1535, 1, 1335);
    EXPECT_EQ(one.side, 1335);
    ASSERT_EQ(one.places.size(), 1);
    EXPECT_EQ(one.places[0].topLeft(), QPoint(0, 0)); // one column and row: no gaps
    const BoardLayout many = boardLayout(11745, 7185, 41, 1335);
    ASSERT_EQ(many.places.size(), 41);
    // The reported columns and rows may hold fewer than 41 places; the list of places still has
    // one for each room, and contentHeight covers the rows that run below the board.
    EXPECT_LE(many.columns * many.rows, 41);
    for (const QRect &p : many.places) {
        EXPECT_LE(p.right(), 11745);
        EXPECT_LE(p.bottom(), many.contentHeight);
    }
    EXPECT_GT(many.contentHeight, 7185); // the last row lies below the board, so the board scrolls
    // No rooms is a valid request and must not divide by a zero count.
    EXPECT_TRUE(boardLayout(11745, 7185, 0, 1335).places.isEmpty());
    // Buttons whose names need more than the side: each place as wide and high as the caption needs, fewer
    // to a row, and never wider than the board.
    for (const QSize least : {QSize(1905, 450), QSize(20000, 450), QSize(900, 1500)}) {
        const BoardLayout wide = boardLayout(11745, 7185, 41, 1335, least);
        ASSERT_EQ(wide.places.size(), 41);
        for (const QRect &p : wide.places) {
            // A caption wider than the board cannot be met in full; for 20000 the width is held to
            // 11745, which leaves one button to a row.
            EXPECT_GE(p.width(), std::min(least.width(), 11745));
            EXPECT_GE(p.height(), least.height());
            EXPECT_LE(p.right(), 11745);
            EXPECT_LE(p.bottom(), wide.contentHeight);
        }
        // Compares each place with the one before it, which catches buttons overlapping within a
        // row.
        for (int i = 1; i < wide.places.size(); ++i)
            EXPECT_FALSE(wide.places[i].intersects(wide.places[i - 1]));
    }
}

TEST_P(HospitalPickers, StoreBatchesShowPositiveBalancesAndFillMissingMrps)
{
    // M1 and M2 share the salt code PCM, which makes each the other's generic. M3 is not kept by
    // batch and is the only one with an MRP in the master.
    hospExec(QStringLiteral(
        "INSERT INTO medimast (code, name, isbatch, mrp, saltcode) VALUES "
        "('M1', 'Paracip', 1, 0, 'PCM'), ('M2', 'Calpol', 1, 0, 'PCM'), ('M3', 'Loose', 0, 4, '')"));
    // Counted from kToday, 15 June 2026: these are 15 September and 15 October.
    const QDate soon = kToday.addMonths(3);
    const QDate later = kToday.addMonths(4);
    storeRow("M1", "L1", "PU", "R", 10, 0, later); // bought without MRP
    storeRow("M1", "L1", "OI", "S", 5, 0, {}, "B2");
    storeRow("M1", "L1", "PU", "R", 5, 12, soon, "B3", "G2"); // another store's purchase fills the MRP
    storeRow("M1", "L1", "SA", "I", 4, 0, {}, "S1");
    storeRow("M1", "L2", "PU", "R", 3, 9, later);
    storeRow("M1", "L2", "SA", "I", 3, 0, {}, "S2"); // nothing left
    storeRow("M2", "X1", "OI", "S", 6, 0, later);
    storeRow("M3", "", "PU", "R", 2, 0, {});

    // The item code is put in front only when the row carries one, which the generic list does and
    // the item's own list does not.
    const auto text = [](const QList<StoreBatchRow> &rows) {
        QStringList out;
        for (const StoreBatchRow &r : rows)
            out << QStringLiteral("%1%2 %3 %4 %5")
                       .arg(r.icode.isEmpty() ? QString() : r.icode + QLatin1Char('/'), r.batch,
                            r.expiry.toString(QStringLiteral("dd/MMM/yyyy")))
                       .arg(r.balance)
                       .arg(r.mrp);
        return out;
    };
    StoreBatchRequest r{.icode = QStringLiteral("M1"), .gcode = QStringLiteral("G1")};
    StoreBatchList list = storeBatches(r, hosp());
    EXPECT_TRUE(list.batchWise);
    // 10 + 5 - 4 = 11 in G1. The MRP 12 comes from G2's purchase and brings that row's September
    // expiry with it, although G1's own purchase says October; G2's 5 pieces are not counted.
    EXPECT_EQ(text(list.rows), (QStringList{"L1 15/Sep/2026 11 12"}));
    // Adds L2, whose 3 - 3 = 0 kept it out above; its MRP and expiry are still those of its
    // purchase.
    r.zeroBalance = true;
    EXPECT_EQ(text(storeBatches(r, hosp()).rows),
              (QStringList{"L1 15/Sep/2026 11 12", "L2 15/Oct/2026 0 9"}));
    EXPECT_EQ(text(storeBatches({.icode = QStringLiteral("M1"), .gcode = QStringLiteral("G2")}, hosp()).rows),
              (QStringList{"L1 15/Sep/2026 5 12"}));
    r.zeroBalance = false;
    // Names a bill to leave out, by number and type together. Without the 4 issued on S1 the
    // balance is 10 + 5 = 15, which is what may be used while that bill is being edited.
    r.billno = QStringLiteral("S1");
    r.tc = QStringLiteral("SA");
    EXPECT_EQ(text(storeBatches(r, hosp()).rows), (QStringList{"L1 15/Sep/2026 15 12"}));
    r.billno.clear();
    // Lists M2 for M1 and not M1 itself. No row of X1 has an MRP and neither does its master, so
    // it stays 0.
    EXPECT_EQ(text(genericStoreBatches(r, hosp())), (QStringList{"M2/X1 15/Oct/2026 6 0"}));
    StoreBatchList loose =
        storeBatches({.icode = QStringLiteral("M3"), .gcode = QStringLiteral("G1")}, hosp());
    EXPECT_FALSE(loose.batchWise);
    // One row with neither batch nor expiry, hence the two leading spaces; the missing MRP is
    // taken from the master's 4.
    EXPECT_EQ(text(loose.rows), (QStringList{"  2 4"}));
    EXPECT_TRUE(
        storeBatches({.icode = QStringLiteral("M1"), .gcode = QStringLiteral("G9")}, hosp()).rows.isEmpty());

    struct Expiry {
        QDate date;
        bool soon;
    };
    // The limit is the end of the third month ahead, not the exact day: from 15 June, 30 September
    // still warns and 1 October does not. A date already past warns too, while 1 January 1979 and
    // an invalid date never do.
    for (const Expiry &e : {Expiry{kToday.addMonths(3), true}, Expiry{QDate(2026, 9, 30), true},
                            Expiry{QDate(2026, 10, 1), false}, Expiry{kToday.addDays(-1), true},
                            Expiry{QDate(1979, 1, 1), false}, Expiry{QDate(), false}})
        EXPECT_EQ(expiresSoon(e.date, kToday), e.soon) << e.date.toString().toStdString();
}

TEST_P(HospitalPickers, TheLinkedStoreListsItsOwnBatchesForThisPharmacysCompany)
{
    // isbatch is 0 here, but the linked store's own item master below asks for a batch number, and
    // that one decides batchWise.
    hospExec(QStringLiteral("INSERT INTO medimast (code, name, isbatch, mrp, rate, taxp, qtyperpack) VALUES "
                            "('M1', 'Paracip', 0, 0, 7, 12, 10)"));
    hospExec(QStringLiteral("INSERT INTO ERP_Store_itemmaster (code, isrequiredbatchno) VALUES ('M1', 1)"));
    // Makes C1 the company whose rows are listed unless the request asks for all companies.
    hospExec(QStringLiteral("INSERT INTO orvik_ledgerforzu (defaultcompany) VALUES ('C1')"));
    hospExec(QStringLiteral("INSERT INTO erp_store_companymaster (code) VALUES ('C1'), ('C2')"));
    const QDateTime past(QDate(2020, 1, 1), QTime(9, 0));
    // Taken from the real clock because storeBatches is not given a day; a fixed date would one
    // day lie in the past and let L3 in.
    const QDateTime future = QDateTime::currentDateTime().addDays(30);
    for (const auto &[code, when] :
         {std::pair{"SB1", past}, std::pair{"SB2", past}, std::pair{"SB9", future}})
        hospExec(QStringLiteral("INSERT INTO ERP_Store_Bill (code, idate) VALUES (?, ?)"),
                 {QString::fromLatin1(code), when});
    // In this table ri is a number that multiplies the quantity: 1 receives, -1 issues and 0
    // leaves the stock alone. The item and the store are the same for every row.
    const auto row = [this](const char *batch, const char *tc, int ri, double qty, double mrp,
                            const QDate &exp, const char *bill, const char *company = "C1") {
        hospExec(
            QStringLiteral("INSERT INTO ERP_Store_Billtr (icode, batchno, expdate, qty, ri, mrp, storecode, "
                           "companycode, billcode, tc) VALUES ('M1', ?, ?, ?, ?, ?, 'S1', ?, ?, ?)"),
            {QString::fromLatin1(batch), exp.isValid() ? QVariant(QDateTime(exp, QTime(0, 0))) : QVariant(),
             qty, ri, mrp, QString::fromLatin1(company), QString::fromLatin1(bill), QString::fromLatin1(tc)});
    };
    const QDate exp1(2027, 3, 1), exp2(2027, 8, 1);
    row("L1", "PU", 1, 10, 0, exp1, "SB1");      // the greatest MRP of the batch's receipts
    row("L1", "GR", 1, 2, 15, exp2, "SB2");      // brings the latest expiry
    row("L1", "IS", -1, 4, 0, {}, "SB2");        // issued
    row("L2", "PU", 1, 5, 0, exp2, "SB1");       // no MRP anywhere: the master's rate
    row("L3", "PU", 1, 6, 20, exp1, "SB9");      // dated after now: not yet in the store
    row("L4", "PU", 1, 3, 9, exp1, "SB1", "C2"); // another company's
    row("L5", "TR", 1, 1, 0, {}, "SB1");         // shown without expiry: filled from its receipts
    row("L5", "PU", 0, 0, 18, exp1, "SB1");      // a receipt that moves no stock

    // Shows month and year of the expiry, and adds pack size and tax, which come from the item
    // master.
    const auto text = [](const StoreBatchList &list) {
        QStringList out;
        for (const StoreBatchRow &r : list.rows)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(r.batch, r.expiry.toString(QStringLiteral("MMM/yyyy")))
                       .arg(r.balance)
                       .arg(r.mrp)
                       .arg(r.qtyPerPack)
                       .arg(r.taxp);
        return out;
    };
    StoreBatchRequest r{.icode = QStringLiteral("M1"), .gcode = QStringLiteral("S1"), .linkedStore = true};
    StoreBatchList list = storeBatches(r, hosp());
    EXPECT_TRUE(list.batchWise);
    // L1: 10 + 2 - 4; the higher MRP of its receipts brings that receipt's expiry.
    EXPECT_EQ(text(list),
              (QStringList{"L1 Aug/2027 8 15 10 12", "L2 Aug/2027 5 7 10 12", "L5 Mar/2027 1 18 10 12"}));
    // Lets in L4 of company C2 as the fourth row; L3 stays out, because its bill is still dated in
    // the future.
    r.acrossCompanies = true;
    EXPECT_EQ(text(storeBatches(r, hosp())).size(), 4);
    r.acrossCompanies = false;
    // Both the receipt of 2 and the issue of 4 are on SB2, so L1 goes back to 10 with the March
    // expiry, and its price falls to the master's rate of 7. No tc is needed here, unlike in the
    // pharmacy's own store.
    r.billno = QStringLiteral("SB2"); // the bill being edited is left out, and with it the receipt's MRP
    EXPECT_EQ(text(storeBatches(r, hosp())).first(), QStringLiteral("L1 Mar/2027 10 7 10 12"));
    r.billno.clear();
    // Narrows the list to a single batch; its figures are the same as in the full list.
    r.useBatchNo = QStringLiteral("L2");
    EXPECT_EQ(text(storeBatches(r, hosp())), (QStringList{"L2 Aug/2027 5 7 10 12"}));

    // The setting chooses the linked store, and "syopmltrg" its kept balances, as they stand.
    setTun(QStringLiteral("syopdVKStr"), QStringLiteral("Y"));
    setTun(QStringLiteral("syopmltrg"), QStringLiteral("Y"));
    hospExec(QStringLiteral(
                 "INSERT INTO ERP_Item_Balance_Batch (icode, batchno, expdate, balance, mrp, storecode, "
                 "companycode) VALUES ('M1', 'K1', ?, -2, 11, 'S1', 'C1'), "
                 "('M1', 'K2', ?, 4, 11, 'S1', 'C2')"),
             {QDateTime(exp1, QTime(0, 0)), QDateTime(exp1, QTime(0, 0))});
    // K1 is listed at -2 without zeroBalance being asked for, since a kept balance is not filtered
    // by its amount. K2 belongs to C2 and stays out, and the batches known from the bills no
    // longer appear. Pack size and tax still come from the item master.
    EXPECT_EQ(text(storeBatches({.icode = QStringLiteral("M1"), .gcode = QStringLiteral("S1")}, hosp())),
              (QStringList{"K1 Mar/2027 -2 11 10 12"}));
}

} // namespace

// Gives the suite its parameters; without them none of the TEST_P bodies above would run.
DRAV_DB_TEST_KINDS(HospitalPickers);
