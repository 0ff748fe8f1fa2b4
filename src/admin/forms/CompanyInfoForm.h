#pragma once

#include "admin/companies/CompanyCreate.h"
#include "ui/keyboard/TypedChanges.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace drav {

class CompanyList;
class DateBox;

// "COMPANY INFORMATION" ("FRMCOMPANYINFO"): the details of a new company and "&Create", which makes its
// database and lists it, then closes. Refused entries keep the window open with what was typed. "E&xit" and
// Esc close without creating anything.
class CompanyInfoForm : public QDialog, public TypedChanges {
    Q_OBJECT
public:
    explicit CompanyInfoForm(CompanyList &list, QWidget *parent = nullptr);

    // The entries as typed.
    CompanyInfo entries() const;
    void create();
    // Esc asks before typed entries are lost; Yes creates the company.
    bool hasTypedChanges() const override;
    bool saveTypedChanges() override
    {
        create();
        return result() == QDialog::Accepted;
    }

    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *diskNameBox() const { return m_diskName; }
    DateBox *fromBox() const { return m_from; }
    DateBox *toBox() const { return m_to; }

private:
    CompanyList &m_list;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_shortName = nullptr;
    QLineEdit *m_addr1 = nullptr;
    QLineEdit *m_addr2 = nullptr;
    QLineEdit *m_addr3 = nullptr;
    QLineEdit *m_saleTaxNo = nullptr;
    QLineEdit *m_panNo = nullptr;
    QLineEdit *m_exciseNo = nullptr;
    QLineEdit *m_diskName = nullptr;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
};

} // namespace drav
