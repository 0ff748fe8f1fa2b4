#pragma once

#include "core/Outcome.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace drav {

class Connection;

// What a master hook may see of the form that calls it: the master form or its grid view. Logic code
// reaches the form only through this, so the hooks build without widgets.
class MasterContext {
public:
    virtual ~MasterContext() = default;
    virtual QString tag() const = 0;
    virtual QString tableName() const = 0;
    virtual bool isAdding() const = 0;
    virtual bool isGridView() const { return false; }
    virtual Connection &connection() = 0;
    // Field values by column name (ignoring case); the grid view answers for its current row.
    virtual QStringList fieldColumns() const = 0;
    virtual QVariant fieldValue(const QString &column) const = 0;
    virtual void setFieldValue(const QString &column, const QVariant &value) = 0;
    virtual void focusField(const QString &column) = 0;
    // Locks or opens a field for typing (a flag that decides whether the next field applies).
    virtual void enableField(const QString &, bool) {}
    // "U": the form edits its record set directly; anything else ("S") writes rows by statements.
    virtual QString rsetType() const { return QStringLiteral("S"); }
    // The code of the record shown (the row under the cursor).
    virtual QString currentCode() const = 0;
    // The code captured when the record was taken into Edit (empty while adding).
    virtual QString editKey() const = 0;
    // The grid view's changed rows: code and the edited cells as typed values.
    virtual QList<QPair<QString, QVariantMap>> changedRows() const { return {}; }
    // Re-reads the master's rows after a hook changed them.
    virtual void requery() = 0;
    // Leaves the new record and shows the existing record with that code (the duplicate-code answer).
    virtual void showExisting(const QString &code) = 0;
    virtual bool fieldEnabled(const QString &) const { return true; }
    // F3 in a field: its pick list is asked for, so a look-up opens whatever the field holds (a code it has
    // or none), and leaving the list without a choice keeps the field as it was.
    virtual bool listAsked() const { return false; }

    // The detail grid of a master that has one; row 0 is the header, rows from 1 hold the data. Forms
    // without a grid answer with none.
    virtual bool hasDetailGrid() const { return false; }
    virtual int gridRows() const { return 0; }
    virtual int gridCols() const { return 0; }
    virtual QString gridCell(int, int) const { return {}; }
    virtual void setGridCell(int, int, const QString &) {}
    virtual void addGridRow() {}
    virtual bool gridEnabled() const { return false; }
    virtual void setGridEnabled(bool) {}
    // Puts the grid's cursor on the cell and gives the grid the keyboard.
    virtual void focusGridCell(int, int) {}
    // A further grid of the master, by its name; row 0 is the header. Nothing for a name it lacks.
    virtual int subGridRows(const QString &) const { return 0; }
    virtual QString subGridCell(const QString &, int, int) const { return {}; }

    // The form's own dialogs, for a hook that needs a value typed or chosen on the way (a form without
    // them answers nothing): shows `told`, then asks a line of text; chooses a file to open.
    virtual std::optional<QString> askText(const QString &, const QString &) { return std::nullopt; }
    virtual std::optional<QString> chooseFile(const FileRequest &) { return std::nullopt; }
};

// What a master form hands an action hook: the record as it stands on the form (the grid view's current
// row), by column. A hook reads the typed values from here; it reaches the form through the context only
// to act on it (the focus, a field it fills, the grid).
struct MasterRecord {
    QString table;
    bool adding = false;
    QString editKey;     // the code captured when the record was taken into Edit
    QStringList columns; // the form's field columns, in its order
    QVariantMap values;  // by column as the form names it
    Answers answers;     // the answers the form has given to the hook's questions so far
    // The value of a column, ignoring case and blanks; an invalid value for a column the form does not have.
    QVariant value(const QString &column) const;
};
// The record of the form behind the context, as it stands.
MasterRecord recordOf(const MasterContext &ctx);

