#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace drav {

// A stored rich text (a head or foot of a print layout) shown as its plain words, with an "Update" button
// that edits it in the rich-text editor. Nothing is written until the form that holds it saves.
class RichTextPanel : public QWidget {
    Q_OBJECT
public:
    RichTextPanel(const QString &objectName, const QString &editorCaption, QWidget *parent = nullptr);

    QString richText() const { return m_rich; }
    void setRichText(const QString &rich);
    QPushButton *updateButton() const { return m_update; }

signals:
    void edited();

private:
    QString m_rich;
    QString m_caption;
    QPlainTextEdit *m_view = nullptr;
    QPushButton *m_update = nullptr;
};

} // namespace drav
