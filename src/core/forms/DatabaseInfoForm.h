#pragma once

#include <QDialog>

class QLabel;

namespace drav {

// frmdatabaseinfo, "Connection Infomation": where the program runs and which database it uses.
class DatabaseInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit DatabaseInfoForm(QWidget *parent = nullptr);
    QLabel *Label5 = nullptr;         // the program
    QLabel *Label4 = nullptr;         // the database
    QLabel *lblMachineName = nullptr; // the PC
    QLabel *Label1 = nullptr;         // the operating system
};

} // namespace drav
