#include "core/formula/DynFunc.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/QueryLog.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/format/TextProcs.h"
#include "core/formula/TemplateQuery.h"
#include "core/util/FileWriting.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

namespace drav {

namespace {

using Member = QString (DynFunc::*)(const TemplateArgs &);

const QHash<QString, Member> &nameTable()
{
    static const QHash<QString, Member> table = {
        {QStringLiteral("r_ntoa"), &DynFunc::r_ntoa},
        {QStringLiteral("r_padl"), &DynFunc::r_padl},
        {QStringLiteral("r_padr"), &DynFunc::r_padr},
        {QStringLiteral("r_padc"), &DynFunc::r_padc},
        {QStringLiteral("r_trim"), &DynFunc::r_trim},
        {QStringLiteral("r_ucase"), &DynFunc::r_ucase},
        {QStringLiteral("r_concat"), &DynFunc::r_concat},
        {QStringLiteral("r_mycdbl"), &DynFunc::r_mycdbl},
        {QStringLiteral("r_iif"), &DynFunc::r_iif},
        {QStringLiteral("r_iifn"), &DynFunc::r_iifn},
        {QStringLiteral("r_date"), &DynFunc::r_date},
        {QStringLiteral("r_time"), &DynFunc::r_time},
        {QStringLiteral("r_user"), &DynFunc::r_user},
        {QStringLiteral("r_add"), &DynFunc::r_add},
        {QStringLiteral("r_mul"), &DynFunc::r_mul},
        {QStringLiteral("r_sub"), &DynFunc::r_sub},
        {QStringLiteral("r_div"), &DynFunc::r_div},
        {QStringLiteral("r_int"), &DynFunc::r_int},
        {QStringLiteral("r_len"), &DynFunc::r_len},
        {QStringLiteral("r_print"), &DynFunc::r_print},
        {QStringLiteral("r_myformat"), &DynFunc::r_myformat},
        {QStringLiteral("r_mydateformat"), &DynFunc::r_mydateformat},
        {QStringLiteral("r_strbreak"), &DynFunc::r_strbreak},
        {QStringLiteral("r_strtok"), &DynFunc::r_strtok},
        {QStringLiteral("r_addvar"), &DynFunc::r_addvar},
        {QStringLiteral("r_getval"), &DynFunc::r_getval},
        {QStringLiteral("r_gettunval"), &DynFunc::r_gettunval},
        {QStringLiteral("r_database"), &DynFunc::r_database},
        {QStringLiteral("r_query"), &DynFunc::r_query},
        {QStringLiteral("r_showvars"), &DynFunc::r_showvars},
    };
    return table;
}

// Numbers written back in the plain general form.
QString numText(double x)
{
    return toText(QVariant(x == 0.0 ? 0.0 : x));
}
// A count or width argument, rounded to the nearest whole number (halves to the even one: 5.5 is 6, 4.5 is
// 4). Templates can come in an imported settings file: a number past any sensible print width is held at
// it, so it neither overflows the conversion nor asks for gigabytes of blanks.
int whole(const QString &text)
{
    constexpr double kMaxArgument = 100000;
    const double v = toNumber(text);
    if (!std::isfinite(v)) return 0;
    return int(roundHalfEven(std::clamp(v, -kMaxArgument, kMaxArgument), 0));
}

// "=", "<", "<=", ">", ">=" on two texts or two numbers, the operator exactly as written; nothing for any
// other operator. On texts "<=" holds only where "<" does, as the layouts have always read it: equal texts
// give the other result.
enum class Operands { Texts, Numbers };
template <typename T> std::optional<bool> compare(const QString &op, const T &a, const T &b, Operands kind)
{
    if (op == QLatin1String("=")) return a == b;
    if (op == QLatin1String("<")) return a < b;
    if (op == QLatin1String("<=")) return kind == Operands::Texts ? a < b : a <= b;
    if (op == QLatin1String(">")) return a > b;
    if (op == QLatin1String(">=")) return a >= b;
    return std::nullopt;
}

// The "?" marks of a statement, those inside quoted literals not counted.
int placeholderCount(const QString &sql)
{
    int n = 0;
    bool quoted = false;
    for (QChar ch : sql) {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        else if (ch == QLatin1Char('?') && !quoted)
            ++n;
    }
    return n;
}

QString pick(std::optional<bool> r, const TemplateArgs &a)
{
    return !r ? QString() : (*r ? a[3] : a[4]);
}

} // namespace

DynFunc::DynFunc() = default;
DynFunc::~DynFunc() = default;

bool DynFunc::hasFunction(const QString &name)
{
    const QString n = name.trimmed().toLower();
    return nameTable().contains(n) || n == QLatin1String("getval");
}

std::optional<QString> DynFunc::call(const QString &name, const TemplateArgs &args)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("getval")) return variableValue(args[0]);
    const auto it = nameTable().constFind(n);
    if (it == nameTable().constEnd()) return std::nullopt;
    return (this->*(*it))(args);
}

