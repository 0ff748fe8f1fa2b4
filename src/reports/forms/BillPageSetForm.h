#pragma once

#include "reports/bills/BillLayoutStore.h"

#include <QHash>
#include <QWidget>

class QLineEdit;
class QTableWidget;
class QPushButton;
class QTabWidget;

namespace drav {

class RichTextPanel;

// "billpageset": the page layout of a bill for one layout code, on tabs: margins, page length, items per
// page, print style and which columns show; the column captions; the head, foot and copy-note lines; the
// rich head and feet of the page-layout bill; every further column of the layout. Beside them the item
// columns left to right with their captions and widths. Save replaces the layout in one transaction.
class BillPageSetForm : public QWidget {
    Q_OBJECT
public:
    explicit BillPageSetForm(const QString &code = QStringLiteral("01"), QWidget *parent = nullptr);

    void load(const QString &code);
    // The layout of `code` asked for again while the window is open: shown as Enter in the code box shows
    // it, after the question that gives up unsaved changes.
    void offerCode(const QString &code);
    bool save();
    bool dirty() const { return m_dirty; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageLayout collect() const;

    void showCaptionsInGrid();
    // The first field of a page of the tabs, as `editableLayoutFields` spells it.
    QString firstFieldOf(int page) const;
    // The keyboard to a field's box ("code", a `pageset` column, "billpos" for the column grid), its page
    // brought to the front and its text selected.
    void reach(const QString &field);

    QLineEdit *m_code = nullptr;
    QTabWidget *m_tabs = nullptr;
    QHash<QString, QLineEdit *> m_fields;
    QHash<QString, RichTextPanel *> m_rich;
    QTableWidget *m_columns = nullptr;
    QPushButton *m_save = nullptr;
    bool m_dirty = false;
    bool m_loading = false;
};

} // namespace drav
