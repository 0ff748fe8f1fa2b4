#include "ui/picklist/PickListShared.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace drav {

void installPickKeys(QWidget *form, QObject *filter)
{
    form->installEventFilter(filter);
    for (QWidget *w : form->findChildren<QWidget *>())
        w->installEventFilter(filter);
}

void addConsultantFilters(QWidget *form, QBoxLayout *row, QComboBox *spl, QComboBox *type, Connection *conn,
                          const std::function<void()> &changed)
{
    type->addItems({QStringLiteral("All"), QStringLiteral("Performing"), QStringLiteral("Referal")});
    spl->addItem(QStringLiteral("All"));
    try {
        OpenOptions o;
        o.conn = conn;
        Recordset rs = openRecSet(QStringLiteral("Select Name,Code from Splmast order by Name"), {}, o);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            spl->addItem(rs.text(QStringLiteral("Name")));
    } catch (const AppError &e) {
        msgBox(e.message());
    }
    spl->setCurrentIndex(-1);
    type->setCurrentIndex(-1);
    row->addWidget(new QLabel(QStringLiteral("Speciality"), form));
    row->addWidget(spl);
    row->addWidget(new QLabel(QStringLiteral("Type"), form));
    row->addWidget(type);
    QObject::connect(spl, &QComboBox::currentTextChanged, form, [changed] { changed(); });
    QObject::connect(type, &QComboBox::currentTextChanged, form, [changed] { changed(); });
}

QString pickListHelpText()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("You can search for the required data in this screen ") + crlf +
           QStringLiteral("Some Tips for using") + crlf +
           QStringLiteral("There are few buttons at the bottom end of this screen showing the available orders in "
                          "which you can search in this screen, and the currently selected order is also displayed "
                          "in pink colour ahead of current order. For eg:") +
           crlf +
           QStringLiteral("If you have the list of client and you want to search according to Name, Please press the "
                          "Name button (if available) at the bottom") +
           crlf +
           QStringLiteral("then start typing the first letters of the name, for example \"Ra\" for Ramesh") + crlf +
           QStringLiteral("you will see that in the list shown above a cursor moves to the position indicating the "
                          "currently typed alphabets") +
           crlf + crlf + crlf + QStringLiteral("Press Esc oe Enter to come out of this screen") + crlf;
}

} // namespace drav
