#pragma once

#include "admin/maintenance/DataCorrections.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace drav {

class Connection;
class DateBox;
class Grid;

// "Form3" (frmupdatemrp): MRP and rate per pack of a period's purchase bills made tax-inclusive.
class PriceTaxForm : public QWidget {
    Q_OBJECT
public:
    explicit PriceTaxForm(Connection &conn, QWidget *parent = nullptr);
    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    QPushButton *modifyButton() const { return m_modify; }
    void modify();

private:
    Connection &m_conn;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QPushButton *m_modify = nullptr;
};

// "Form3" (frmpatientbalance): the hospital's patient codes for the patient numbers on the bills, listed,
// then written into the bills.
class PatientCodeForm : public QWidget {
    Q_OBJECT
public:
    PatientCodeForm(Connection &conn, Connection &hosp, QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *updateButton() const { return m_update; }
    void showCodes();
    void updateCodes();

private:
    void blankGrid();

    Connection &m_conn;
    Connection &m_hosp;
    Grid *m_grid = nullptr;
    QLabel *m_progress = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_update = nullptr;
};

// "Form3" (frmnamecheck): the item codes of the bills' rows holding odd characters; it only shows.
class OddCodesForm : public QWidget {
    Q_OBJECT
public:
    explicit OddCodesForm(Connection &conn, QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }

private:
    Grid *m_grid = nullptr;
};

// "Import from ZEZEROR" (frmimportStore): lists the hospital store's item groups the user picks. It only
// reads: nothing says what an import of them would write, so "Import" and "All" stay disabled.
class StoreGroupsForm : public QWidget {
    Q_OBJECT
public:
    explicit StoreGroupsForm(QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }
    QPushButton *selectButton() const { return m_select; }
    void selectGroups();

private:
    void loadGrid(const QList<QPair<QString, QString>> &groups);

    Grid *m_grid = nullptr;
    QPushButton *m_select = nullptr;
};

} // namespace drav
