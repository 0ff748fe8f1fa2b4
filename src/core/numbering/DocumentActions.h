#pragma once

#include "core/numbering/TxCode.h"

#include <QList>
#include <QString>
#include <optional>

namespace drav {

// What an action does to its document: saves it new, saves it again, deletes it, cancels it, takes another
// document over into it, takes money against it, cancels such money, or closes the books.
enum class DocumentRoad { Save, Edit, Delete, Cancel, TakeOver, Receive, CancelReceipt, Close };

// One action the program takes on a document, under a name of its own ("PU take-over PC"): the code of the
// document it changes (none for the closings), the road, and for a take-over the code of the document taken.
// A road that changes money against a bill or a document another may have taken over is judged under that
// thing's lock, so whatever runs them all (the judges' tables, the random run) reads them here.
struct DocumentAction {
    QString name;
    std::optional<TxCode> tc;
    DocumentRoad road = DocumentRoad::Save;
    std::optional<TxCode> taken;
};

// Every action the program takes on a document, each once: an action added to the program is added here.
const QList<DocumentAction> &documentActions();
// The action of that name, or none.
std::optional<DocumentAction> documentAction(const QString &name);

} // namespace drav
