#include "app/StartRoutine.h"

#include "app/CheckWindows.h"

#include "accounts/books/Books.h"
#include "accounts/forms/BillsDetailsForm.h"
#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/DrCrNoteForm.h"
#include "accounts/forms/LedgerCommands.h"
#include "accounts/forms/ReceiptCommands.h"
#include "accounts/forms/StatementCommands.h"
#include "accounts/forms/VoucherCommands.h"
#include "accounts/ledger/BalanceChartDoor.h"
#include "accounts/ledger/LedgerServices.h"
#include "accounts/receipts/BalancePayments.h"
#include "accounts/statements/TradingAccount.h"
#include "admin/forms/AdminToolCommands.h"
#include "admin/forms/CompanyCommands.h"
#include "admin/forms/ConnectionSettingsForm.h"
#include "admin/forms/MailForms.h"
#include "admin/forms/SettingsCommands.h"
#include "admin/forms/SmallForms.h"
#include "admin/settings/MailSettings.h"
#include "admin/tools/DatabaseTools.h"
#include "billing/forms/BatchPicker.h"
#include "billing/forms/BillOpsCommands.h"
#include "billing/forms/CardDetailsDialogs.h"
#include "billing/forms/CounterPatientForms.h"
#include "billing/forms/DeleteBillForm.h"
#include "billing/forms/IpdBillForm.h"
#include "billing/forms/RefundForm.h"
#include "billing/forms/ReturnCommands.h"
#include "billing/forms/RunningBillForm.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/grid/BatchPick.h"
#include "billing/hospital/HospitalLink.h"
#include "billing/hospital/LinkedBooksPoster.h"
#include "billing/hospital/PatientInfo.h"
#include "billing/rates/SharedBillProcs.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillDeletion.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/db/ConnectionFile.h"
#include "core/formstate/NamedForms.h"
#include "core/links/HospConn.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Login.h"
#include "core/startup/Prepare.h"
#include "core/startup/PrivateFiles.h"
#include "core/startup/ShopDatabase.h"
#include "core/startup/ShopFileCheck.h"
#include "core/startup/Users.h"
#include "hospital/forms/BatchDetailForm.h"
#include "hospital/forms/IndentForm.h"
#include "hospital/forms/PatientSearchForm.h"
#include "hospital/forms/PendingIndentPicker.h"
#include "hospital/forms/ServiceSelectCommands.h"
#include "masters/forms/ItemMasterCommands.h"
#include "masters/forms/MasterCommands.h"
#include "masters/stock/StockAdjustment.h"
#include "masters/stock/StockTicking.h"
#include "masters/stock/StockValuation.h"
#include "purchase/challans/Challan.h"
#include "purchase/forms/ChallanForm.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "purchase/forms/PurchaseOrderForm.h"
#include "purchase/orders/OrderPrintDoor.h"
#include "reports/billpage/BillPagePrint.h"
#include "reports/bills/BillPrintDispatch.h"
#include "reports/documents/DocumentPrinters.h"
#include "reports/documents/OrderPrint.h"
#include "reports/forms/BillCancelReportForm.h"
#include "reports/forms/BillLayoutCommands.h"
#include "reports/forms/BillPageForm.h"
#include "reports/forms/ChequeSettingForm.h"
#include "reports/forms/DocumentForms.h"
#include "reports/forms/ItemReportForms.h"
#include "reports/forms/PageWindowForm.h"
#include "reports/forms/PanelCommands.h"
#include "reports/forms/PurchaseRegisterForm.h"
#include "reports/forms/RegisterCommands.h"
#include "reports/forms/ReportChartForms.h"
#include "reports/forms/ReportOutputForms.h"
#include "reports/forms/StockDetailForm.h"
#include "reports/forms/StockInHandForm.h"
#include "reports/forms/StockLedgerForm.h"
#include "reports/forms/StockListForms.h"
#include "reports/ledger/LedgerReport.h"
#include "shell/forms/ConsigneeForm.h"
#include "shell/forms/LoginForm.h"
#include "shell/forms/MainWindow.h"
#include "stock/BatchDetail.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/picklist/Lookup.h"
#include "ui/picklist/QuickAddForms.h"

#include <QApplication>
#include <QFile>

#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <memory>

