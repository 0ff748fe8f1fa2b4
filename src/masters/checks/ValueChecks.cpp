#include "masters/checks/ValueChecks.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/format/TextProcs.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "masters/checks/HospitalMasterHooks.h"
#include "masters/checks/MasterHooks.h"

namespace drav {

namespace {

const QString kBlank = QStringLiteral("Cannot enter blank value here ");

FieldAnswer refuse(const QString &message, MsgIcon icon = MsgIcon::None)
{
    return FieldAnswer::refused(message, icon);
}

bool hasQuote(const QString &value)
{
    return value.contains(QLatin1Char('\''));
}

FieldAnswer quoteRefused()
{
    return FieldAnswer::refused(
        QStringLiteral(
            "This Software Does Not Allow using ' (Single Quote),Please Don't Use it Again, This May "
            "Cause Fatal Errors"),
        MsgIcon::Critical, QStringLiteral("Don't Use '  (Single Quote)"));
}

bool isPresent(const QString &value, const QString &column, const QString &table, Connection &conn)
{
    QString probe = value;
    return !isRecAbsent(KeyKind::Text, probe, column, table, {}, &conn);
}

// A value already taken: refused where the form edits its record set directly, else the existing record
// may be shown in place of the new one (asked first).
FieldAnswer offerExisting(MasterContext &ctx, const QString &value, const QString &column,
                          const Answers &answers)
{
    if (ctx.rsetType().trimmed().compare(QLatin1String("U"), Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral("This value ") + value + QStringLiteral(" already exists "),
                      MsgIcon::Information);
    const QString key = QStringLiteral("view existing");
    const std::optional<bool> view = answeredYes(answers, key);
    // Yes drops the record being typed for the one shown: a stray Enter keeps it (No).
    if (!view)
        return FieldAnswer::asking(
            withDefault(Answer::No, {key,
                                     QStringLiteral("This value ") + value +
                                         QStringLiteral(" already exists. Do you want to view Details"),
                                     MsgButtons::YesNo, MsgIcon::None}));
    if (!*view) return false;
    const bool byCode = column.compare(QLatin1String("CODE"), Qt::CaseInsensitive) == 0;
    const QString code = byCode ? value
                                : lookupValue(column, value, ctx.tableName(), QStringLiteral("CODE"), {}, {},
                                              &ctx.connection());
    ctx.showExisting(code);
    return true;
}

FieldAnswer uniqueIn(MasterContext &ctx, QString &value, const QString &column, const Answers &answers)
{
    if (!ctx.isAdding()) return true;
    if (hasQuote(value)) return quoteRefused();
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) return refuse(kBlank, MsgIcon::Information);
    if (!isPresent(trimmed, column, ctx.tableName(), ctx.connection())) return true;
    return offerExisting(ctx, trimmed, column, answers);
}

// A value from a fixed list, written back in capitals; a refused one shows the message and, where the rule
// says so, is cleared.
FieldAnswer oneOf(QString &value, const QStringList &allowed, const QString &message, bool clears)
{
    value = value.toUpper();
    if (allowed.contains(value)) return true;
    if (clears) value.clear();
    return refuse(message);
}

const QStringList kYesNo = {QStringLiteral("Y"), QStringLiteral("N")};

FieldAnswer yesNoAmount(MasterContext &, const QString &, QString &value, const QString &)
{
    if (value.isEmpty()) return refuse(kBlank);
    return oneOf(value, kYesNo, QStringLiteral("Can only enter Y or N here "), true);
}

FieldAnswer checkUniqueName(MasterContext &ctx, const QString &, QString &value, const QString &,
                            const Answers &answers)
{
    return uniqueIn(ctx, value, QStringLiteral("Name"), answers);
}

FieldAnswer checkShortcut(MasterContext &ctx, const QString &, QString &value, const QString &,
                          const Answers &answers)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) return refuse(kBlank, MsgIcon::Information);
    if (!isPresent(trimmed, QStringLiteral("shortcut"), QStringLiteral("shiftmast"), ctx.connection()))
        return true;
    return offerExisting(ctx, trimmed, QStringLiteral("shortcut"), answers);
}

FieldAnswer checkYesNo(MasterContext &, const QString &, QString &value, const QString &)
{
    return oneOf(value, kYesNo, QStringLiteral("Please Enter Yes/No (Y/N)"), false);
}

FieldAnswer checkSaleTaxType(MasterContext &, const QString &, QString &value, const QString &)
{
    return oneOf(
        value, {"C", "L", "T", "E", "F"},
        QStringLiteral("Please enter one of the following :-  C (for Central) or L (for Local)or T(for Tax "
                       "Paid) or E(for Exports)or F(for Sale Transfer)"),
        true);
}

FieldAnswer checkBillTypeValue(MasterContext &ctx, const QString &, QString &value, const QString &)
{
    if (!ctx.isAdding()) return true;
    if (value.isEmpty()) return refuse(kBlank);
    return oneOf(value, {"C", "N"}, QStringLiteral("Can only enter (C)haracter  or  (N)umeric "), true);
}

FieldAnswer checkDebitOrCredit(MasterContext &, const QString &, QString &value, const QString &)
{
    if (value.trimmed().isEmpty()) return true;
    return oneOf(value, {"C", "D"}, QStringLiteral("Can only enter C or D here "), true);
}

FieldAnswer checkFontBold(MasterContext &, const QString &, QString &value, const QString &)
{
    return oneOf(value, kYesNo, QStringLiteral("FontBOld (Y)YES/(N)NO"), false);
}

FieldAnswer checkLabType(MasterContext &, const QString &, QString &value, const QString &)
{
    return oneOf(value, {"LABEL", "LINE"}, QStringLiteral("Enter Label Type (LABEL)/(LINE)"), false);
}

