#pragma once

#include "hospital/indents/LabComments.h"
#include "ui/keyboard/TypedChanges.h"

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace drav {

class Grid;

// "Comments ": the plain-text comment of one laboratory test, with the consultant note (the short remark
// kept in the test's field descriptor) and the test's detail texts, captioned from the test library.
// The opener fills the inputs, shows the dialog modally and reads the results after it closes.
class LabCommentsForm : public QDialog, public TypedChanges {
    Q_OBJECT
public:
    explicit LabCommentsForm(QWidget *parent = nullptr);

    // Inputs (the comment is also the result).
    QString txtrtf;
    double maxwid = 10920;
    QString testCode;
    std::array<QString, 10> details;
    std::optional<QList<CaptionedDetail>> further;
    LabTestField *ldcnt = nullptr;
    bool showTestRemarks = false;
    // Result: whether any numbered detail holds text.
    bool detcapvisible = false;
    // True once OK stored the comment.
    bool stored = false;

    // Esc and Exit ask before typed comments are lost; Yes stores them through OK.
    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;

    QPlainTextEdit *commentBox() const { return m_comment; }
    QPlainTextEdit *remarksBox() const { return m_remarks; }
    QPlainTextEdit *detailBox() const { return m_detail; }
    Grid *detailGrid() const { return m_grid; }
    // Fills the dialog from the inputs; showing the dialog does it.
    void loadInputs();
    void ok();
    void copyDetail();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showDetail();

    bool m_loaded = false;
    QPlainTextEdit *m_comment = nullptr;
    QGroupBox *m_details = nullptr;
    Grid *m_grid = nullptr;
    QPlainTextEdit *m_detail = nullptr;
    QGroupBox *m_short = nullptr;
    QPlainTextEdit *m_remarks = nullptr;
};

} // namespace drav
