// The sale bill's comment: a click on a shortcut-help caption opens "Comments with Bill", whose text the form
// keeps while it is open.
#include "billing/forms/SaleBillForm.h"

#include "billing/forms/BillCommentsForm.h"
#include "core/Prompt.h"
#include "ui/Guarded.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>

namespace drav {

namespace {

// Runs the action on a left click released over the watched labels.
class ClickOpens : public QObject {
public:
    ClickOpens(QObject *parent, std::function<void()> action) : QObject(parent), m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonRelease) return QObject::eventFilter(watched, event);
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void SaleBillForm::installCommentLabels()
{
    auto *opens = new ClickOpens(this, [this] { guarded([this] { editBillComment(); }); });
    for (QLabel *caption : m_help->findChildren<QLabel *>())
        caption->installEventFilter(opens);
}

void SaleBillForm::editBillComment()
{
    BillCommentsForm dialog(this);
    dialog.textrtf = m_billComment;
    showModal(&dialog);
    if (!dialog.quit) m_billComment = dialog.commentsRtf();
}

} // namespace drav
