#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

namespace drav {

class Connection;

// "Comments with Bill" (frmbillcomm): edits the rich-text comments kept with a bill. Font and Color format
// the selection, "Change Comments" opens the full rich-text editor, and Ctrl with a key loads the file that
// the key's CTRL macro names. OK gives the comments as RTF in `textrtf` (quit false); Esc and the close box
// keep `textrtf` (quit true).
class BillCommentsForm : public QDialog {
    Q_OBJECT
public:
    explicit BillCommentsForm(QWidget *parent = nullptr);

    QString textrtf;
    bool quit = true;

    void load();
    // The comments in the box, as RTF.
    QString commentsRtf() const;
    QTextEdit *header() const { return m_header; }
    QPushButton *changeButton() const { return m_change; }
    QPushButton *fontButton() const { return m_font; }
    QPushButton *colorButton() const { return m_color; }
    QPushButton *okButton() const { return m_ok; }

    void changeComments();
    void chooseFont();
    void chooseColor();
    // Ctrl with the key: loads the file of the key's CTRL macro; false when the key has none.
    bool loadMacroFile(QChar key);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ok();
    bool m_loaded = false;
    QTextEdit *m_header = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_font = nullptr;
    QPushButton *m_color = nullptr;
    QPushButton *m_ok = nullptr;
};

// The comment a bill window keeps while it is open (it is not saved with the bill): a click on any of its
// key-help captions opens "Comments with Bill" over it; OK keeps what was written there, Esc what was before.
class KeptBillComment : public QObject {
public:
    KeptBillComment(QWidget *window, const QList<QLabel *> &captions);
    const QString &text() const { return m_text; }
    void edit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QString m_text;
};

} // namespace drav
