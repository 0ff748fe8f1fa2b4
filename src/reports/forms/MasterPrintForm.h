#pragma once

#include <QWidget>
#include <functional>

class QListWidget;

namespace drav {

class Shell;

// "Report Designer" (frmMAsterPrint): the masters a report can be designed on; Enter or "&Open" opens the
// master report designer on the chosen one beside this window.
class MasterPrintForm : public QWidget {
    Q_OBJECT
public:
    // opener: shows the designer (the main window's child in the program).
    explicit MasterPrintForm(std::function<void(QWidget *designer)> opener, QWidget *parent = nullptr);

    QListWidget *masters() const { return m_list; }
    // Opens the designer on the current master; false when none is chosen.
    bool openChosen();

private:
    QListWidget *m_list = nullptr;
    std::function<void(QWidget *)> m_opener;
};

// Binds "&Report Designer".
void registerReportDesignerCommand(Shell &window);

} // namespace drav
