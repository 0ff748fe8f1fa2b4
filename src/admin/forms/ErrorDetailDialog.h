#pragma once

#include "admin/tools/ErrorReport.h"

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QListWidget;

namespace drav {

// "Error Details" (frmDetailError): the error and the statements run last, newest first. F5 uploads a
// report of them to the error service after showing what will be sent; "Save Error and send it manually
// later " keeps the report as Error.xml; Esc closes.
class ErrorDetailDialog : public QDialog {
    Q_OBJECT
public:
    ErrorDetailDialog(const QString &message, const QString &formName, const QStringList &recentNewestFirst,
                      QWidget *parent = nullptr);
    QListWidget *statements() const { return m_list; }
    // The text boxes of the form the error happened on, as they stood when the error was shown.
    void setFormControls(const QList<ErrorFormControl> &controls) { m_controls = controls; }
    QString report() const;
    void upload();
    void saveForLater();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_message;
    QString m_formName;
    QStringList m_recent;
    QList<ErrorFormControl> m_controls;
    QPlainTextEdit *m_text = nullptr;
    QListWidget *m_list = nullptr;
};

// The window an error happened on: the active window, or the inner window active in it.
QWidget *errorWindow();
// The form's named text, number, date and combo boxes and text editors, in the order they were made, with
// their texts; a password box or a box marked secret gives its name with an empty text.
QList<ErrorFormControl> errorFormControls(const QWidget *form);

// Shows the dialog for an error; its report carries the text boxes of the window the error happened on (the
// active window, or its active inner window) (the prompt service's error detail on screen).
void showErrorDetailDialog(const QString &message, const QString &formName,
                           const QStringList &recentNewestFirst);

} // namespace drav
