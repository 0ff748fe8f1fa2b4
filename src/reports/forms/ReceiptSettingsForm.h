#pragma once

#include "reports/documents/ReceiptSettings.h"
#include "ui/keyboard/TypedChanges.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class NumberBox;
class RichTextPanel;

// "Receipt Settings" (frmreceiptsettings): the page of a payment's receipt on three tabs: the printing
// style with heights and margins, the four head and foot lines of the text receipt, and the rich head and
// foot of the page receipt. "Save" writes everything and closes; "Cancel" closes without writing.
class ReceiptSettingsForm : public QWidget, public TypedChanges {
    Q_OBJECT
public:
    explicit ReceiptSettingsForm(QWidget *parent = nullptr);

    RichTextPanel *headerPanel() const { return m_header; }
    QPushButton *saveButton() const { return m_save; }

    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;

private:
    ReceiptSettings typed() const;
    NumberBox *numberBox(const char *name, const char *column, double value);

    ReceiptSettings m_loaded;
    QRadioButton *m_windows = nullptr;
    QRadioButton *m_standard = nullptr;
    NumberBox *m_headerHeight = nullptr, *m_footerHeight = nullptr, *m_pageWidth = nullptr,
              *m_pageLength = nullptr, *m_top = nullptr, *m_left = nullptr, *m_right = nullptr,
              *m_bottom = nullptr;
    std::array<QLineEdit *, 4> m_heads{}, m_foots{};
    RichTextPanel *m_header = nullptr;
    RichTextPanel *m_footer = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace drav
