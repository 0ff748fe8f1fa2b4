#pragma once

#include "hospital/patients/OpdSearch.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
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
    QString chosenCode() const { return m_chosenCode; }

    void search();
    void chooseCurrent();
    // Sorts the rows found on one column, ascending, ignoring case.
    void sortOn(int col);
    void saveLayout();
    void resetLayout();

    Grid *grid() const { return m_grid; }
    QLineEdit *opdNoBox() const { return m_opdNo; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *consultantBox() const { return m_consultant; }
    QRadioButton *todayOption() const { return m_today; }
    QComboBox *sortBox() const { return m_sortOrder; }
    QLabel *heading() const { return m_heading; }
    // "Searching": shown while the OPD search reads the visits.
    QGroupBox *searchingFrame() const { return m_searching; }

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
    QString m_chosenCode;

    QLabel *m_heading;
    QLineEdit *m_opdNo, *m_billNo = nullptr, *m_opdCardNo = nullptr, *m_patientCode, *m_consultant = nullptr,
                        *m_name, *m_guardian, *m_address, *m_phone;
    QComboBox *m_sex, *m_ageRange, *m_sortOrder;
    QRadioButton *m_allDates, *m_today, *m_withinWeek, *m_withinMonth, *m_withinYear, *m_dateRange;
    QRadioButton *m_regular, *m_panel, *m_anyPanel;
    QRadioButton *m_general = nullptr, *m_cardPatient = nullptr, *m_anyType = nullptr;
    DateBox *m_fromDate, *m_toDate;
    Grid *m_grid;
    QGroupBox *m_searching = nullptr; // "frameserach"
    QList<QStringList> m_lines;       // the cells of the rows found, in the order shown
};

} // namespace drav
