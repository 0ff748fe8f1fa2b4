/*
 * Lets the user tick transaction codes and hands the choice back through codes() and names(). Both
 * constructors end in build(), which lays out one check box per entry; the code travels with its
 * box as a property. Leaving by either button accepts the dialog, and an empty code list stands
 * for no filter.
 */
#include "ui/dialogs/SelectTcForm.h"

#include "core/picklist/PickQuery.h"
#include "ui/keyboard/Keyboard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

SelectTcForm::SelectTcForm(const QString &acode, QWidget *parent) : QDialog(parent)
{
    build(tcCodesOf(acode));
}

SelectTcForm::SelectTcForm(const QList<TcEntry> &entries, QWidget *parent) : QDialog(parent)
{
    build(entries);
}

void SelectTcForm::build(const QList<TcEntry> &entries)
{
    setObjectName(QStringLiteral("frmseltc"));
    setWindowTitle(QStringLiteral("Select TC"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("TC MASTER"), this));
    // The grid must stay the second item of this layout, because addBox() fetches it by index 1.
    top->addLayout(new QGridLayout);
    for (const TcEntry &e : entries)
        addBox(e.caption, e.code);
    auto *all = new QPushButton(QStringLiteral("&Select All"), this);
    all->setObjectName(QStringLiteral("Command1"));
    auto *exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("Command2"));
    top->addWidget(all);
    top->addWidget(exit);
    connect(all, &QPushButton::clicked, this, &SelectTcForm::selectAll);
    connect(exit, &QPushButton::clicked, this, &SelectTcForm::exitWithTicked);
    new FormKeys(this);
}

// Gives row and column. Box 10 has column 10 / 9 = 1 and row 10 - 9 = 1; box 60 is held at column
// 5 and so gets row 60 - 45 = 15.
QPair<int, int> SelectTcForm::boxPlace(int n)
{
    const int col = std::min(n / 9, 5);
    return {n - col * 9, col};
}

void SelectTcForm::addBox(const QString &caption, const QString &code)
{
    auto *box = new QCheckBox(caption.trimmed(), this);
    box->setObjectName(QStringLiteral("Check1"));
    box->setProperty("code", code.trimmed());
    // The place comes from the count before this box is appended, so the first box is number 0.
    const auto place = boxPlace(int(m_boxes.size()));
    static_cast<QGridLayout *>(layout()->itemAt(1)->layout())->addWidget(box, place.first, place.second);
    m_boxes << box;
}

// With nothing ticked the codes come back empty, the same answer as Select All, and the names keep
// their former value.
void SelectTcForm::exitWithTicked()
{
    m_codes.clear();
    QStringList names;
    for (QCheckBox *b : m_boxes)
        if (b->isChecked()) {
            m_codes << b->property("code").toString();
            names << b->text();
        }
    if (!names.isEmpty()) m_names = names.join(QLatin1Char(','));
    accept();
}

void SelectTcForm::selectAll()
{
    for (QCheckBox *b : m_boxes)
        b->setChecked(true);
    accept();
}

} // namespace drav
