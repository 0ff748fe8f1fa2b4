#pragma once

#include "UiTest.h"
#include "WiringFixture.h"

#include "billing/salebill/SaleBillDraft.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>

#include <functional>

class QWidget;

namespace drav {
class Grid;
}

namespace drav::test {

// The real program's wiring (WiringTest) over the documents and files the windows' questions guard, with
// the keys that open and press the windows.
class QuestionTableTest : public WiringTest {
protected:
    void TearDown() override;
    // Items A1 (margin 10), AMOXY500TAB (a code longer than 8) and P1 of group G; purchases PU00001 to
    // PU00004 of A1, PU00001 with the supplier's number INV77; a stock adjustment, a challan, an opening of 3
    // of A1 in batch OB1, a stock count of 7 of A1; a cash sale CS00001 and a
    // refund against it; a line of an item not in the master; panel P; the next year's database named by
    // the export connection file; a table file of IGROUP.
    void prepareDocuments();
    // The hospital product's database linked, with one admitted patient, P001, with a discharge order: the
    // start page lists it first.
    void linkHospital();
    // The hospital product's database linked with every table the link knows, and its admission P001 of
    // patient PC1 open: the indoor-patient windows bill it.
    void linkHospitalForIndoorBills();
    QString patientHeld();
    // Every right to add and to change bills of every kind, as the rights form ticks them.
    static QSet<QString> billRights();
    // The cash sale's series CS, its party CASH and sale account SALE, as the billing defaults form saves
    // them.
    void cashSaleDefaults();
    // The indoor-patient bills' credit ledger and sale account (the returns' too), as that form saves them.
    void indoorBillDefaults();
    // An open running bill of the counter sale, of 1 of A1 in batch B1 at 2.50, as the counter sale saves it.
    static SaleBillDraft runningBillOfA1(const QString &billNo);
    // The form of the newest frame child of that class.
    template <typename Form> Form *shown()
    {
        Form *found = nullptr;
        for (QMdiSubWindow *sub : window().mdiArea()->subWindowList())
            if (auto *f = qobject_cast<Form *>(sub->widget())) found = f;
        return found;
    }
    template <typename Form> Form *openByMenu(const char *command)
    {
        EXPECT_TRUE(window().runCommand(QString::fromLatin1(command))) << command;
        settle();
        return shown<Form>();
    }
    // A window the maintenance board's door opens by its form name.
    template <typename Form> Form *openByDoor(const char *formName)
    {
        openNamed(formName);
        return shown<Form>();
    }
    // A button pressed as the keyboard presses it: the focus on it, then Space.
    // A document window: one that can refuse its save, or one whose save button the program marks as such.
    static bool isDocumentWindow(QWidget *w);
    struct DocumentWindow {
        QString name;               // the menu leaf or the opener
        std::function<void()> open; // opens it afresh
    };
    // The document windows: a window a menu leaf opens, or a document opener the program installed, that
    // is a document window; a kind of window met once.
    QList<DocumentWindow> documentWindows();
    // The documents of prepareDocuments on a pharmacy linked with the hospital for the indoor-patient
    // windows (their registration a code box), the cash sale's defaults set, and its document windows.
    QList<DocumentWindow> preparedDocumentWindows();
    static void pressButton(QWidget *form, const char *name);
    static void pressKey(QWidget *target, Qt::Key key);
    QString value(const QString &sql, const QVariantList &params = {});
    QString purchaseCancelled(const QString &billNo);
    // The document's head and item rows, counted.
    QString documentRows(const char *tc, const QString &billNo);
    static QString rowColour(Grid *grid, int row);
    // The manager's password typed again where a tool asks for it.
    void expectReauth();
    // The batch list of a line's item, where it comes next: batch B1 taken by Enter on it.
    void expectBatchB1Chosen();
    // The group codes, in order, joined by commas.
    QString groups();
    static QString fileText(const QString &path);

    QString adjustmentNo, challanNo, refundNo;
    QString newYearDb, exportFile, groupsFile;

private:
    void openNamed(const char *formName);
    QTemporaryDir m_files;
    QString m_hospDb; // the linked hospital's server database, to drop
};

} // namespace drav::test
