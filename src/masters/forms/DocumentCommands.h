#pragma once

#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace drav {

// The command steps the stock document windows (stock adjustments, challans) share.

// A command button of the window, named for its keys and tests, running `action` when pressed.
QPushButton *documentButton(QWidget *form, const char *caption, const char *name,
                            std::function<void()> action);

// Back or Next: the neighbouring number from `neighbour`, or "THIS IS THE FIRST RECORD" / "THIS IS THE LAST
// RECORD" when there is none; the number found is handed to `show`.
void stepDocument(bool forward, const std::function<QString()> &neighbour,
                  const std::function<void(const QString &billNo)> &show);

// Delete after the window's own question (the stock adjustment's "ARE U SURE U WANT TO DELETE THE DATA", the
// challan's "Are you sure you want to delete the data."): `remove` returns false with its refusal, which is
// shown; a deletion shows "RECORDS DELETED" and then runs `after`.
void deleteDocument(const QString &question, const std::function<bool(QString *message)> &remove,
                    const std::function<void()> &after);

// Bill Cancel: a shown document not cancelled yet is cancelled after the question and the reason; `cancel`
// gets the reason (blank when none was given or nothing is shown, for it to refuse) and `after` runs once it
// did not throw.
void cancelDocument(const QString &billNo, bool cancelled,
                    const std::function<void(const QString &reason)> &cancel,
                    const std::function<void()> &after);

} // namespace drav
