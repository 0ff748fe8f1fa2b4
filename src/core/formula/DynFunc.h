#pragma once

#include "core/Outcome.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace drav {

class Connection;
class TemplateQuery;

// The argument slots 1 to 5 of a template expression.
using TemplateArgs = std::array<QString, 5>;

// The template functions of report and print layouts, found by name ignoring case, with the template
// variables of one printer or form.
class DynFunc {
public:
    DynFunc();
    ~DynFunc();
    DynFunc(const DynFunc &) = delete;
    DynFunc &operator=(const DynFunc &) = delete;

    // The function's result, or nothing when no function has that name.
    std::optional<QString> call(const QString &name, const TemplateArgs &args);
    static bool hasFunction(const QString &name);

    // A quoted literal: unchanged, or with "^key^" the template variable of that key.
    QString variableValue(const QString &text) const;
    // Stores a template variable the printing code prepares (the voucher printer sets "CASHBANK", "CHQNO" ...
    // this way); r_showvars lists each such store, a key stored twice twice, with the latest value.
    void addVariable(const QString &key, const QString &value);
    // Stores a template variable without listing it: a printer's own values (the page number, the running
    // total) and those a template stores with r_addvar.
    void setVariable(const QString &key, const QString &value);
    QString variable(const QString &key) const;
    // The last refusal or failure of a template query, empty when the last one ran.
    const QString &lastQueryError() const { return m_queryError; }
    // What the evaluations with these functions left to say, in order (a function not found, the variables
    // r_showvars shows), handed over once: whoever prints shows them.
    void tell(const QString &text, MsgIcon icon = MsgIcon::None) { m_notices << Notice{text, icon}; }
    QList<Notice> takeNotices() { return std::exchange(m_notices, {}); }

    QString r_ntoa(const TemplateArgs &a);
    QString r_padl(const TemplateArgs &a);
    QString r_padr(const TemplateArgs &a);
    QString r_padc(const TemplateArgs &a);
    QString r_trim(const TemplateArgs &a);
    QString r_ucase(const TemplateArgs &a);
    QString r_concat(const TemplateArgs &a);
    QString r_mycdbl(const TemplateArgs &a);
    QString r_iif(const TemplateArgs &a);
    QString r_iifn(const TemplateArgs &a);
    QString r_date(const TemplateArgs &a);
    QString r_time(const TemplateArgs &a);
    QString r_user(const TemplateArgs &a);
    QString r_add(const TemplateArgs &a);
    QString r_mul(const TemplateArgs &a);
    QString r_sub(const TemplateArgs &a);
    QString r_div(const TemplateArgs &a);
    QString r_int(const TemplateArgs &a);
    QString r_len(const TemplateArgs &a);
    QString r_print(const TemplateArgs &a);
    QString r_myformat(const TemplateArgs &a);
    QString r_mydateformat(const TemplateArgs &a);
    QString r_strbreak(const TemplateArgs &a);
    QString r_strtok(const TemplateArgs &a);
    QString r_addvar(const TemplateArgs &a);
    QString r_getval(const TemplateArgs &a);
    QString r_gettunval(const TemplateArgs &a);
    QString r_database(const TemplateArgs &a);
    // Slot 1 is one SELECT (double quotes stand for single ones) with "?" marks for the values of slots 2
    // to 5; it runs read-only and gives the first column of the first row. Anything else is refused and
    // logged, and gives empty text.
    QString r_query(const TemplateArgs &a);
    QString r_showvars(const TemplateArgs &a);

private:
    QHash<QString, QString> m_vars; // lower-cased key -> value
    QStringList m_listed;           // the keys of addVariable, each time stored, for r_showvars
    std::unique_ptr<TemplateQuery> m_query;
    QString m_queryError;
    QList<Notice> m_notices;
};

} // namespace drav
