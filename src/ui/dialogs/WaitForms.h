#pragma once

#include <QDialog>
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace drav {

// "frmwaitcap": a wait window whose sign turns "/" "-" "\" "_" every second; Esc closes it.
class WaitCaptionForm : public QWidget {
    Q_OBJECT
public:
    explicit WaitCaptionForm(QWidget *parent = nullptr);
    QLabel *sign() const { return m_sign; }
    // One turn of the sign; any other text stays.
    void tick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_sign = nullptr;
    QTimer *m_timer = nullptr;
};

// "msgform" ("Working...."): progress lines of an import or copy, with an optional footer.
class MsgForm : public QWidget {
    Q_OBJECT
public:
    MsgForm(const QString &tableName, const QString &footer = {}, QWidget *parent = nullptr);
    QLabel *line(int n) const; // 1 to 3
    QLabel *footer() const { return m_footer; }

private:
    QLabel *m_lines[3] = {};
    QLabel *m_footer = nullptr;
};

// "frmWaitWhileLoad": a wait box whose dots run 1 to 5 and start again.
class WaitWhileLoadForm : public QWidget {
    Q_OBJECT
public:
    explicit WaitWhileLoadForm(QWidget *parent = nullptr);
    QLabel *message() const { return m_message; }
    QLabel *dots() const { return m_dots; }
    void tick();

private:
    QLabel *m_message = nullptr;
    QLabel *m_dots = nullptr;
    int m_counter = 0;
};

// "frmSplash": a progress bar moved on by 100 / total per step, and step texts the caller writes.
class SplashForm : public QWidget {
    Q_OBJECT
public:
    explicit SplashForm(QWidget *parent = nullptr);
    QProgressBar *bar() const { return m_bar; }
    QLabel *heading() const { return m_heading; }
    QLabel *step() const { return m_step; }
    QLabel *total() const { return m_total; }
    QLabel *time() const { return m_time; }
    // Moves the bar on by 100 / total; a total of 0 leaves it as it was.
    void setProgressValue(long total);
    void refreshAll();

private:
    QProgressBar *m_bar = nullptr;
    double m_value = 0;
    QLabel *m_heading = nullptr;
    QLabel *m_step = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_time = nullptr;
};

} // namespace drav
