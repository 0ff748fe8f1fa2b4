#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace drav {

// "Draft Preview...": a text report as the text printer receives it, with the printer codes taken out and
// each page break marked. Print sends the text raw to the current printer; Save To File keeps a copy; HTML
// writes a page of it and opens it in the desktop's viewer.
class DraftPreviewForm : public QDialog {
    Q_OBJECT
public:
    // The text as the printer receives it (Latin-1 bytes with the printer codes).
    explicit DraftPreviewForm(const QByteArray &text, bool tearOff = false, QWidget *parent = nullptr);

    // Characters shown at a time; views overlap by 1000 characters.
    static constexpr int kPageSize = 32000;

    static QString cleanText(const QString &text);
    static QString htmlText(const QString &text);

    QPlainTextEdit *textBox() const { return m_text; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *exitButton() const { return m_exit; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *htmlButton() const { return m_html; }
    // Position, from 1, of the first character shown.
    int viewStart() const { return m_start; }
    // The last file Save To File or HTML wrote.
    const QString &lastFile() const { return m_lastFile; }

private:
    void showFrom(int start);
    void next();
    void back();
    void print();
    void saveToFile();
    void saveHtml();

    QString m_source; // as the printer receives it
    QString m_shown;  // cleaned
    bool m_tearOff = false;
    int m_start = 1;
    QString m_lastFile;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_html = nullptr;
};

} // namespace drav
