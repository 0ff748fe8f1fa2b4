#pragma once

#include <QWidget>

class QPushButton;

namespace drav {

class Connection;

// "Convert From Dos" (frmconvertdos): replaces the item master and the item groups with those of the older
// text-mode version, read through the data source VURADOD. Each file is asked for in turn, and each is
// deleted and copied in one transaction; a missing data source, table or column is told and changes
// nothing. While it runs a small window ("frmmessage") names the row being copied.
class DosConversionForm : public QWidget {
    Q_OBJECT
public:
    explicit DosConversionForm(Connection &conn, QWidget *parent = nullptr);

    QPushButton *convertButton() const { return m_convert; }
    QPushButton *closeButton() const { return m_close; }
    // The captions the progress window showed during the last conversion, in order.
    const QStringList &progressShown() const { return m_progressShown; }

    void convert();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Connection &m_conn;
    QPushButton *m_convert = nullptr;
    QPushButton *m_close = nullptr;
    QStringList m_progressShown;
};

} // namespace drav
