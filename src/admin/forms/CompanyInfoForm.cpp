/*
 * Collects the details of a new company, checks them and passes them to createCompany. entries()
 * gathers the boxes into one CompanyInfo, and create() accepts the dialog only after the checks
 * pass and the company is made. The company list belongs to the caller and is held by reference,
 * so it must stay alive as long as the dialog.
 */
#include "admin/forms/CompanyInfoForm.h"

#include "admin/companies/CompanyCreate.h"
#include "admin/companies/CompanyList.h"
#include "admin/forms/FormButtons.h"
#include "core/AppError.h"
#include "core/Prompt.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace drav {

CompanyInfoForm::CompanyInfoForm(CompanyList &list, QWidget *parent) : QDialog(parent), m_list(list)
{
    setObjectName(QStringLiteral("FRMCOMPANYINFO"));
    setWindowTitle(QStringLiteral("COMPANY INFORMATION"));
    auto *grid = new QGridLayout(this);
    auto *title = new QLabel(QStringLiteral("COMPANY INFORMATION"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 2);
    // Row 0 holds the title. The helper below captures row by reference and moves it on, so the
    // order of its calls is the order on the screen.
    int row = 1;
    // Each box takes no more than the new company's COMPANYINFO column it fills.
    const auto text = [&](const char *name, const char *label, const char *column) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        fitToColumn(b, companyInfoTable(), QString::fromLatin1(column));
        // The label goes in before row is advanced, so it shares the line with its box. A null
        // label leaves the left cell empty, as for the second and third address lines.
        if (label) grid->addWidget(new QLabel(QLatin1String(label), this), row, 0);
        grid->addWidget(b, row++, 1);
        return b;
    };
    m_name = text("tName", "Name Of Company*", "name");
    m_shortName = text("tsname", "Short Name of Company*", "sname");
    m_addr1 = text("taddr1", "Address Of Company", "addr1");
    m_addr2 = text("taddr2", nullptr, "addr2");
    m_addr3 = text("taddr3", nullptr, "addr3");
    // The name and the address lines are also the new company's report headings, kept as settings.
    for (QLineEdit *b : {m_name, m_addr1, m_addr2, m_addr3})
        fitToColumn(b, QStringLiteral("systun"), QStringLiteral("value"));
    m_saleTaxNo = text("tstno", "Sale Tax No.", "CSTNO");
    m_panNo = text("tpanno", "PAN No.", "PANNO");
    m_exciseNo = text("texno", "Excise No.", "EXCSNO");
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("zqDate1"));
    m_from->setValue(QDate(2004, 4, 1));
    grid->addWidget(new QLabel(QStringLiteral("Financial Year from*"), this), row, 0);
    grid->addWidget(m_from, row++, 1);
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("tto"));
    m_to->setValue(QDate(2005, 3, 31));
    grid->addWidget(new QLabel(QStringLiteral("To*"), this), row, 0);
    grid->addWidget(m_to, row++, 1);
    m_diskName = text("tdiskname", "Database Name on Disk*", "namedisk");
    grid->addWidget(new QLabel(QStringLiteral("Fields marked with * are mandatory"), this), row++, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    QPushButton *create = namedButton(QStringLiteral("Command1"), QStringLiteral("&Create"), this);
    QPushButton *exit = namedButton(QStringLiteral("Command2"), QStringLiteral("E&xit"), this);
    buttons->addWidget(create);
    buttons->addWidget(exit);
    grid->addLayout(buttons, row, 0, 1, 2);

    // The short name is the disk name unless one was typed.
    connect(m_shortName, &QLineEdit::editingFinished, this, [this] {
        // Fills an empty disk name only. With the short name "ABC" it becomes "ABC"; changing the
        // short name to "XYZ" afterwards leaves it alone.
        if (m_diskName->text().trimmed().isEmpty()) m_diskName->setText(m_shortName->text().trimmed());
    });
    // Written as this->create() because the local button named create hides the method.
    connect(create, &QPushButton::clicked, this, [this] { guarded([this] { this->create(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    m_name->setFocus();
}

CompanyInfo CompanyInfoForm::entries() const
{
    CompanyInfo info;
    info.name = m_name->text();
    info.shortName = m_shortName->text();
    info.addr1 = m_addr1->text();
    info.addr2 = m_addr2->text();
    info.addr3 = m_addr3->text();
    info.saleTaxNo = m_saleTaxNo->text();
    info.panNo = m_panNo->text();
    info.exciseNo = m_exciseNo->text();
    info.from = m_from->value().date();
    info.to = m_to->value().date();
    info.diskName = m_diskName->text();
    return info;
}

bool CompanyInfoForm::hasTypedChanges() const
{
    // Date boxes are passed over because the constructor fills them, so an untouched form would
    // otherwise count as changed. A box holding only spaces counts as empty.
    for (const QLineEdit *b : findChildren<QLineEdit *>())
        if (!qobject_cast<const DateBox *>(b) && !b->text().trimmed().isEmpty()) return true;
    return false;
}

void CompanyInfoForm::create()
{
    // Read once, so the checks and the creation work on the same values.
    const CompanyInfo info = entries();
    const QStringList messages = companyInfoMessages(info);
    // The messages appear one after another and only the last carries the exclamation icon: of
    // three, those at i = 0 and 1 have none and i = 2 has it. The method gives up after all have
    // been shown.
    for (int i = 0; i < messages.size(); ++i)
        msgBox(messages[i], MsgButtons::Ok, i + 1 == messages.size() ? MsgIcon::Exclamation : MsgIcon::None);
    if (!messages.isEmpty()) return;
    if (const QString m = diskNameMessage(info.diskName); !m.isEmpty()) {
        msgBox(m, MsgButtons::Ok, MsgIcon::Exclamation);
        m_diskName->setFocus();
        return;
    }
    CreatedCompany made;
    // An AppError is reported here and the dialog stays open with its entries. Since accept() is
    // not reached, saveTypedChanges() then sees a result other than Accepted and returns false.
    try {
        made = createCompany(m_list, info);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // Here the company has been made but not added to the list; the user is told, and the dialog
    // still closes as accepted.
    if (!made.listed) msgBox(QStringLiteral("THE MDB IS ALREADY IN THE DATABASE"));
    accept();
}

} // namespace drav
