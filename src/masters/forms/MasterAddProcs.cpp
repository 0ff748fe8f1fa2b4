#include "masters/forms/MasterCommands.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/picklist/AddProcs.h"
#include "masters/forms/MasterForm.h"
#include "masters/forms/NewItemDialog.h"
#include "masters/master/MasterOpeners.h"
#include "ui/Guarded.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <functional>

namespace drav {

namespace {

// The window an Add procedure was called from: the pick list, else the form that asked, else the window
// that has the keyboard.
QWidget *openerOf(const AddProcArgs &args)
{
    for (QObject *o : {args.list, args.callForm})
        if (auto *w = qobject_cast<QWidget *>(o)) return w->window();
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// Opens a master in new-entry mode for one record, inside a modal window so that the pick list that asked
// gets the new code back; nothing when the user leaves without saving or may not use the master. The window
// is a child of the one that asked, over it and wholly on its screen.
std::optional<QString> addThroughMaster(const std::function<MasterDef()> &definition, const AddProcArgs &args)
{
    QWidget *opener = openerOf(args);
    QDialog host(opener);
    host.setObjectName(QStringLiteral("dbformgrid"));
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    // The form writes the saved code here ("." when the entry is cancelled).
    auto *received = new QLineEdit(&host);
    received->setVisible(false);
    MasterForm *form = nullptr;
    guarded([&] {
        MasterDef def = definition();
        def.newentry = true;
        host.setWindowTitle(def.formcaption);
        form = MasterForm::openMaster(std::move(def), mainConn(), &host);
    });
    if (!form) return std::nullopt;
    form->setReturnBox(received);
    layout->addWidget(form);
    const QScreen *screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Room for the frame a window manager adds round the window.
    host.resize(QSize(1100, 700).boundedTo(area.size() - QSize(8, 32)));
    host.move(area.left() + (area.width() - host.width()) / 2,
              area.top() + (area.height() - host.height()) / 2);
    // The form closes itself once the record is saved or the entry cancelled.
    const auto done = QObject::connect(form, &QObject::destroyed, &host, &QDialog::accept);
    showModal(&host);
    // A form still alive goes with the window, which must not be told to finish while it is destroyed.
    QObject::disconnect(done);
    const QString code = received->text().trimmed();
    if (code.isEmpty() || code == QLatin1String(".")) return std::nullopt;
    return code;
}

} // namespace

void registerMasterAddProcs()
{
    registerAddProc(ProcRegistry::Commfunc, QStringLiteral("addGrpClient"), [](const AddProcArgs &args) {
        return addThroughMaster([] { return groupMasterDef(true); }, args);
    });
    registerAddProc(ProcRegistry::Commfunc, QStringLiteral("addGrpITEM"), [](const AddProcArgs &args) {
        return addThroughMaster([] { return itemGroupMasterDef(true); }, args);
    });
    registerNewItemProc();
}

} // namespace drav
