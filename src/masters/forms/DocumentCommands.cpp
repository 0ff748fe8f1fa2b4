#include "masters/forms/DocumentCommands.h"

#include "core/Prompt.h"
#include "core/picklist/LookupCore.h"
#include "ui/Guarded.h"

#include <QPushButton>

namespace drav {

QPushButton *documentButton(QWidget *form, const char *caption, const char *name,
                            std::function<void()> action)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), form);
    b->setObjectName(QString::fromLatin1(name));
    QObject::connect(b, &QPushButton::clicked, form, [action = std::move(action)] { action(); });
    return b;
}

void stepDocument(bool forward, const std::function<QString()> &neighbour,
                  const std::function<void(const QString &billNo)> &show)
{
    QString next;
    if (!guarded([&] { next = neighbour(); })) return;
    if (next.isEmpty()) {
        msgBox(forward ? QStringLiteral("THIS IS THE LAST RECORD")
                       : QStringLiteral("THIS IS THE FIRST RECORD"));
        return;
    }
    guarded([&] { show(next); });
}

void deleteDocument(const QString &question, const std::function<bool(QString *message)> &remove,
                    const std::function<void()> &after)
{
    if (msgBox(question, MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes) return;
    QString message;
    bool deleted = false;
    if (!guarded([&] { deleted = remove(&message); })) return;
    if (!deleted) {
        msgBox(message);
        return;
    }
    msgBox(QStringLiteral("RECORDS DELETED"));
    guarded(after);
}

void cancelDocument(const QString &billNo, bool cancelled,
                    const std::function<void(const QString &reason)> &cancel,
                    const std::function<void()> &after)
{
    const bool open = !billNo.trimmed().isEmpty() && !cancelled;
    if (open && msgBox(QStringLiteral("Are you sure you want to cancel Bill"), MsgButtons::YesNo, Answer::No,
                       MsgIcon::Question) != Answer::Yes)
        return;
    QString reason;
    if (open) reason = inputBox(QStringLiteral("Reason For Cancel")).value_or(QString());
    if (guarded([&] { cancel(reason); })) guarded(after);
}

std::optional<QString> pickItemCode(Connection &conn, const QString &typed, const QString &listQuery,
                                    const QString &sortColumn, const QString &orders)
{
    LookupRequest req;
    req.value = typed.trimmed();
    // What the clerk typed into the cell: a text that finds no item chooses none on Enter.
    req.valueTyped = true;
    req.table = QStringLiteral("item");
    req.listQuery = listQuery;
    req.sortColumn = sortColumn;
    req.orders = orders;
    req.caption = QStringLiteral("Search form");
    req.conn = &conn;
    LookupResult picked;
    if (!guarded([&] { picked = openLookup(req); })) return std::nullopt;
    return picked.code.trimmed();
}

} // namespace drav
