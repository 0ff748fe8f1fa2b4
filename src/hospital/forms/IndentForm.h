#pragma once

#include "hospital/indents/Indent.h"
#include "ui/keyboard/TypedChanges.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace drav {

class CellEditor;
class DateBox;
class Grid;
class Shell;

// "Indent for IPD Patient": browses the saved indents (Back, Next, List), adds and edits them (who raised
// it, the admitted patient's IPD number checked in the hospital's database, item lines with quantities),
// cancels one with a reason and previews it.
class IndentForm : public QWidget, public TypedChanges {
    Q_OBJECT
public:
    explicit IndentForm(QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    bool isEntering() const;
    // Esc asks before an indent being entered is lost; Yes saves it through OK.
    bool hasTypedChanges() const override { return isEntering(); }
    bool saveTypedChanges() override
    {
        ok();
        return !isEntering();
    }
    // Shows the saved indent; false when there is none of that number.
    bool loadIndentNo(const QString &billno);
    Indent currentIndent() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void setEntering(bool entering);
    void clearLines();
    void addIndent();
    void editIndent();
    void cancelEntry();
    void move(bool next);
    void listIndents();
    void ok();
    void cancelIndent();
    bool checkIndentedBy();
    bool checkIpdNo();
    bool checkItem(int row, QString &text);
    void newLine();

    bool m_adding = false;
    bool m_cancelled = false;
    QString m_previousNo;
    QLineEdit *m_indentNo = nullptr;
    QLineEdit *m_ipdNo = nullptr;
    QLabel *m_patientName = nullptr;
    QLineEdit *m_indentBy = nullptr;
    QLabel *m_accountName = nullptr;
    DateBox *m_date = nullptr;
    QLineEdit *m_refNo = nullptr;
    Grid *m_grid = nullptr;
    CellEditor *m_cells = nullptr;
    QPlainTextEdit *m_narration = nullptr;
    QLabel *m_cancelLabel = nullptr;
    QWidget *m_browse = nullptr;
    QWidget *m_enter = nullptr;
    QPushButton *m_add = nullptr;
};

// The indent window on the main window's menu.
void registerIndentCommands(Shell &window);

} // namespace drav
