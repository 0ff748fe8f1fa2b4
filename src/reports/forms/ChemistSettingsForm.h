#pragma once

#include "reports/bills/BillLayoutStore.h"
#include "ui/keyboard/TypedChanges.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace drav {

// "frmSettings" ("Settings for Chemist Shop"): the settings of the bill printing, and beside them the
// billing defaults: the starting number of each bill series and the ledgers a new bill takes, each ledger
// chosen from the ledger list (F4 opens it; a code not in it opens it too). Save stores both at once.
class ChemistSettingsForm : public QWidget, public TypedChanges {
    Q_OBJECT
public:
    explicit ChemistSettingsForm(QWidget *parent = nullptr);
    bool save();
    // A billing default's box by its column name ("cashsalbl", "ledac", ...).
    QLineEdit *defaultBox(const QString &column) const { return m_defaults.value(column.toLower()); }

    bool hasTypedChanges() const override;
    bool saveTypedChanges() override { return save(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSettings();
    QWidget *buildDefaults();
    QLineEdit *ledgerBox(const QString &column);
    bool pickLedger(QLineEdit *box, bool alwaysOpen);
    void showLedgerName(QLineEdit *box);

    QList<ShopSetting> m_settings;
    QList<QLineEdit *> m_edits;
    QHash<QString, QLineEdit *> m_defaults; // lower-cased column name
    QList<QWidget *> m_ledgerBoxes;         // in the order shown
    QHash<QLineEdit *, QLabel *> m_ledgerNames;
    QMap<QString, QString> m_storedDefaults;
    bool m_saved = false;
};

} // namespace drav
