#pragma once

#include <QDialog>

class QLabel;

namespace drav {

// frmdatabaseinfo, "Connection Infomation": where the program runs and which database it uses.
class DatabaseInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit DatabaseInfoForm(QWidget *parent = nullptr);

private:
    QLabel *m_program = nullptr;         // the program
    QLabel *m_database = nullptr;        // the database
    QLabel *m_machineName = nullptr;     // the PC
    QLabel *m_operatingSystem = nullptr; // the operating system
};

} // namespace drav