namespace drav {

namespace {

const QString kCannotConnect = QStringLiteral("Sorry Could Not connect to DravistShop");

// The shared connection: the one the connection file names or, when there is no file or its database is
// refused (not there, empty, damaged, another program's) or cannot be opened, the one the connection form
// opens (the file is written only once that works; the refused file's fields are offered to be mended).
// `refused` is a database refused once open, by its whole-file check (told already): the form comes at once.
// No connection when the form was closed without one, or the disk is full (told; the form would not help).
OpenedShop openShared(const std::optional<ConnectionSpec> &refused)
{
    const QString path = connectionFilePath();
    std::optional<ConnectionSpec> connSpec = refused;
    OpenedShop shop;
    if (!refused) {
        try {
            connSpec = readConnectionFile(path);
            if (connSpec) shop = openShopDatabase(*connSpec, {}, NewDatabase::Refused, askOpenDamagedLog);
        } catch (const AppError &e) {
            const QString full = unstartedText(e);
            if (!full.isEmpty()) {
                msgBox(full, MsgButtons::Ok, MsgIcon::Critical);
                return {};
            }
            msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        }
    }
    if (!shop.conn) {
        ConnectionSettingsForm form;
        form.frmcap = QStringLiteral("Connection to Chemist Settings");
        form.connectionFile = QString::fromLatin1(kConnFileName);
        form.setConnectsBeforeSaving(true);
        if (connSpec) form.showSpec(*connSpec);
        showModal(&form);
        shop = OpenedShop{form.takeConnection(), nullptr, std::nullopt};
        if (!shop.conn) {
            if (!QFile::exists(path)) msgBox(QStringLiteral("File not found: ") + path);
            msgBox(kCannotConnect);
            return {};
        }
    }
    // After a restarted server or an ended session the next action connects again.
    shop.conn->setReconnecting(true);
    return shop;
}

struct LoggedOn {
    QString userName;        // as typed
    QString initialPassword; // the initial password logged on with, to be changed first; empty otherwise
    // A log-on made while the file's check ran, recorded once it has passed.
    std::optional<LogOnRecord> unrecorded;
};

// Shows the log-on dialog while the file's check runs; who logged on, nothing when the user quit. The
// check's refusal is thrown when it refused the file meanwhile.
std::optional<LoggedOn> logOn(const std::shared_ptr<ShopFileCheck> &check)
{
    LoginForm login;
    login.awaitCheck(check);
    showModal(&login);
    if (login.refused && check) check->throwIfRefused();
    if (login.quit || (login.sessionId.isEmpty() && !login.unrecorded)) return std::nullopt;
    app().sessionId = login.sessionId;
    return LoggedOn{login.userBox()->text(), login.initialPassword, login.unrecorded};
}

const QString kFoundDamaged = QStringLiteral(
    "The database file is damaged: nothing can be saved into it. Close the program and restore "
    "the last backup.");

// The status line shows only while it has something to say.
void sayOnTheStatusLine(MainWindow &window, const QString &text)
{
    QStatusBar *bar = window.statusBar();
    if (text.isEmpty()) {
        bar->clearMessage();
        bar->hide();
        return;
    }
    bar->showMessage(text);
    if (!bar->isVisible()) bar->show();
}

// The main window opens while the whole-file check runs, and a save made meanwhile does not wait for it: it
// goes into the database's log, which is not copied into the file until the check has passed (a save that
// finds the log at its bound waits for the check). The log-on put off is recorded before the first write
// starts, or once the check has passed. When the check refuses the file,
// every later save is refused in its words; the saves made before it are kept in a copy of the file with its
// log, and that is told once, with how many.
void watchTheCheck(StartedProgram &started, std::optional<LogOnRecord> unrecorded)
{
    const std::shared_ptr<ShopFileCheck> check = started.check;
    if (!check) return;
    MainWindow *window = started.window.get();
    Connection *conn = started.conn.get();
    if (unrecorded) {
        auto pending = std::make_shared<std::optional<LogOnRecord>>(std::move(unrecorded));
        const auto record = [pending, conn] {
            if (!*pending) return;
            const LogOnRecord logOn = **pending;
            pending->reset();
            try {
                app().sessionId = recordLogOn(*conn, logOn);
            } catch (const AppError &e) {
                // Told once the save it came before has ended: no question in the middle of it.
                const QString text = QStringLiteral("The log-on could not be recorded: ") + e.message();
                QMetaObject::invokeMethod(
                    qApp, [text] { msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation); },
                    Qt::QueuedConnection);
            }
        };
        conn->beforeTheFirstWrite(record);
        QObject::connect(check.get(), &ShopFileCheck::settled, window, [check = check.get(), conn, record] {
            if (check->verdict() != ShopFileCheck::Verdict::Sound) return;
            if (conn->inTransaction())
                conn->afterTransaction(record);
            else
                record();
        });
    }
    // A save that finds the log at its bound waits for the check in a window that shows it; off the
    // program's own thread it is refused in words.
    conn->whenHeldLogFull([check = std::weak_ptr<ShopFileCheck>(check)] {
        const std::shared_ptr<ShopFileCheck> running = check.lock();
        if (!running || QThread::currentThread() != qApp->thread()) return;
        waitForTheCheck(*running, QStringLiteral("The database's log holds all it may until the check of the "
                                                 "database file has finished. This save waits for it…"));
    });
    const QString path = conn->isSqliteDb() ? conn->connSpec().text.trimmed() : QString();
    const auto told = std::make_shared<bool>(false);
    const QPointer<MainWindow> shown = window;
    QObject::connect(check.get(), &ShopFileCheck::settled, window,
                     [check = check.get(), conn, shown, path, told] {
                         if (check->verdict() != ShopFileCheck::Verdict::Refused || *told) return;
                         const auto tell = [check, conn, shown, path, told] {
                             if (*told || !shown) return;
                             *told = true;
                             sayOnTheStatusLine(*shown, kFoundDamaged);
                             QString text;
                             try {
                                 check->throwIfRefused();
                             } catch (const AppError &refusal) {
                                 text = refusal.message();
                             }
                             // Every connection of the hold is past its transaction here: the log holds whole
                             // saves only.
                             const int saves = conn->savesHeld();
                             if (saves > 0)
                                 text += QStringLiteral("\n\n") + keepTheSavesAside(shown, path, saves);
                             msgBox(text, MsgButtons::Ok, MsgIcon::Critical);
                         };
                         if (conn->inTransaction())
                             conn->afterTransaction(tell);
                         else
                             tell();
                     });
    // Settled before the window was there: its word was given to no one.
    if (check->verdict() != ShopFileCheck::Verdict::Pending)
        QMetaObject::invokeMethod(check.get(), &ShopFileCheck::settled, Qt::QueuedConnection);
}

// What the start tells of a failure: the whole-file check's refusal where the check refused the file (a
// failure met before it settled, such as a damaged page read, is the damage it finds), a full disk in the
// saves' words.
struct StartFailure {
    QString text;
    bool refusedByCheck = false;
    bool diskFull = false;
};

StartFailure toldFailure(const AppError &e, bool refusedByCheck)
{
    const QString full = unstartedText(e);
    return {full.isEmpty() ? e.message() : full, refusedByCheck, !full.isEmpty()};
}

StartFailure startFailure(const AppError &e, const std::shared_ptr<ShopFileCheck> &check)
{
    if (check)
        waitForTheCheck(*check, QStringLiteral("The start has stopped. Checking the database file before "
                                               "saying why…"));
    if (check && check->wait() == ShopFileCheck::Verdict::Refused) {
        try {
            check->throwIfRefused();
        } catch (const AppError &refusal) {
            return toldFailure(refusal, true);
        }
    }
    return toldFailure(e, false);
}

} // namespace

