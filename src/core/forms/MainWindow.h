#pragma once

#include <QMainWindow>

class QMdiArea;

namespace drav {

// MDIForm1: the frame that holds every document and report window. Closing it offers the good-bye
// dialog with a backup.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    QMdiArea *mdiArea() const { return m_mdi; }
    // Skips the good-bye dialog (tests, and a second close after a backup).
    bool askOnClose = true;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QMdiArea *m_mdi = nullptr;
};

} // namespace drav