QString DynFunc::variableValue(const QString &text) const
{
    const qsizetype caret = text.indexOf(QLatin1Char('^'));
    if (caret < 0) return text;
    return variable(text.mid(caret + 1).section(QLatin1Char('^'), 0, 0).trimmed());
}

void DynFunc::addVariable(const QString &key, const QString &value)
{
    setVariable(key, value);
    m_listed << key;
}

void DynFunc::setVariable(const QString &key, const QString &value)
{
    m_vars.insert(key.toLower(), value);
}

QString DynFunc::variable(const QString &key) const
{
    return m_vars.value(key.toLower());
}

QString DynFunc::r_ntoa(const TemplateArgs &a)
{
    QString t = a[0];
    return printedAmountInWords(toNumber(t.remove(QLatin1Char(','))));
}

QString DynFunc::r_padl(const TemplateArgs &a)
{
    return alignLeft(a[0], whole(a[1]));
}
QString DynFunc::r_padr(const TemplateArgs &a)
{
    return alignRight(a[0], whole(a[1]));
}
QString DynFunc::r_padc(const TemplateArgs &a)
{
    return alignCentre(a[0], whole(a[1]));
}
QString DynFunc::r_trim(const TemplateArgs &a)
{
    return a[0].trimmed();
}
QString DynFunc::r_ucase(const TemplateArgs &a)
{
    return a[0].toUpper();
}
QString DynFunc::r_concat(const TemplateArgs &a)
{
    return a[0] + a[1] + a[2] + a[3] + a[4];
}
QString DynFunc::r_mycdbl(const TemplateArgs &a)
{
    return numText(toNumber(a[0]));
}
QString DynFunc::r_iif(const TemplateArgs &a)
{
    return pick(compare(a[1], a[0], a[2], Operands::Texts), a);
}
QString DynFunc::r_iifn(const TemplateArgs &a)
{
    return pick(compare(a[1], toNumber(a[0]), toNumber(a[2]), Operands::Numbers), a);
}
QString DynFunc::r_date(const TemplateArgs &)
{
    return fmtDate(QDateTime::currentDateTime(), QStringLiteral("dd/MMM/yyyy"));
}
QString DynFunc::r_time(const TemplateArgs &)
{
    return fmtDate(QDateTime::currentDateTime(), QStringLiteral("dd/MMM/yyyy H:mm"));
}
QString DynFunc::r_user(const TemplateArgs &)
{
    return app().userName;
}

QString DynFunc::r_add(const TemplateArgs &a)
{
    double sum = 0;
    for (const QString &s : a)
        sum += toNumber(s);
    return numText(sum);
}

QString DynFunc::r_mul(const TemplateArgs &a)
{
    return numText(toNumber(a[0]) * toNumber(a[1]));
}
QString DynFunc::r_sub(const TemplateArgs &a)
{
    return numText(toNumber(a[0]) - toNumber(a[1]));
}