// The bank book and the journal list the items of bills, which billing reads.
void installBookBillDoor()
{
    setBookBillDoor({BookBillDoor::ItemsOfBills(readBookBillItems),
                     [](const QString &group) { return getLedgerKind(group, true); }});
}

void installStockTickBackup()
{
    setStockTickBackup([](Connection &conn, QString *error) {
        try {
            takeBackup(conn, settingText(QStringLiteral("sybakdir")).trimmed());
            return true;
        } catch (const AppError &e) {
            if (error) *error = e.message();
            return false;
        }
    });
}

void installOtherUsersCheck()
{
    setOtherUsersCheck(&otherDatabaseClients);
}

void installAdjustmentBatchChooser()
{
    setAdjustmentBatchChooser([](const QString &icode, const QList<ItemBatch> &batches) {
        BatchPickRequest req;
        req.batches = batches;
        req.icode = icode;
        req.allowExpired = true;
        // Of several batches marked the last one stays; another item's batch is no batch of this line.
        std::optional<AdjustmentBatch> last;
        if (const std::optional<QList<PickedBatch>> chosen = openBatchPicker(req))
            for (const PickedBatch &p : *chosen)
                if (p.batch.icode.trimmed().isEmpty() ||
                    p.batch.icode.trimmed().compare(icode.trimmed(), Qt::CaseInsensitive) == 0)
                    last = AdjustmentBatch{p.batch.batchNo.trimmed(), p.batch.expiryDate};
        return last;
    });
}

