/*
 * Shows a rich text as plain words while m_rich keeps the full text, formatting included, for the
 * editor and the owning form.
 */
#include "reports/forms/RichTextPanel.h"

#include "core/rtf/RtfReader.h"
#include "ui/Guarded.h"
#include "ui/richtext/EditRichText.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace drav {

RichTextPanel::RichTextPanel(const QString &objectName, const QString &editorCaption, QWidget *parent)
    : QWidget(parent), m_caption(editorCaption)
{
    setObjectName(objectName);
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(objectName + QStringLiteral("view"));
    m_view->setReadOnly(true);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setMaximumHeight(90);
    m_update = new QPushButton(QStringLiteral("Update"), this);
    m_update->setObjectName(objectName + QStringLiteral("update"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_view, 1);
    row->addWidget(m_update, 0, Qt::AlignTop);
    connect(m_update, &QPushButton::clicked, this, [this] {
        guarded([this] {
            const QString edited = editRichText(m_rich, m_caption);
            // An unchanged text raises no signal, so the form is not told of an edit that did not
            // happen.
            if (edited == m_rich) return;
            setRichText(edited);
            // Written with this-> because the local text named edited hides the signal of that
            // name.
            emit this->edited();
        });
    });
}

// Emits nothing, so a form can load a text without it counting as an edit.
void RichTextPanel::setRichText(const QString &rich)
{
    m_rich = rich;
    m_view->setPlainText(isRtfText(rich) ? rtfPlainText(rich) : rich);
}

} // namespace drav