QString DynFunc::r_div(const TemplateArgs &a)
{
    // No division by 0: the operand's number, so a text that is no number gives 0 as all arithmetic does.
    const double d = toNumber(a[1]);
    return numText(d == 0.0 ? toNumber(a[0]) : toNumber(a[0]) / d);
}

QString DynFunc::r_int(const TemplateArgs &a)
{
    return numText(std::floor(toNumber(a[0])));
}
QString DynFunc::r_len(const TemplateArgs &a)
{
    return QString::number(a[0].trimmed().size());
}
QString DynFunc::r_print(const TemplateArgs &a)
{
    return a[0];
}

QString DynFunc::r_myformat(const TemplateArgs &a)
{
    AmountFormat f;
    f.kind = a[1].trimmed().isEmpty() ? AmtStandard : whole(a[1]);
    f.threeDecimals = !a[2].trimmed().isEmpty();
    f.width = whole(a[3]);
    f.showZero = true;
    return fmtAmount(a[0], f);
}

QString DynFunc::r_mydateformat(const TemplateArgs &a)
{
    // Nothing to show (empty, unreadable, or before 2 January 1900, the open start of the books) keeps the
    // width of a date: 11 blanks. A plain number past that reads as a day count, no date: left as it is.
    const QDateTime dt = parseDateTime(a[0]);
    if (dt.isValid())
        return dt.date() < QDate(1900, 1, 2)
                   ? getSpaces(11)
                   : fmtLayoutDate(dt, a[1].isEmpty() ? QStringLiteral("dd/mmm/yyyy") : a[1]);
    const auto n = parseAmount(a[0]);
    return n && *n >= 3 ? a[0] : getSpaces(11);
}

QString DynFunc::r_strbreak(const TemplateArgs &a)
{
    return getWrapLine(a[0], whole(a[1]), whole(a[2]), true);
}
QString DynFunc::r_strtok(const TemplateArgs &a)
{
    return getToken(whole(a[1]), a[0], a[2]);
}

QString DynFunc::r_addvar(const TemplateArgs &a)
{
    setVariable(a[1], a[0]);
    return {};
}

QString DynFunc::r_getval(const TemplateArgs &a)
{
    return variable(a[0]);
}

QString DynFunc::r_gettunval(const TemplateArgs &a)
{
    const Syprop *p = app().tun.find(a[0]);
    return p ? p->varval.trimmed() : QString();
}

QString DynFunc::r_database(const TemplateArgs &)
{
    return app().conn ? app().conn->databaseName().trimmed() : QString();
}

QString DynFunc::r_query(const TemplateArgs &a)
{
    QString sql = a[0];
    sql.replace(QLatin1Char('"'), QLatin1Char('\''));
    m_queryError.clear();
    try {
        if (!m_query) m_query = std::make_unique<TemplateQuery>(mainConn());
        QVariantList params;
        const int marks = placeholderCount(sql);
        for (int i = 1; i <= marks && i < 5; ++i)
            params << a[i];
        return m_query->firstValue(sql, params);
    } catch (const AppError &e) {
        // Refused or failed: the statement (never its values) and the reason go to the error log.
        m_queryError = e.message();
        appendPrivateFile(app().errLogPath, QStringLiteral("Query is ") + sql + QStringLiteral(" : ") +
                                                e.message() + QLatin1Char('\n'));
        return {};
    }
}

QString DynFunc::r_showvars(const TemplateArgs &)
{
    QString text;
    for (const QString &key : m_listed)
        text += QStringLiteral(" Key [") + key + QStringLiteral("] Value [") + variable(key) +
                QStringLiteral("] \n");
    QFile::remove(QDir(appFolder()).filePath(QStringLiteral("key.txt")));
    appendPrivateFile(QDir(appFolder()).filePath(QStringLiteral("key.txt")), text);
    tell(text);
    return {};
}

} // namespace drav
