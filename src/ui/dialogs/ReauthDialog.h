#pragma once

#include "core/rights/ToolUnlock.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

// "Security Checking": the logged-on user types the password again before a maintenance tool's stronger
// mode opens. Accepted once the password is right; a user without the right, or out of tries, is told and
// the dialog closes rejected. "E&xit" and Esc leave it locked.
class ReauthDialog : public QDialog {
    Q_OBJECT
public:
    ReauthDialog(Connection &conn, const QString &tool, QWidget *parent = nullptr);
    QLineEdit *password() const { return m_password; }
    QPushButton *loginButton() const { return m_login; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void check();
    ToolUnlock m_unlock;
    QLineEdit *m_password = nullptr;
    QPushButton *m_login = nullptr;
};

// Shows the dialog through the prompt service; true when the tool may unlock.
bool reauthenticate(Connection &conn, const QString &tool, QWidget *parent = nullptr);

} // namespace drav