void installLedgerDocumentOpeners(MainWindow &window)
{
    installBillFormOpener(kCashBankVoucherForm, [&window](const BillFormRequest &r) {
        auto *form = new CashBankVoucherForm(r.properties.value(QStringLiteral("vtyp")).toString() ==
                                             QLatin1String("BANK"));
        window.showChild(form);
        const QString vno = r.properties.value(QStringLiteral("vno")).toString();
        if (!vno.isEmpty()) form->openSaved(vno);
    });
    installBillFormOpener(kDrCrNoteForm, [&window](const BillFormRequest &r) {
        // A note is a credit note unless the opener names a debit note.
        const bool debit =
            txCodeFrom(r.properties.value(QStringLiteral("tc")).toString()) == TxCode::DebitNote;
        auto *form = new DrCrNoteForm(debit ? TxCode::DebitNote : TxCode::CreditNote);
        form->setFromLedger(r.properties.value(QStringLiteral("fromledger")).toBool());
        window.showChild(form);
        const QString number = r.properties.value(QStringLiteral("vno")).toString();
        if (!number.trimmed().isEmpty())
            form->loadSaved(number);
        else
            form->preset(r.properties.value(QStringLiteral("showacode")).toString(),
                         r.properties.value(QStringLiteral("showsupplcode")).toString());
    });
    installBillFormOpener(kConsigneeForm, [](const BillFormRequest &r) {
        openConsignee(r.properties.value(QStringLiteral("vcode")).toString(), QApplication::activeWindow());
    });
}

void installProgramDoors()
{
    // The pick lists, the batch picker and the report windows that logic opens through its doors.
    setLookupDoor(showLookup);
    installBatchPicker();
    installReportForms();
    installBatchDetailRebuild();
    installStockTickBackup();
    installOtherUsersCheck();
    installBookBillDoor();
    registerQuickAddProcs();
    registerMasterAddProcs();
    installHospitalLink();
    installPatientSearchForm();
    installReportOutputForms();
    installBillPageForms();
    // The bill print dispatch hands its page-layout letters to the page-layout bill.
    setPageBillOpener([](const QString &billNo, const QString &tc, bool preview, bool a5) {
        billPageOpener(a5 ? BillPageKind::A5 : BillPageKind::W, showNotices)(billNo, tc, preview);
    });
    // The settings windows the bill forms ask for by name.
    installSettingsForms();
    // A missing hospital connection file is asked for with the same form.
    setConnectionFileForm([](const QString &fileName) {
        ConnectionSettingsForm form;
        form.connectionFile = fileName;
        showModal(&form);
        return form.saved();
    });
}

