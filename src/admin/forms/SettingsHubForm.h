#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;

namespace drav {

class Grid;

// frmbillsset, "Settings": the bill forms' hub of the bill series and counter masters, the settings grid
// and the sale and purchase settings screen, with the bill forms' shortcut keys. Every button that opens a
// settings window asks for a manager, whichever bill form opened the hub.
class SettingsHubForm : public QWidget {
    Q_OBJECT
public:
    // `tunCodes`: the settings the opener reads, which "Tunning" lists (all settings when empty).
    explicit SettingsHubForm(const QStringList &tunCodes = {}, QWidget *parent = nullptr);

    const QStringList &tunCodes() const { return m_tunCodes; }
    Grid *keyGrid() const { return m_grid; }
    QPushButton *billSeriesButton() const { return m_billSeries; }
    QPushButton *tuningButton() const { return m_tuning; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *counterButton() const { return m_counter; }
    QPushButton *taxSeriesButton() const { return m_taxSeries; }
    QPushButton *settingsButton() const { return m_settings; }
    // Appends a row to the key help.
    void addKeyHelp(const QString &key, const QString &function);

private:
    QStringList m_tunCodes;
    Grid *m_grid = nullptr;
    QPushButton *m_billSeries = nullptr;
    QPushButton *m_tuning = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_counter = nullptr;
    QPushButton *m_taxSeries = nullptr;
    QPushButton *m_settings = nullptr;
};

// The manager check of the hub and its settings windows: "You need Manager password to access this option"
// then "ONLY MANAGER HAVE RIGHT TO ACCESS THIS OPTION" for anyone else.
bool managerMayChangeSettings();
// The hub from a bill form's setting button: the sale and issue forms ask for a manager first; the purchase
// form hands the codes of its settings. Modeless, over the opener.
void openSettingsHub(QWidget *opener, bool askManager, const QStringList &tunCodes = {});

} // namespace drav
