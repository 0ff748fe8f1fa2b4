#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace drav {

class Connection;
class DateBox;

// "Close Data": Show previews the stock per item and batch as of the end of the as-on day and fixes the
// day; Close Data then closes the data up to it (closeData); Refresh clears the preview and frees the day
// once; Exit and Esc close the window.
class CloseDataForm : public QWidget {
    Q_OBJECT
public:
    explicit CloseDataForm(Connection &conn, QWidget *parent = nullptr);

    void preview();
    void refresh();
    void closeUpTo();

    DateBox *dateBox() const { return m_date; }
    QTableWidget *grid() const { return m_grid; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *refreshButton() const { return m_refresh; }
    QPushButton *closeButton() const { return m_close; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Connection &m_conn;
    DateBox *m_date = nullptr;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace drav
