#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "masters/forms/FieldControls.h"
#include "masters/forms/HookPrompt.h"
#include "masters/forms/MasterForm.h"
#include "masters/forms/MasterGridView.h"
#include "masters/forms/MasterReportDesigner.h"
#include "masters/master/MasterRights.h"
#include "ui/Guarded.h"
#include "ui/controls/FieldCheck.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/formstate/TypedEdits.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OverlongRefusal.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace drav {

namespace {
const QString kTryLater = QStringLiteral("Sorry there is some error, Pls try later");
}

bool MasterForm::allowed()
{
    const Outcome rights =
        canUseMaster(m_model.def().menuItem, m_model.def().managerOnly, m_model.connection());
    showNotices(rights);
    return rights.done;
}

void MasterForm::doNewEntry()
{
    m_newentry = true;
    addRecord();
}

void MasterForm::addRecord()
{
    if (!allowed()) return;
    m_addnew = true;
    m_editKey.clear();
    setEntering(QStringLiteral("Enter new record  details ...... "));
    clearFields();
    if (runMasterHook(*this, QStringLiteral("ADD")) == HookAnswer::Failed) {
        msgBox(kTryLater);
        setBrowsing();
        return;
    }
    setFieldsEnabled(true);
    if (!m_controls.isEmpty()) m_controls.first()->setFocus();
}

void MasterForm::editRecord()
{
    if (!allowed()) return;
    const QString code = m_model.currentCode();
    if (code.isEmpty()) return;
    m_editKeyValues = m_model.currentKey();
    setEntering(QStringLiteral("Modifying existing record data .. "));
    guarded([&] { showRecordByKey(m_editKeyValues); });
    m_editKey = code;
    setFieldsEnabled(true);
    if (runMasterHook(*this, QStringLiteral("EDIT")) == HookAnswer::Failed) {
        msgBox(kTryLater);
        setBrowsing();
        showRecord();
        return;
    }
    bool focused = false;
    for (int i = 0; i < m_controls.size(); ++i) {
        if (m_model.def().fldcoll[i].key) {
            m_controls[i]->setEnabled(false);
        } else if (!focused && m_controls[i]->isEnabled()) {
            m_controls[i]->setFocus();
            focused = true;
        }
    }
}

void MasterForm::deleteRecord()
{
    if (!allowed()) return;
    const HookAnswer answer = runMasterHook(*this, QStringLiteral("DEL"));
    if (answer == HookAnswer::Failed) {
        msgBox(kTryLater);
        setBrowsing();
        guarded([this] { showRecord(); });
        return;
    }
    if (answer == HookAnswer::Done) {
        setBrowsing();
        guarded([this] { showRecord(); });
        setStatus(QStringLiteral("Record Deleted"));
        return;
    }
    if (msgBox(QStringLiteral("Are you sure you want to delete this record"), MsgButtons::YesNo, Answer::No,
               MsgIcon::Question, QStringLiteral("Delete Confirmation")) == Answer::Yes)
        msgBox(QStringLiteral("Sorry this entry cannot be deleted from here, Please contact vendor. "));
    guarded([this] { showRecord(); });
}

// The key fields again at OK: not blank, and while adding not a code the table already holds.
bool MasterForm::checkKeys()
{
    for (int i = 0; i < m_controls.size(); ++i) {
        const FieldDef &f = m_model.def().fldcoll[i];
        if (!f.key) continue;
        const QString value = toText(controlValue(m_controls[i], m_layouts[i].control)).trimmed();
        if (value.isEmpty()) {
            msgBox(QStringLiteral("Cannot enter blank value here "), MsgButtons::Ok, MsgIcon::Information);
            m_controls[i]->setFocus();
            return false;
        }
        QString probe = value;
        if (m_addnew && !isRecAbsent(KeyKind::Text, probe, f.fieldName, tableName(), {}, &connection())) {
            msgBox(QStringLiteral("This value ") + value + QStringLiteral(" already exists "), MsgButtons::Ok,
                   MsgIcon::Information);
            m_controls[i]->setFocus();
            return false;
        }
    }
    return true;
}

