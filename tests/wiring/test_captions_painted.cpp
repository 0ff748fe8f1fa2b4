// The captions of every window the program opens, as they are painted: an access letter underlined and no
// "&" on the screen, whether the caption's control or the window itself answers the letter.
#include "PaintedText.h"
#include "QuestionTableFixture.h"

#include "core/settings/SettingsStore.h"

#include <QLabel>

using namespace drav;
using namespace drav::test;

namespace {

QString shownName(const QWidget *w)
{
    return w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) +
           QLatin1Char(')');
}

bool richText(const QLabel *l)
{
    return l->textFormat() == Qt::RichText ||
           (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

} // namespace

using CaptionsPainted = QuestionTableTest;

// Every window of the program as its menu opens it, the windows the maintenance board opens and the modal
// forms they ask with, each as it opens and again after its Add, on a pharmacy linked with the hospital that
// bills its admitted patients (the registration number asked) and again with the hospital's patient ID
// asked: every shown caption with an "&" paints its letter underlined and no "&".
TEST_P(CaptionsPainted, EveryShownCaptionPaintsItsAccessLetterAndNoAmpersand)
{
    linkHospitalForIndoorBills();
    indoorBillDefaults();
    conn().execute(QStringLiteral("insert into item (code, name) values ('A1', 'Amoxycillin 500')"));
    showActive(&window());
    QStringList faults;
    QSet<QString> seen; // "form/label" of each caption with an "&" looked at
    const auto look = [&](const QString &where, QWidget *form) {
        for (QLabel *l : form->findChildren<QLabel *>()) {
            if (!l->isVisible() || !l->text().contains(u'&') || richText(l)) continue;
            seen << form->objectName() + QLatin1Char('/') + l->objectName();
            const PaintedText meant = captionAsMeant(l->text(), l);
            const PaintedText painted = paintedText(l);
            if (!samePainting(painted, meant))
                faults << QStringLiteral("%1 > %2 \"%3\" paints \"%4\", \"%5\" underlined")
                              .arg(where, shownName(l), l->text(), painted.drawn, painted.underlined);
        }
    };
    BackingOutPrompt backing;
    QString pass;
    backing.onModal = [&](QWidget *form) {
        form->show();
        settle();
        look(pass + shownName(form), form);
        form->hide();
    };
    const auto visit = [&](const LeafRun &run) { lookAsOpenedAndAfterAdd(run, pass, look); };
    look(QStringLiteral("main window"), &window());
    runEveryLeaf(backing, visit);
    runEveryBoardDoor(backing, visit);
    // The hospital's own patient ID asked in the sale windows, in place of the registration.
    pass = QStringLiteral("patient ID: ");
    setSettingValue(QStringLiteral("syISIPD"), QStringLiteral("N"), &conn());
    reloadTunVars(&conn());
    runEveryLeaf(backing, visit);

    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The sweep met the captions whose letters the sale and indoor-patient windows answer themselves.
    for (const char *caption :
         {"DravBills/Label9", "DravBills/Label20", "DravBills/lblpatname", "DravIPDBills/Label9"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(caption))) << caption;
}

DRAV_DB_TEST_KINDS(CaptionsPainted);
