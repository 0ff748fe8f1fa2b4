#pragma once

#include <QWidget>

namespace drav {

class Connection;

// "frmCovertTextfile": replaces a table's rows with those of a table text file.
class TextFileImportForm : public QWidget {
    Q_OBJECT
public:
    // A file name given is loaded without the dialog, by convert(): its opener calls it once the window is
    // shown, inside the command that opened it.
    explicit TextFileImportForm(Connection &conn, const QString &fileToOpen = {}, QWidget *parent = nullptr);
    void convert();

    QString fnametoopen;

private:
    Connection &m_conn;
};

} // namespace drav