// Answers of an action hook: go on with the form's own action; failed; done (the hook did the work, the
// form does not); rejected (the form stays as it is). Beside it the messages the form shows, in order, and,
// when the hook stopped to ask, the question the form asks before running the hook again with the answer
// (nothing was written by the run that asked).
struct HookAnswer {
    enum Step { GoOn, Failed, Done, Reject };
    HookAnswer(Step s = GoOn) : step(s) {}
    static HookAnswer told(Step s, const QString &text, MsgIcon icon = MsgIcon::None,
                           const QString &title = QStringLiteral("Dravolin"))
    {
        HookAnswer a(s);
        a.outcome.notices << Notice{text, icon, title};
        return a;
    }
    static HookAnswer asking(Question q)
    {
        HookAnswer a(Reject);
        a.outcome.question = std::move(q);
        return a;
    }
    bool operator==(const HookAnswer &other) const { return step == other.step; }

    Step step;
    Outcome outcome;
};

// A field hook's answer: whether the value is accepted, with the messages and the question as above.
struct FieldAnswer {
    FieldAnswer(bool ok = true) : accepted(ok) {}
    static FieldAnswer refused(const QString &text, MsgIcon icon = MsgIcon::None,
                               const QString &title = QStringLiteral("Dravolin"))
    {
        FieldAnswer a(false);
        a.outcome.notices << Notice{text, icon, title};
        return a;
    }
    static FieldAnswer asking(Question q)
    {
        FieldAnswer a(false);
        a.outcome.question = std::move(q);
        return a;
    }

    bool accepted;
    Outcome outcome;
};

using ActionHook = std::function<HookAnswer(MasterContext &, const MasterRecord &)>;
// A field hook: the field's column, its value (the hook may change it), the argument after "{"; a refusal
// is not accepted.
using FieldHook =
    std::function<FieldAnswer(MasterContext &, const QString &column, QString &value, const QString &arg)>;
// A field hook that asks: it also reads the answers given so far.
using AskingFieldHook = std::function<FieldAnswer(MasterContext &, const QString &column, QString &value,
                                                  const QString &arg, const Answers &answers)>;

enum class HookOwner { Globalfn, commfunc };

// The named procedures of the masters, found by name ignoring case; Globalfn is searched before commfunc.
class HookRegistry {
public:
    static HookRegistry &instance();
    void addAction(HookOwner owner, const QString &name, ActionHook hook);
    // A hook that acts on the form alone (a delete, an edit) and reads no typed value.
    void addAction(HookOwner owner, const QString &name, std::function<HookAnswer(MasterContext &)> hook);
    void addField(HookOwner owner, const QString &name, FieldHook hook);
    void addField(HookOwner owner, const QString &name, AskingFieldHook hook);
    // A field hook that chooses the field's value from a pick list: F3 in its field asks for the list.
    void addListField(HookOwner owner, const QString &name, FieldHook hook);
    const ActionHook *action(const QString &name) const;
    // `globalOnly`: a lost-focus name (cvalid) is looked up on Globalfn alone.
    const AskingFieldHook *field(const QString &name, bool globalOnly = false) const;
    // Whether the hook a definition names ("name{argument", as fieldHookAnswer finds it) is a pick list.
    bool opensList(const QString &hookSpec) const;

private:
    HookRegistry();
    QHash<QString, ActionHook> m_actions[2];
    QHash<QString, AskingFieldHook> m_fields[2];
    QSet<QString> m_lists[2];
};

// Runs "chk" + event + tag with the answers given so far: GoOn when there is no such hook, Failed (with
// the error's text) when the hook throws. The form runs it through runMasterHook (masters/forms), which
// shows and asks.
HookAnswer masterHookAnswer(MasterContext &ctx, const QString &event, const Answers &answers = {});

// Runs a field hook named by a definition ("name{argument"); accepted when there is no name. A name found
// nowhere refuses the value; an error the hook throws refuses it with the error's text, a Refusal with its
// messages and text. The form runs it through runFieldHook (masters/forms).
FieldAnswer fieldHookAnswer(MasterContext &ctx, const QString &hookSpec, const QString &column,
                            QString &value, bool globalOnly = false, const Answers &answers = {});

// Installs the hooks the masters of this folder bring (idempotent; the registry's constructor calls it).
void registerMasterHooks(HookRegistry &registry);
// Installs the ledger account and group rules under commfunc (masters/master/LedgerRules).
void registerLedgerRuleHooks(HookRegistry &registry);
// The save, delete and field rules of items and item groups kept through the generic master form
// (masters/items/ItemRules).
void registerItemRuleHooks(HookRegistry &registry);

} // namespace drav
