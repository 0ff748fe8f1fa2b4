#pragma once

#include "reports/outputs/ReportSupport.h"
#include "ui/keyboard/TypedChanges.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace drav {

// "Add Header and footer": the twelve header and twelve footer lines a report code keeps for printing as a
// letter. "&Ok" saves them (one row per code) and closes; "&Cancel" closes without saving, asking first
// when lines were typed.
class HeadFootForm : public QDialog, public TypedChanges {
    Q_OBJECT
public:
    explicit HeadFootForm(const QString &code, QWidget *parent = nullptr);

    QLineEdit *headBox(int i) const { return m_head.at(size_t(i)); }
    QLineEdit *footBox(int i) const { return m_foot.at(size_t(i)); }
    QTabWidget *tabs() const { return m_tabs; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;

protected:
    // The window system's close (the close box, Alt+F4) is the Cancel: typed lines are asked about first.
    void closeEvent(QCloseEvent *event) override;

private:
    HeadFootLines typed() const;
    QString m_code;
    HeadFootLines m_loaded;
    std::array<QLineEdit *, 12> m_head{};
    std::array<QLineEdit *, 12> m_foot{};
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_answered = false; // OK saved, or the question answered: the window closes without asking
};

// Opens the editor of the report code beside the report form, modeless.
void openHeadFootEditor(const QString &code, QWidget *opener);

} // namespace drav
