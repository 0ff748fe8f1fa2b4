#pragma once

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
    QString report() const;
    void upload();
    void saveForLater();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_message;
    QString m_formName;
    QStringList m_recent;
    QPlainTextEdit *m_text = nullptr;
    QListWidget *m_list = nullptr;
};

// Shows the dialog for an error (the prompt service's error detail on screen).
void showErrorDetailDialog(const QString &message, const QString &formName,
                           const QStringList &recentNewestFirst);

} // namespace drav