void wireProgram(MainWindow &window)
{
    registerMasterCommands(window);
    registerItemStockCommands(window);
    // Stock adjustments are cancelled as every bill is, by the billing area.
    setBillCanceller([](const QString &billNo, TxCode tc, const QString &reason) {
        const BillCancellation cancelled = cancelBill({billNo, txCodeText(tc)}, reason, &mainConn());
        showNotices(cancelled.outcome);
        return cancelled.result == CancelOutcome::Cancelled;
    });
    installAdjustmentBatchChooser();
    registerBillOpsCommands(window);
    // The bill forms install their openers before the commands that open them are bound.
    installSaleBillOpeners(window);
    // A cancelled cash sale's voucher in the linked books: the bill number is the voucher's code, and the
    // books are on the hospital connection (the shared one when there is none).
    setLinkedVoucherCanceller([](const QString &billNo, const QDate &date) {
        Connection &books = tryHospDb() ? hospConn() : mainConn();
        return LinkedBooksPoster(books).cancelOrvikVoucher(billNo, QDateTime(date, QTime(0, 0)));
    });
    registerSaleCommands(window);
    registerVoucherCommands(window);
    registerAdminToolCommands(window);
    registerCompanyCommands(window);
    registerServicePickerCommands(window);
    registerSettingsToolCommands(window);
    installPurchaseBillOpener(window);
    // The return items are bound once both bill forms have installed their openers.
    registerReturnCommands(window);
    registerPurchaseCommands(window);
    registerPurchaseOrderCommands(window);
    // The order window's Preview and Print go to the order print of the report area.
    setOrderPrinter([](const OrderPrintCall &c) {
        runLayoutPrint([&c](const Answers &a) {
            return printPurchaseOrder({.billNo = c.billNo, .preview = c.preview}, a);
        });
    });
    registerChallanCommands(window);
    registerReceiptCommands(window);
    installIpdBillForm(window);
    registerRunningBillCommand(window);
    installRefundForms(window);
    installDeleteBillForm(window);
    setPurchaseBillRelease(&releaseChallans);
    installBillCancelReport(window);
    registerRegisterCommands(window);
    registerDocumentCommands(window);
    registerPanelCommands(window);
    registerBillLayoutCommands(window);
    // The windows the sale bill opens by name, the counter patients' windows, and the hospital patient
    // behind the balance payment's patient field.
    installBillsDetailsOpener();
    installCardDetailsOpener();
    installCounterPatientOpeners();
    // F5 in a bill's grid: the item's stock batch by batch.
    setNamedFormOpener(QStringLiteral("sihanddeatail"), [](const QVariantMap &in) {
        showItemStockDetail(in.value(QStringLiteral("icodeval")).toString(),
                            in.value(QStringLiteral("toDate")).toDate(),
                            in.value(QStringLiteral("billno")).toString(),
                            in.value(QStringLiteral("tc")).toString(), QApplication::activeWindow());
        return QVariantMap();
    });
    registerCounterPatientCommands(window);
    // The PDF report's "Mail" choice: the report mail window over the Report.pdf just written.
    setNamedFormOpener(QStringLiteral("Frmmail"), [](const QVariantMap &) {
        openReportMail(QApplication::activeWindow());
        return QVariantMap();
    });
    setBalancePatientResolver([](const QString &typed) {
        const ZuPatient p = getPatientInfo(typed, {}, hospConn());
        return std::optional<BalancePatient>({p.pcode.trimmed(), p.patname, p.addr1 + p.addr2});
    });
    // The ledger prints through the report area, as do the column reports of the areas below it (the
    // receipts'), and the ledger opens documents through the billing area.
    installLedgerReports(showNotices);
    installDocumentPrinters(showNotices);
    installDocumentForms();
    // The cheque layout of a bank, changed from the cheque printing.
    setChequeSettingOpener([](const QString &bankCode) {
        ChequeSettingForm form(bankCode, QApplication::activeWindow());
        showModal(&form);
    });
    setSourceDocOpener([](const QString &tc, const QString &vcode) {
        const Outcome opened = openSourceDoc(tc, vcode);
        showNotices(opened);
        return opened.done;
    });
    // The voucher windows and the consignment a ledger line opens by its transaction code.
    installLedgerDocumentOpeners(window);
    registerLedgerCommands(window);
    registerStatementCommands(window);
    // The final statements value the closing stock through the stock area.
    setStockValuer([](const QString &basis, const QDate &asOn) {
        const std::optional<ValuationBasis> b = parseBasis(basis);
        return b ? valueStock(*b, asOn) : 0.0;
    });
    registerStockCommands(window);
    registerStockLedgerCommands(window);
    registerOlderStockCommands(window);
    registerPurchaseItemRegisterCommands(window);
    registerItemReportCommands(window);
    // Indents, and the pending-indent picker the sale and indoor-patient bills open with Ctrl+F3.
    registerIndentCommands(window);
    installPendingIndentPicker();
    registerHospitalPickerCommands(window);
    // The ledger windows' and the group trial's graphs are the report area's balance chart, over the window
    // that asked.
    const auto showChart = [](const Recordset &rows, const QString &xField, const QString &yField,
                              QObject *over) {
        auto kept = std::make_shared<Recordset>(rows);
        auto *opener = qobject_cast<QWidget *>(over);
        auto *chart = new BalanceChartForm(*kept, xField, yField, kept->recordCount(), 3, opener);
        chart->setAttribute(Qt::WA_DeleteOnClose);
        // The rows live as long as the chart that reads them.
        QObject::connect(chart, &QObject::destroyed, [kept] {});
        showOver(chart, opener);
    };
    setLedgerChartOpener([showChart](const Recordset &rows, QObject *over) {
        showChart(rows, QStringLiteral("vdate"), QStringLiteral("amt"), over);
    });
    setBalanceChartOpener(showChart);
    // F2 in a sale bill's client field shows that client's ledger.
    setLedgerViewOpener([](const LedgerViewRequest &r) {
        openLedger({.query = {.acode = r.accountCode,
                              .from = r.from,
                              .to = r.to,
                              .showMultiple = r.showMultipleEntries,
                              .clientTable = r.clientTable},
                    .captionPrefix = r.captionPrefix,
                    .onlyWithEntries = true});
    });
}