FieldAnswer checkCaptionType(MasterContext &, const QString &, QString &value, const QString &)
{
    return oneOf(value, {"CAPTION", "VALUE"}, QStringLiteral("Enter  Cap Type (CAPTION)/(VALUE)"), false);
}

// A new service code may be neither a service's nor a consultant's code, nor, when the store is linked, a
// code of the store's item master.
FieldAnswer checkUniqueService(MasterContext &ctx, const QString &, QString &value, const QString &)
{
    if (!ctx.isAdding()) return true;
    if (hasQuote(value)) return quoteRefused();
    const QString code = value.trimmed();
    if (code.isEmpty()) return refuse(kBlank, MsgIcon::Information);
    const QString taken = QStringLiteral("This value ") + code + QStringLiteral(" already exists In ");
    if (isPresent(code, QStringLiteral("CODE"), QStringLiteral("service"), hospitalConnection()))
        return refuse(taken + QStringLiteral("Service Table"), MsgIcon::Information);
    if (isPresent(code, QStringLiteral("CODE"), QStringLiteral("Consmast"), ctx.connection()))
        return refuse(taken + QStringLiteral("Consultant Table"), MsgIcon::Information);
    const QString erp = getErpTable(15);
    if (accountingLinkOn() && SchemaRegistry::instance().table(erp) &&
        chkTableExists(erp, &ctx.connection()) &&
        isPresent(code, QStringLiteral("CODE"), erp, ctx.connection()))
        return refuse(taken + QStringLiteral(" ") + erp.toUpper() + QStringLiteral(" Table"),
                      MsgIcon::Information);
    return true;
}

// A name already in use may stay when the user says so; No clears it.
FieldAnswer nameInUse(MasterContext &ctx, QString &value, const QString &column, const QString &table,
                      const QString &question, const Answers &answers)
{
    if (!ctx.isAdding()) return true;
    const QString name = value.trimmed();
    if (!isPresent(name, column, table, hospitalConnection())) return true;
    const QString key = QStringLiteral("name in use");
    const std::optional<bool> keep = answeredYes(answers, key);
    if (!keep) return FieldAnswer::asking({key, question.arg(name), MsgButtons::YesNo, MsgIcon::None});
    if (*keep) return true;
    value.clear();
    return false;
}

FieldAnswer checkUniqueServiceName(MasterContext &ctx, const QString &, QString &value, const QString &,
                                   const Answers &answers)
{
    return nameInUse(ctx, value, QStringLiteral("Name"), QStringLiteral("service"),
                     QStringLiteral("This Service Name %1 already exists In Service  Table,Do You Continue"),
                     answers);
}

FieldAnswer checkUniqueShortName(MasterContext &ctx, const QString &, QString &value, const QString &,
                                 const Answers &answers)
{
    if (value.trimmed().isEmpty()) return true;
    return nameInUse(ctx, value, QStringLiteral("shortname"), QStringLiteral("service"),
                     QStringLiteral("This Short Name %1 already exists In Service  Table,Do You Continue"),
                     answers);
}

FieldAnswer checkUniqueDeptName(MasterContext &ctx, const QString &, QString &value, const QString &,
                                const Answers &answers)
{
    return nameInUse(
        ctx, value, QStringLiteral("Name"), QStringLiteral("dmast"),
        QStringLiteral("This Department Name %1 already exists In Department Table,Do You Continue"),
        answers);
}

// Kept under its old name for definitions that still name it: it never lets the field go.
FieldAnswer checkCodesForBill(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    FieldAnswer answer(false);
    if (ctx.isAdding()) {
        if (value.trimmed().isEmpty()) {
            answer = refuse(kBlank);
        } else if (isPresent(value.trimmed(), QStringLiteral("CODE"), QStringLiteral("billhdma"),
                             ctx.connection())) {
            answer = refuse(QStringLiteral("This value ") + value + QStringLiteral(" already exists "));
            value.clear();
        }
    }
    ctx.focusField(column);
    return answer;
}

} // namespace

FieldAnswer checkUnique(MasterContext &ctx, const QString &, QString &value, const QString &,
                        const Answers &answers)
{
    return uniqueIn(ctx, value, QStringLiteral("CODE"), answers);
}

void registerValueCheckHooks(HookRegistry &registry)
{
    const struct {
        const char *name;
        AskingFieldHook hook;
    } asking[] = {
        {"chkunique", checkUnique},
        {"chkuniqueName", checkUniqueName},
        {"chkshortcut", checkShortcut},
        {"chkuniqueServiceName", checkUniqueServiceName},
        {"chkuniqueSHORTName", checkUniqueShortName},
        {"chkuniquedeptName", checkUniqueDeptName},
    };
    for (const auto &h : asking)
        registry.addField(HookOwner::commfunc, QString::fromLatin1(h.name), h.hook);
    const struct {
        const char *name;
        FieldHook hook;
    } hooks[] = {
        {"chkYesNo", checkYesNo},
        {"chktypesaletax", checkSaleTaxType},
        {"chkvalforbillty", checkBillTypeValue},
        {"chkdorc", checkDebitOrCredit},
        {"chkamtp", yesNoAmount},
        {"chkamt", yesNoAmount},
        {"chkfontbold", checkFontBold},
        {"chklabtype", checkLabType},
        {"chkcaptype", checkCaptionType},
        {"chkuniqueService", checkUniqueService},
        {"REMchkCodesforbill", checkCodesForBill},
    };
    for (const auto &h : hooks)
        registry.addField(HookOwner::commfunc, QString::fromLatin1(h.name), h.hook);
}

} // namespace drav
