#pragma once

#include "core/settings/SettingsStore.h"
#include "ui/keyboard/TypedChanges.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace drav {

class Shell;

// "System Tuning...": the grid of settings (code, description, value) of one selection. Only the value
// column is edited; nothing is written until OK, which saves every changed value in one transaction, so a
// failed save leaves all of them as they were. Secret settings are not listed.
class SettingsForm : public QDialog, public TypedChanges {
    Q_OBJECT
public:
    explicit SettingsForm(const TunFilter &filter = {}, QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }
    QLineEdit *findBox() const { return m_find; }
    QPushButton *findButton() const { return m_findButton; }
    QPushButton *nextButton() const { return m_findNext; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *exportButton() const { return m_export; }

    // "Export" writes the settings table to its export file; the export lives in a higher area, which
    // installs it at start-up. Without one the button is not shown.
    static void setExporter(std::function<void()> exporter);

    // The changed values, in grid order.
    QList<TunEdit> edits() const;
    // Saves the changes; false (after the reason) when the save failed, the grid keeping the typed values.
    bool save();
    // Looks for the search text in every column, ignoring case: from the first row, or after the current one.
    // The row found keeps the keyboard on its value.
    bool find(bool fromTop);
    // Values typed and not saved: Esc asks before they are dropped.
    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList m_loaded; // the values as read, by row
    QTableWidget *m_grid = nullptr;
    QLineEdit *m_find = nullptr;
    QPushButton *m_findButton = nullptr;
    QPushButton *m_findNext = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// The tuning screens of the "System Tuning" menu: a selection of settings, shown modally; the settings cache
// is read again when the screen closes.
void showTuningScreen(const TunFilter &filter, QWidget *parent);
// The settings grid on the rows the filter selects: a code pattern (the tuning menus), or the list of codes
// a form reads (the bill-form settings window passes its form's codes); every setting when both are empty.
// Modal; the cache is reloaded afterwards.
inline void showTunForm(const TunFilter &filter, QWidget *parent = nullptr)
{
    showTuningScreen(filter, parent);
}

// Binds the settings screens of the main window's menu (the tuning screens, "General Tunning" and
// "Regional Settings").
void registerSettingsCommands(Shell &window);

} // namespace drav
