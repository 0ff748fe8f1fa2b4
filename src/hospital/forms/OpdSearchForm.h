#pragma once

#include "hospital/patients/OpdSearch.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class Connection;
class DateBox;
class Grid;

// What an opener fixes before the OPD search opens.
struct OpdSearchSetup {
    QString pcode; // only this patient's visits; searched at once
    QString opdType;
    bool emergencyOnly = false;
    bool notDischargedOnly = false;
    bool withDeductionEntries = false;
    bool focusOnName = false;
};

// "Search for Existing OPD Patient" (visits, handing back the OPD number) and "Search OPD Card Patient"
// (card visits, handing back the card number). F2 searches; the rows found start at row 2, under a blank
// row whose double click sorts them on the current column. Enter or a double click on a row with a key
// chooses it; Esc, "Esc: &Cancel" and the close box cancel. The visit search keeps its column widths under
// the tag "GRSEARCHPAT" ("Save Layout", "Reset Layout") and restores them after every search.
class OpdSearchForm : public QDialog {
    Q_OBJECT
public:
    OpdSearchForm(Connection &conn, OpdSearchKind kind, const OpdSearchSetup &setup = {},
                  QWidget *parent = nullptr);

    bool quit() const { return m_quit; }
    QString selpcode() const { return m_selpcode; }

    void search();
    void chooseCurrent();
    // Sorts the rows found on one column, ascending, ignoring case.
    void sortOn(int col);
    void saveLayout();
    void resetLayout();

    Grid *grid() const { return m_grid; }
    QLineEdit *opdNoBox() const { return m_txtcode; }
    QLineEdit *nameBox() const { return m_txtname; }
    QLineEdit *consultantBox() const { return m_txtxcons; }
    QRadioButton *todayOption() const { return m_optToday; }
    QComboBox *sortBox() const { return m_sortcombo; }
    QLabel *heading() const { return m_label3; }

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    OpdSearchCriteria criteria() const;
    void fillGrid(Recordset &rows);
    void showLines();
    void defaultLayout();
    void restoreLayout();
    void storeLayout(const QString &done);
    bool checkConsultant();

    Connection &m_conn;
    OpdSearchKind m_kind;
    OpdSearchSetup m_setup;
    bool m_quit = false;
    QString m_selpcode;

    QLabel *m_label3;
    QLineEdit *m_txtcode, *m_txtbillno = nullptr, *m_txtopdcardno = nullptr, *m_txtpcode,
                          *m_txtxcons = nullptr, *m_txtname, *m_txtGuardian, *m_taddr1, *m_tphone;
    QComboBox *m_cmbsex, *m_cmbage, *m_sortcombo;
    QRadioButton *m_optalldates, *m_optToday, *m_optweek, *m_optmonth, *m_optyear, *m_optspecificdis;
    QRadioButton *m_optregular, *m_optPanel, *m_optpanelany;
    QRadioButton *m_optOPD = nullptr, *m_optCardPAtient = nullptr, *m_optAny = nullptr;
    DateBox *m_tdatefrom, *m_tdateto;
    Grid *m_grid;
    QList<QStringList> m_lines; // the cells of the rows found, in the order shown
};

} // namespace drav
