/*
 * Lets the user edit the comment of one laboratory test in a modal dialog and hands the result
 * back through public fields. The constructor only builds the controls; the first show event runs
 * loadInputs(), which copies the opener's inputs into them, so the inputs must be set before the
 * dialog is shown. Edits stay in the editors until ok() passes its check, writes txtrtf and the
 * consultant note, sets stored and accepts. Closing otherwise leaves those results as they were.
 */
#include "hospital/forms/LabCommentsForm.h"

#include "core/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/Guarded.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

LabCommentsForm::LabCommentsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCommentsinPlain"));
    setWindowTitle(QStringLiteral("Comments "));
    resize(820, 560);
    auto *top = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&OK(F8)"), this);
    ok->setObjectName(QStringLiteral("cmdok"));
    auto *exit = new QPushButton(QStringLiteral("E&xit(ESC)"), this);
    exit->setObjectName(QStringLiteral("cmdcancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    buttons->addStretch();
    top->addLayout(buttons);
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("RTB1"));
    top->addWidget(m_comment, 2);

    m_details = new QGroupBox(QStringLiteral("Details"), this);
    m_details->setObjectName(QStringLiteral("Frame4"));
    auto *details = new QHBoxLayout(m_details);
    m_grid = new Grid(m_details);
    m_grid->setObjectName(QStringLiteral("fg1"));
    m_grid->setCols(2);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(0);
    m_grid->setRows(1);
    m_grid->setColWidth(0, 3000);
    // Column 1 carries each detail's full text at zero width; showDetail() and copyDetail() read
    // it from there, so the grid is their only source.
    m_grid->setColWidth(1, 0);
    details->addWidget(m_grid, 1);
    auto *right = new QVBoxLayout;
    m_detail = new QPlainTextEdit(m_details);
    m_detail->setObjectName(QStringLiteral("Detailtxt"));
    right->addWidget(m_detail);
    auto *copy = new QPushButton(QStringLiteral("Copy To Main Remark"), m_details);
    copy->setObjectName(QStringLiteral("cmddetailcopy"));
    right->addWidget(copy);
    details->addLayout(right, 2);
    // Both group boxes start hidden, and loadInputs() reveals them according to the inputs.
    m_details->hide();
    top->addWidget(m_details, 1);

    m_short = new QGroupBox(QStringLiteral("Short remarks with this test"), this);
    m_short->setObjectName(QStringLiteral("frameshort"));
    auto *shortBox = new QVBoxLayout(m_short);
    auto *label = new QLabel(QStringLiteral("Consultant Notes"), m_short);
    label->setObjectName(QStringLiteral("Label5"));
    label->setToolTip(QStringLiteral(
        "This short remarks allows you to enter short result which can further be imported in MRD or "
        "comparision. For eg in a X-RAY if everything is normal you can simply write normal here"));
    shortBox->addWidget(label);
    m_remarks = new QPlainTextEdit(m_short);
    m_remarks->setObjectName(QStringLiteral("txtRemarks"));
    // Tab moves on to the next control instead of typing a tab character into the note.
    m_remarks->setTabChangesFocus(true);
    shortBox->addWidget(m_remarks);
    m_short->hide();
    top->addWidget(m_short, 1);

    connect(ok, &QPushButton::clicked, this, [this] { guarded([this] { this->ok(); }); });
    // Leaves only when mayCloseForm() agrees, whereas a successful OK closes through accept()
    // without that question.
    connect(exit, &QPushButton::clicked, this, [this] {
        if (mayCloseForm(this)) reject();
    });
    connect(copy, &QPushButton::clicked, this, [this] { copyDetail(); });
    connect(m_grid, &Grid::enterCell, this, [this] { showDetail(); });
}

// Sets m_loaded first, so showing the dialog again does not overwrite what the user has typed. A
// null ldcnt is allowed: the note box then appears empty.
void LabCommentsForm::loadInputs()
{
    m_loaded = true;
    if (showTestRemarks) {
        m_short->show();
        if (ldcnt) m_remarks->setPlainText(ldcnt->remarkswithTEST);
    }
    QFont font(settingText(QStringLiteral("sycmfntn")));
    font.setPointSizeF(settingText(QStringLiteral("sycmfnsz")).toDouble());
    m_comment->setFont(font);
    m_remarks->setFont(font);
    m_comment->setPlainText(txtrtf);
    // Both documents are marked unmodified after filling, since hasTypedChanges() relies on these
    // flags and loaded text is not typed text.
    m_comment->document()->setModified(false);
    m_remarks->document()->setModified(false);
    const QList<LabDetailRow> rows = labDetailRows(testCode, details, further);
    m_grid->setRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        m_grid->setTextMatrix(r, 0, rows.at(r).caption);
        m_grid->setTextMatrix(r, 1, rows.at(r).text);
    }
    m_grid->setCurrent(0, 0);
    detcapvisible = hasNumberedDetails(details);
    // The details are shown wherever there are any to copy from.
    m_details->setVisible(rows.size() > 1);
    showDetail();
    m_comment->setFocus();
}

void LabCommentsForm::showEvent(QShowEvent *event)
{
    if (!m_loaded) guarded([this] { loadInputs(); });
    QDialog::showEvent(event);
}

void LabCommentsForm::showDetail()
{
    m_detail->clear();
    const int r = m_grid->row();
    // Excludes the last row, as copyDetail() does; standing on it leaves the box empty.
    if (r >= 0 && r < m_grid->rows() - 1) m_detail->setPlainText(m_grid->textMatrix(r, 1));
}

void LabCommentsForm::copyDetail()
{
    const int r = m_grid->row();
    if (r >= 0 && r < m_grid->rows() - 1) m_comment->setPlainText(m_grid->textMatrix(r, 1));
}

// A missing mandatory note returns before anything is written, so the dialog stays open and stored
// stays false. The results are written before accept() because the opener reads them once the
// dialog closes.
void LabCommentsForm::ok()
{
    if (consultantNoteMissing(showTestRemarks, m_remarks->toPlainText())) {
        msgBox(QStringLiteral("Consultant Note Is Mandatory"));
        return;
    }
    txtrtf = commentResult(m_comment->toPlainText());
    if (showTestRemarks && ldcnt) ldcnt->remarkswithTEST = m_remarks->toPlainText();
    stored = true;
    accept();
}

bool LabCommentsForm::hasTypedChanges() const
{
    // Once stored is set, the modified flags no longer matter and nothing is left to ask about.
    return !stored && (m_comment->document()->isModified() || m_remarks->document()->isModified());
}

bool LabCommentsForm::saveTypedChanges()
{
    // ok() may refuse or throw, so the answer comes from stored and not from the call having
    // returned.
    guarded([this] { ok(); });
    return stored;
}

void LabCommentsForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F8:
        guarded([this] { ok(); });
        return;
    case Qt::Key_F1:
        msgBox(QStringLiteral(
            "Press F4 to insert Blank spaces in the selected Text \r\nPress F5 for Space Settings"));
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace drav
