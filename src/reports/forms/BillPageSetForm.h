#pragma once

#include "reports/bills/BillLayoutStore.h"

#include <QHash>
#include <QWidget>

class QLineEdit;
class QTableWidget;
class QPushButton;

namespace drav {

// "billpageset": the page layout of the text bills for one layout code: margins, page length, items per
// page, print style, which columns show, heads and feet, and the item columns left to right with their
// widths. Save replaces the layout in one transaction.
class BillPageSetForm : public QWidget {
    Q_OBJECT
public:
    explicit BillPageSetForm(const QString &code = QStringLiteral("01"), QWidget *parent = nullptr);

    void load(const QString &code);
    bool save();
    bool dirty() const { return m_dirty; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageLayout collect() const;

    QLineEdit *m_code = nullptr;
    QHash<QString, QLineEdit *> m_fields;
    QTableWidget *m_columns = nullptr;
    QPushButton *m_save = nullptr;
    bool m_dirty = false;
    bool m_loading = false;
};

} // namespace drav
