#pragma once

// The print-width frames of the report windows: a frame of labelled boxes holding the widths of the printed
// columns in characters (0 leaves a column out), their texts for the print, and F5 showing or hiding the
// frame.

#include "ui/controls/NumberBox.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QStringList>

#include <utility>

namespace drav {

// A hidden frame ("Frame2") of width boxes, each with its label and the default text, `perRow` to a row (0:
// all in one); `out` gets the boxes by object name. The boxes named in `texts` hold a column's caption for
// the print; the others are number boxes of a column's width.
inline QGroupBox *makeWidthFrame(QWidget *form, const QString &title,
                                 const QList<std::pair<const char *, const char *>> &boxes,
                                 const QString &def, QHash<QString, QLineEdit *> &out, int perRow = 0,
                                 const QStringList &texts = {})
{
    auto *frame = new QGroupBox(title, form);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto *l = new QGridLayout(frame);
    int i = 0;
    for (const auto &[name, label] : boxes) {
        const int row = perRow > 0 ? i / perRow : 0, col = 2 * (perRow > 0 ? i % perRow : i);
        l->addWidget(new QLabel(QString::fromLatin1(label), frame), row, col);
        QLineEdit *e =
            texts.contains(QLatin1String(name)) ? new QLineEdit(def, frame) : columnWidthBox(frame, def);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaximumWidth(50);
        l->addWidget(e, row, col + 1);
        out.insert(e->objectName(), e);
        ++i;
    }
    frame->hide();
    return frame;
}

// The boxes' texts by object name.
inline QHash<QString, QString> widthTexts(const QHash<QString, QLineEdit *> &boxes)
{
    QHash<QString, QString> w;
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        w.insert(it.key(), it.value()->text());
    return w;
}

// F5 shows or hides a width frame, with the focus on its first box.
inline bool toggleWidths(QEvent *event, QGroupBox *frame, QLineEdit *first)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F5)
        return false;
    frame->setVisible(!frame->isVisible());
    if (frame->isVisible()) first->setFocus();
    return true;
}

} // namespace drav