bool MasterForm::saveRecord()
{
    if (!m_inEntry) return false;
    // A click on OK leaves a field without its check stopping the click: every check runs again first.
    if (FieldCheck::firstRefusal(m_controls)) return false;
    // A stored text longer than its column is shown whole; saving it is refused before anything is written.
    if (refuseOverlongBox(this, m_buttons.value(QStringLiteral("Cancel")))) return false;
    setStatus(QStringLiteral("Saving  record . "));
    if (!checkKeys()) return false;
    const QString code = toText(fieldValue(MasterModel::codeColumn())).trimmed();
    HookAnswer answer = HookAnswer::GoOn;
    if (!guarded([&] {
            Transaction tx(connection());
            answer = runMasterHook(*this, QStringLiteral("OK"));
            setStatus(QStringLiteral("Saving  record .. "));
            if (answer == HookAnswer::Reject || answer == HookAnswer::Failed) {
                tx.rollback();
            } else if (answer != HookAnswer::Done) {
                QVariantMap values;
                for (int i = 0; i < m_controls.size(); ++i)
                    values.insert(m_model.def().fldcoll[i].fieldName,
                                  controlValue(m_controls[i], m_layouts[i].control));
                m_model.writeRecord(values, m_addnew, m_editKeyValues);
                tx.commit();
            } else {
                tx.commit();
            }
        }))
        return false;
    if (answer == HookAnswer::Failed) {
        msgBox(QStringLiteral("Sorry there is some error, Changes are not saved, Pls try later"));
        setBrowsing();
        guarded([&] {
            m_model.open(code);
            showRecord(code);
        });
        return false;
    }
    if (answer == HookAnswer::Reject) return false;
    setBrowsing();
    guarded([&] {
        m_model.open(code);
        refreshList();
        showRecord(code);
    });
    setStatus(answer == HookAnswer::Done ? QStringLiteral("Record Saved") : QStringLiteral("Record Added"));
    if (m_newentry) {
        if (m_returnBox) {
            m_returnBox->setText(code);
            m_returnBox->setVisible(true);
            m_returnBox->setFocus();
        }
        close();
    }
    return true;
}

void MasterForm::cancelEntry()
{
    setBrowsing();
    guarded([this] { showRecord(); });
    if (m_newentry) {
        if (m_returnBox) {
            m_returnBox->setText(QStringLiteral("."));
            m_returnBox->setVisible(true);
            m_returnBox->setFocus();
        }
        close();
    }
}

void MasterForm::requery()
{
    const int pos = m_model.rs1().absolutePosition();
    m_model.open();
    Recordset &rs = m_model.rs1();
    if (!rs.isEmpty()) rs.setAbsolutePosition(std::min(std::max(pos, 1), rs.recordCount()));
    refreshList();
}

void MasterForm::showExisting(const QString &code)
{
    setBrowsing();
    m_model.seek(code);
    refreshList();
    guarded([&] { showRecord(code); });
}

bool MasterForm::runFieldCheck(int index)
{
    if (m_indisblget || !m_inEntry || !m_controls[index]->isEnabled()) return true;
    const FieldDef &f = m_model.def().fldcoll[index];
    QString value = toText(controlValue(m_controls[index], m_layouts[index].control));
    const QString before = value;
    bool ok = runFieldHook(*this, f.validateHook, f.fieldName, value);
    if (ok && !f.validHook.trimmed().isEmpty())
        ok = runFieldHook(*this, f.validHook, f.fieldName, value, true);
    if (value != before && m_inEntry) {
        setControlValue(m_controls[index], m_layouts[index].control, value);
        // A value taken from the check's pick list is the user's choice.
        m_typing->markTyped();
    }
    return ok;
}

