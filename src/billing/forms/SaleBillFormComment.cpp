// The sale bill's comment: a click on a shortcut-help caption opens "Comments with Bill", whose text the form
// keeps while it is open.
#include "billing/forms/SaleBillForm.h"

#include "billing/forms/BillCommentsForm.h"

#include <QGroupBox>
#include <QLabel>

namespace drav {

void SaleBillForm::installCommentLabels()
{
    m_comment = new KeptBillComment(this, m_help->findChildren<QLabel *>());
}

void SaleBillForm::editBillComment()
{
    m_comment->edit();
}

QString SaleBillForm::billComment() const
{
    return m_comment->text();
}

} // namespace drav
