/*
 * Checks the four quick-access departments kept per user: saving, loading, and turning the saved
 * slots into buttons. A save replaces the user's whole row by a delete and an insert, which must
 * succeed or fail together.
 */
#include "HospselFixture.h"

#include "core/AppError.h"
#include "hospital/services/FastAccess.h"

using namespace drav;
using namespace drav::test;

namespace {

class FastAccessTest : public HospselTest {
protected:
    // Each button reads slot:code:caption, with slots counted from 0. An empty offered list sets
    // no limit.
    QStringList buttons(const QStringList &offered = {})
    {
        QStringList out;
        for (const FastAccessButton &b : fastAccessButtons(hosp(), loadFastAccess(hosp(), "RAVI"), offered))
            out << QStringLiteral("%1:%2:%3").arg(b.slot).arg(b.code, b.caption);
        return out;
    }
};

TEST_P(FastAccessTest, FourDepartmentsSavedPerUserAndShownAsButtons)
{
    EXPECT_TRUE(buttons().isEmpty());
    EXPECT_TRUE(loadFastAccess(hosp(), "RAVI")[0].code.isEmpty());
    // D2 is saved as LAB although the department is named PATHOLOGY, which shows that the caption
    // comes from the saved row.
    saveFastAccess(hosp(), "RAVI",
                   {{{"D1", "CARDIOLOGY"}, {"DX", "OLD WARD"}, {"GONE", "OLD NAME"}, {"D2", "LAB"}}});
    saveFastAccess(hosp(), "O'NEIL", {{{"D3", "MEDICINES"}, {}, {}, {}}});
    // A discarded department has no button; a code no department holds keeps its saved name.
    EXPECT_EQ(buttons(), (QStringList{"0:D1:CARDIOLOGY", "2:GONE:OLD NAME", "3:D2:LAB"}));
    // Filtering does not renumber: D2 keeps slot 3.
    EXPECT_EQ(buttons({"D2"}), (QStringList{"3:D2:LAB"}));
    EXPECT_EQ(loadFastAccess(hosp(), "RAVI")[1].name, "OLD WARD");
    EXPECT_EQ(loadFastAccess(hosp(), "O'NEIL")[0].code, "D3");

    // Saving again replaces the user's row; a cleared slot loses its button.
    saveFastAccess(hosp(), "RAVI", {{{"D1", "CARDIOLOGY"}, {}, {}, {}}});
    EXPECT_EQ(buttons(), (QStringList{"0:D1:CARDIOLOGY"}));
    EXPECT_EQ(hospScalar("SELECT COUNT(*) FROM zu_fast_access_dept WHERE username = 'RAVI'"), 1);

    EXPECT_EQ(departmentName(hosp(), " D2 "), "PATHOLOGY");
    EXPECT_EQ(departmentName(hosp(), "NONE"), "");
    // On SQLite "d1" must return the stored spelling D1; for other databases the test only asks
    // that both spellings give the same answer.
    EXPECT_EQ(knownDepartment(hosp(), "d1"), kind() == DbKind::Sqlite ? "D1" : knownDepartment(hosp(), "D1"));
    EXPECT_EQ(knownDepartment(hosp(), "NONE"), "");
}

TEST_P(FastAccessTest, FailedSaveKeepsTheRowBefore)
{
    saveFastAccess(hosp(), "RAVI", {{{"D1", "CARDIOLOGY"}, {}, {}, {}}});
    // The insert fails after the delete: the delete must not stand alone.
    hospExec("ALTER TABLE zu_fast_access_dept DROP COLUMN dname4");
    EXPECT_THROW(saveFastAccess(hosp(), "RAVI", {{{"D2", "LAB"}, {}, {}, {}}}), AppError);
    // Read by plain SQL, so the check does not depend on the dropped column.
    EXPECT_EQ(hospText("SELECT dcode1 FROM zu_fast_access_dept WHERE username = 'RAVI'"), "D1");
}

DRAV_DB_TEST_KINDS(FastAccessTest);

} // namespace