namespace {

// From the log-on to the main window on the shared connection; false when the user ended the start.
bool logOnToMainWindow(StartedProgram &started, const OpenedShop &shop)
{
    AppState &a = app();
    Outcome notes = prepareDatabase(*started.conn, shop.catalogue ? &*shop.catalogue : nullptr);
    // A setting stored twice is offered for reset before anything else is said, as the load met it.
    showAsking([&started](const Answers &a) { return loadTunVars(started.conn.get(), a); });
    // Mail passwords an older release kept in the table move to the private file.
    try {
        moveMailPasswordsOut(*started.conn);
    } catch (const AppError &e) {
        notes.tell(e.message());
    }
    showNotices(notes);
    a.userLevel = UserLevel::Manager;
    const auto user = logOn(shop.check);
    if (!user) return false;
    a.userName = user->userName;
    const QString level = userLevelFor(*started.conn, a.userName);
    if (level.isEmpty()) {
        msgBox(QStringLiteral("No role defined for user in userrole table"));
        a.userLevel = UserLevel::User;
    } else {
        a.userLevel = userLevelFrom(level);
    }
    // The initial manager password is the same in every installation, and a one-time one was read from
    // a file: either is changed before going on.
    if (!user->initialPassword.isEmpty()) {
        ChangePasswordForm change;
        change.requireChangeOf(user->initialPassword);
        if (showModal(&change) != QDialog::Accepted) return false;
        if (!InstallSettings::value(InstallSettings::oneTimePasswordKey()).isEmpty())
            InstallSettings::store(InstallSettings::oneTimePasswordKey(), {});
    }
    // A user whose password came from an older database chooses a new one first.
    if (!askImportedUserPassword()) return false;
    completeStartup(*started.conn);
    started.window = std::make_unique<MainWindow>();
    started.check = shop.check;
    watchTheCheck(started, user->unrecorded);
    wireProgram(*started.window);
    started.window->showStartPage();
    started.window->applySettingsVisibility();
    // The whole screen, also where nothing maximizes windows (a bare X server).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        started.window->setGeometry(screen->availableGeometry());
    started.window->showMaximized();
    // The keyboard goes to the frame at once, so the menus' keys work without a click first.
    started.window->activateWindow();
    started.window->setWindowTitle(QStringLiteral("DRAVOLIN ") +
                                   settingText(QStringLiteral("syhead1")).trimmed());
    started.window->applyMenuRights();
    return true;
}

} // namespace

StartedProgram runStartRoutine()
{
    makeNewFilesPrivate();
    ignoreFileSizeSignal();
    AppState &a = app();
    a.progId = QStringLiteral("DRAVOLIN");
    a.version = QStringLiteral("27.0");
    a.userLevel = UserLevel::User;
    initLogPaths();
    usePgPassFile();
    installProgramDoors();

    // A database its whole-file check refused once open goes back to the connection form, as one refused
    // before it opened does.
    std::optional<ConnectionSpec> refused;
    for (;;) {
        StartedProgram started;
        OpenedShop shop = openShared(refused);
        if (!shop.conn) return {};
        started.conn = std::move(shop.conn);
        a.conn = started.conn.get();
        try {
            if (logOnToMainWindow(started, shop)) return started;
            a.conn = nullptr;
            return {};
        } catch (const AppError &e) {
            const StartFailure failure = startFailure(e, shop.check);
            a.conn = nullptr;
            started.window.reset();
            refused = started.conn->connSpec();
            shop.check.reset();
            // Let go before the refusal is told: it says nothing was changed, and the opening's log and
            // index go with the connection.
            started.conn.reset();
            msgBox(failure.text, MsgButtons::Ok, MsgIcon::Critical);
            if (!failure.refusedByCheck || failure.diskFull) return {};
        }
    }
}

} // namespace drav
