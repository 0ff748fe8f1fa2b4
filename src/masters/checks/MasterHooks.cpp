#include "masters/checks/MasterHooks.h"

#include "core/AppError.h"
#include "masters/checks/HospitalMasterHooks.h"
#include "masters/checks/LookupHooks.h"
#include "masters/checks/ValueChecks.h"

namespace drav {

HookRegistry &HookRegistry::instance()
{
    static HookRegistry registry;
    return registry;
}

HookRegistry::HookRegistry()
{
    registerMasterHooks(*this);
    registerValueCheckHooks(*this);
    registerLookupHooks(*this);
    registerHospitalMasterHooks(*this);
    registerLedgerRuleHooks(*this);
    registerItemRuleHooks(*this);
}

void HookRegistry::addAction(HookOwner owner, const QString &name, ActionHook hook)
{
    m_actions[int(owner)].insert(name.toLower(), std::move(hook));
}

void HookRegistry::addAction(HookOwner owner, const QString &name,
                             std::function<HookAnswer(MasterContext &)> hook)
{
    addAction(owner, name, ActionHook([hook = std::move(hook)](MasterContext &ctx, const MasterRecord &) {
                  return hook(ctx);
              }));
}

QVariant MasterRecord::value(const QString &column) const
{
    const QString wanted = column.trimmed();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (it.key().trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

MasterRecord recordOf(const MasterContext &ctx)
{
    MasterRecord r;
    r.table = ctx.tableName();
    r.adding = ctx.isAdding();
    r.editKey = ctx.editKey();
    r.columns = ctx.fieldColumns();
    for (const QString &column : r.columns)
        r.values.insert(column, ctx.fieldValue(column));
    return r;
}

void HookRegistry::addField(HookOwner owner, const QString &name, AskingFieldHook hook)
{
    m_fields[int(owner)].insert(name.toLower(), std::move(hook));
}

void HookRegistry::addField(HookOwner owner, const QString &name, FieldHook hook)
{
    addField(owner, name,
             AskingFieldHook([hook = std::move(hook)](MasterContext &ctx, const QString &column,
                                                      QString &value, const QString &arg, const Answers &) {
                 return hook(ctx, column, value, arg);
             }));
}

void HookRegistry::addListField(HookOwner owner, const QString &name, FieldHook hook)
{
    addField(owner, name, std::move(hook));
    m_lists[int(owner)].insert(name.toLower());
}

bool HookRegistry::opensList(const QString &hookSpec) const
{
    const QString name = hookSpec.split(QLatin1Char('{')).value(0).trimmed().toLower();
    for (int owner = 0; owner < 2; ++owner)
        if (m_fields[owner].contains(name)) return m_lists[owner].contains(name);
    return false;
}

const ActionHook *HookRegistry::action(const QString &name) const
{
    for (const auto &table : m_actions) {
        auto it = table.constFind(name.trimmed().toLower());
        if (it != table.constEnd()) return &it.value();
    }
    return nullptr;
}

const AskingFieldHook *HookRegistry::field(const QString &name, bool globalOnly) const
{
    for (int owner = 0; owner < (globalOnly ? 1 : 2); ++owner) {
        auto it = m_fields[owner].constFind(name.trimmed().toLower());
        if (it != m_fields[owner].constEnd()) return &it.value();
    }
    return nullptr;
}

namespace {

// The hooks the form itself keeps for tags that no named hook serves; found by the exact tag.
QString builtinHookName(const QString &tag, const QString &event)
{
    if (tag == QLatin1String("GenericMast") && event == QLatin1String("DEL"))
        return QStringLiteral("deleteGenericMaster");
    if (tag == QLatin1String("ITEMMAST")) {
        if (event == QLatin1String("ADD")) return QStringLiteral("addItemMaster");
        if (event == QLatin1String("OK")) return QStringLiteral("saveItemMaster");
        if (event == QLatin1String("EDIT")) return QStringLiteral("editItemMaster");
        if (event == QLatin1String("DEL")) return QStringLiteral("deleteItemMaster");
    }
    return {};
}

HookAnswer guardedAction(const ActionHook &hook, MasterContext &ctx, const Answers &answers)
{
    try {
        MasterRecord record = recordOf(ctx);
        record.answers = answers;
        return hook(ctx, record);
    } catch (const Refusal &r) {
        HookAnswer refused(HookAnswer::Failed);
        refused.outcome = refusedOutcome(r);
        return refused;
    } catch (const AppError &e) {
        return HookAnswer::told(HookAnswer::Failed, e.message(), MsgIcon::Critical);
    }
}

} // namespace

HookAnswer masterHookAnswer(MasterContext &ctx, const QString &event, const Answers &answers)
{
    const HookRegistry &reg = HookRegistry::instance();
    const QString name = QStringLiteral("chk") + event.trimmed() + ctx.tag().trimmed();
    if (const ActionHook *hook = reg.action(name)) return guardedAction(*hook, ctx, answers);
    const QString builtin = builtinHookName(ctx.tag(), event);
    if (!builtin.isEmpty()) {
        if (const ActionHook *hook = reg.action(builtin)) return guardedAction(*hook, ctx, answers);
    }
    return HookAnswer::GoOn;
}

FieldAnswer fieldHookAnswer(MasterContext &ctx, const QString &hookSpec, const QString &column,
                            QString &value, bool globalOnly, const Answers &answers)
{
    if (hookSpec.trimmed().isEmpty()) return true;
    const QStringList parts = hookSpec.split(QLatin1Char('{'));
    const AskingFieldHook *hook = HookRegistry::instance().field(parts.value(0), globalOnly);
    if (!hook) return false;
    try {
        return (*hook)(ctx, column, value, parts.value(1), answers);
    } catch (const Refusal &r) {
        FieldAnswer refused(false);
        refused.outcome.notices << r.before;
        if (!r.text.isEmpty()) refused.outcome.tell(r.text, r.icon);
        return refused;
    } catch (const AppError &e) {
        return FieldAnswer::refused(e.message(), MsgIcon::Critical);
    }
}

} // namespace drav