bool MasterForm::askFieldList(int index)
{
    QWidget *c = m_controls.value(index);
    if (m_indisblget || !m_inEntry || !c || !c->isEnabled() || m_layouts[index].control != ControlKind::Text)
        return false;
    const FieldDef &f = m_model.def().fldcoll[index];
    if (!HookRegistry::instance().opensList(f.validateHook)) return false;
    QString value = toText(controlValue(c, ControlKind::Text));
    const QString before = value;
    const int modals = modalsShown();
    {
        const QScopedValueRollback<bool> asked(m_listAsked, true);
        runFieldHook(*this, f.validateHook, f.fieldName, value);
    }
    if (modalsShown() == modals || !m_inEntry) return true;
    if (value != before) {
        setControlValue(c, ControlKind::Text, value);
        m_typing->markTyped();
    }
    // Back from the list's own window, the field still has its window's focus: the chosen code moves on.
    if (value != before && c->window()->focusWidget() == c) focusNextPrevChild(true);
    return true;
}

bool MasterForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3 &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        const int index = m_controls.indexOf(static_cast<QWidget *>(watched));
        bool took = false;
        if (index >= 0) guarded([&] { took = askFieldList(index); });
        if (took) return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // A text field shows it has the keyboard in bold, also while a window it opened (a pick list) is
        // in front: it has its window's focus until the focus moves on from it.
        const int index = m_controls.indexOf(static_cast<QWidget *>(watched));
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool windowChange = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (index >= 0 && m_layouts[index].control == ControlKind::Text &&
            (event->type() == QEvent::FocusIn || !windowChange)) {
            QWidget *c = m_controls[index];
            QFont f = c->font();
            f.setBold(event->type() == QEvent::FocusIn);
            c->setFont(f);
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // The focus coming back from another window (the pick list an entry hook opened) enters nothing.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool returning = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                               reason == Qt::MenuBarFocusReason;
        const int index = m_controls.indexOf(static_cast<QWidget *>(watched));
        // Run after the focus has settled: a hook may open a modal list, which must not start inside the
        // focus change.
        if (!returning && index >= 0 && !m_inEntryHook)
            QMetaObject::invokeMethod(
                this, [this, index] { runEntryHook(index); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void MasterForm::runEntryHook(int index)
{
    QWidget *c = m_controls.value(index);
    if (m_inEntryHook || !c || !c->hasFocus() || !c->isEnabled()) return;
    const FieldDef &f = m_model.def().fldcoll[index];
    if (f.whenHook.isEmpty()) return;
    const ControlKind kind = m_layouts[index].control;
    QString value = toText(controlValue(c, kind));
    const QString before = value;
    // A text field's entry hook may live on commfunc; number and date fields ask Globalfn only. The answer
    // is ignored: an entry hook never keeps the user out of a field, and its error was shown by the call.
    const int modals = modalsShown();
    {
        const QScopedValueRollback<bool> busy(m_inEntryHook, true);
        runFieldHook(*this, f.whenHook, f.fieldName, value, kind != ControlKind::Text);
    }
    if (value == before || !m_inEntry) return;
    setControlValue(c, kind, value);
    if (modalsShown() != modals) m_typing->markTyped();
    // A choice from the hook's pick list is the field's entry: the next key belongs to the next field. (A
    // value the hook proposes by itself stays to be looked at.) The list was a window of its own: the field
    // is still its window's focus, to be had again on return.
    if (modalsShown() != modals && c->window()->focusWidget() == c) moveFocusOn(c);
}

void MasterForm::openGridView()
{
    if (!allowed()) return;
    auto *view = new MasterGridView(m_model.def(), connection(), this, m_model.currentOrder());
    view->setAttribute(Qt::WA_DeleteOnClose);
    connect(view, &MasterGridView::closed, this, [this] {
        guarded([this] {
            requery();
            showRecord();
        });
    });
    showOver(view, this);
}

void MasterForm::openPrint()
{
    const HookAnswer answer = runMasterHook(*this, QStringLiteral("Print"));
    if (answer == HookAnswer::Failed) {
        msgBox(kTryLater);
        return;
    }
    if (answer != HookAnswer::GoOn) return;
    auto *designer = new MasterReportDesigner(m_model.def(), m_model.selectQuery(), connection());
    designer->setAttribute(Qt::WA_DeleteOnClose);
    showOver(designer, this);
}

} // namespace drav
