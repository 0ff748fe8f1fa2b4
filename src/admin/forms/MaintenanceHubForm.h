#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <functional>

class QPushButton;

namespace drav {

class Connection;

// "Miscellenous Options" (frmmiscleneous): the manager's board of maintenance commands. Only a manager opens
// it; every button that rewrites data asks the manager's own password again first. Buttons whose window is
// not part of this program stay disabled.
class MaintenanceHubForm : public QWidget {
    Q_OBJECT
public:
    // `closeProgram` ends the program after the database has been compacted.
    MaintenanceHubForm(Connection &conn, std::function<void()> closeProgram, QWidget *parent = nullptr);

    // A button by its objectName ("cmdrefresh", "cmdMasterSet" ...).
    QPushButton *button(const QString &name) const;
    // The form names its door buttons open (openNamedForm), in the order of the buttons.
    QStringList doorForms() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addButton(const char *name, const char *caption, int column, int row, std::function<void()> action,
                   bool rewritesData);
    void addDoor(const char *name, const char *caption, int column, int row, const char *form,
                 bool rewritesData, const QVariantMap &inputs = {});
    bool recheck(const QString &tool);
    void unlockSettings();
    void removeDuplicates(const QString &table);
    void changeItemCodeLengthInLines();
    void compact();
    void repairCharacters();
    void updateBatchBalance();

    Connection &m_conn;
    std::function<void()> m_closeProgram;
    QHash<QString, QPushButton *> m_buttons;
    QStringList m_doorForms;
    class QGridLayout *m_grid = nullptr;
};

} // namespace drav
