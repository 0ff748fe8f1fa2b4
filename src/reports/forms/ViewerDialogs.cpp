/*
 * Two small modal dialogs, one for a search text and one for a font with its size, each with an
 * ask function that builds it on the stack, runs it and hands back a value. Their OK buttons only
 * accept the dialog; the ask function then reads the result before the dialog is destroyed.
 */
#include "reports/forms/ViewerDialogs.h"

#include "core/Prompt.h"
#include "reports/forms/ReportButton.h"

#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace drav {

SearchTextDialog::SearchTextDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsrchstr"));
    setWindowTitle(QStringLiteral("Please enter value to search"));
    auto *layout = new QHBoxLayout(this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_ok = reportButton("Command1", QStringLiteral("&Ok"), this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_text->setFocus();
}

QString askSearchText()
{
    SearchTextDialog dialog;
    if (showModal(&dialog) != QDialog::Accepted) return {};
    // OK on an empty box also gives an empty text, so the caller cannot tell it from a dialog that
    // was closed.
    return dialog.textBox()->text();
}

FontSizeDialog::FontSizeDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("selfontsize"));
    setWindowTitle(QStringLiteral("Select font and size"));
    auto *layout = new QVBoxLayout(this);
    m_shown = new QLabel(this);
    m_font = reportButton("fontbt", QStringLiteral("Select Font"), this);
    m_ok = reportButton("OKBT", QStringLiteral("OK"), this);
    layout->addWidget(m_shown);
    auto *row = new QHBoxLayout;
    row->addWidget(m_font);
    row->addWidget(m_ok);
    layout->addLayout(row);
    connect(m_font, &QPushButton::clicked, this, &FontSizeDialog::pickFont);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_font->setFocus();
}

void FontSizeDialog::choose(const QString &name, int size)
{
    // Name and size are set together, so a choice is either absent or whole; "Courier" with 10
    // shows as "Courier, 10".
    m_choice = FontChoice{name, size};
    m_shown->setText(name + QStringLiteral(", ") + QString::number(size));
}

void FontSizeDialog::pickFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, this);
    // Cancelling the font dialog leaves ok false and keeps an earlier choice. The size is rounded
    // to a whole number: 9.75 becomes 10.
    if (ok) choose(font.family(), int(std::nearbyint(font.pointSizeF())));
}

std::optional<FontChoice> askFontAndSize()
{
    FontSizeDialog dialog;
    if (showModal(&dialog) != QDialog::Accepted) return std::nullopt;
    // OK without a picked font returns the still empty choice. The return copies it out of the
    // local dialog.
    return dialog.choice();
}

} // namespace drav
