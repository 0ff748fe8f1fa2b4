#pragma once

#include "reports/viewers/ReportStyle.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace drav {

class NumberBox;
class StylePreview;

// "customize your report": the look of every report in the paged viewer. A fixed style ("Standard",
// "Diffrentiator", "Tabular", "Professional") sets every choice; "Custom" lets each be changed: grid lines,
// highlight, shaded rows, font and the four borders. The margins may always be typed; each is a number from
// 0 to kMostMargin, and a text that is no such number is refused in words. "&Ok" stores the look,
// "&Cancel" leaves the stored one as it was.
class ReportStyleForm : public QDialog {
    Q_OBJECT
public:
    explicit ReportStyleForm(QWidget *parent = nullptr);

    // Shows the one modeless instance.
    static ReportStyleForm *openOnce();

    QComboBox *styleList() const { return m_style; }
    QComboBox *fontList() const { return m_font; }
    QCheckBox *check(const char *name) const;
    NumberBox *margin(int i) const { return m_margins[i]; } // 0 left, 1 right, 2 top, 3 bottom
    QPushButton *button(const char *name) const;
    // The look the form shows now.
    ReportStyle shown() const;

    void applyStyle(ReportStyleKind kind);
    bool save();
    void restoreDefault();

private:
    void setDetailEnabled(bool enabled);
    void selectArial();
    void selectFont(const QString &name);
    void showStyle(const ReportStyle &style);
    void loadCustom();

    QComboBox *m_style;
    QComboBox *m_font;
    QCheckBox *m_vertical;
    QCheckBox *m_horizontal;
    QCheckBox *m_highlight;
    QCheckBox *m_shade;
    NumberBox *m_margins[4];
    ReportStyle m_borders; // the four border flags live here
    StylePreview *m_preview;
    QList<QWidget *> m_detail;
};

} // namespace drav
