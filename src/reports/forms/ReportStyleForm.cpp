/*
 * Lets the user compose the look of reports beside a painted sample page that follows the lines,
 * shading, font and borders. The widgets hold the state, except the four border flags, which have
 * no box of their own and live in m_borders; shown() gathers both into one ReportStyle for the
 * preview and for saving. Choosing a style in the list leads to applyStyle, which puts the flags
 * into the widgets through showStyle; Custom first lays down Standard and then the stored look
 * over it. Nothing is stored until save() passes its checks.
 */
#include "reports/forms/ReportStyleForm.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "reports/forms/PageBounds.h"
#include "reports/forms/ReportButton.h"
#include "ui/Guarded.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/SaveRoad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace drav {

// A small sample page in the chosen look.
class StylePreview : public QWidget {
public:
    explicit StylePreview(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Frame1"));
        setMinimumSize(300, 260);
    }
    // The font comes apart from the style because selectFont may pass a name the list does not
    // hold. update() only schedules the painting, so a run of calls from one style change can end
    // in a single repaint.
    void setStyle(const ReportStyle &s, const QString &font)
    {
        m_style = s;
        m_fontName = font;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont f(m_fontName);
        f.setPixelSize(11);
        p.setFont(f);
        // At the minimum width of 300, left is 20, right is 280 and the columns start at 25, 90
        // and 220; of these starts only the Amount column depends on the width.
        const int left = 20, right = width() - 20, rowH = 16;
        const int cols[] = {left + 5, left + 70, right - 60};
        const QColor grey(224, 224, 224), line(200, 200, 200);
        p.drawText(QRect(0, 8, width(), 14), Qt::AlignHCenter, QStringLiteral("Company Name"));
        p.drawText(QRect(0, 22, width(), 14), Qt::AlignHCenter, QStringLiteral("Company Address"));
        p.drawText(QRect(0, 36, width(), 14), Qt::AlignHCenter, QStringLiteral("Report Heading"));
        int y = 56;
        // Fills go down before the text and lines of their row, which they would otherwise cover.
        if (m_style.highlight) p.fillRect(QRect(left, y, right - left, rowH), grey);
        const char *names[] = {"Ravi", "Asha", "Manoj", "Leela", "Vinod", "Sunil", "Meera"};
        const int amounts[] = {1000, 1100, 1000, 900, 950, 900, 900};
        p.setPen(Qt::black);
        p.drawText(cols[0], y + 12, QStringLiteral("Account"));
        p.drawText(cols[1], y + 12, QStringLiteral("Name"));
        p.drawText(cols[2], y + 12, QStringLiteral("Amount"));
        p.setPen(line);
        p.drawLine(left, y, right, y);
        p.drawLine(left, y + rowH, right, y + rowH);
        for (int i = 0; i < 7; ++i) {
            // Row 0 starts one row below the heading, at 72, and row 6 at 168, which puts the
            // total row at 56 + 16 * 8 = 184.
            const int ry = y + rowH * (i + 1);
            if (m_style.shadeAlternate && i % 2 == 1) p.fillRect(QRect(left, ry, right - left, rowH), grey);
            p.setPen(Qt::black);
            p.drawText(cols[0], ry + 12, QString(QChar('A' + i)));
            p.drawText(cols[1], ry + 12, QString::fromLatin1(names[i]));
            p.drawText(cols[2], ry + 12, QString::number(amounts[i]));
            p.setPen(line);
            // The last row needs no line of its own: the total row's upper line is drawn there in
            // any case.
            if (m_style.horizontalLines && i < 6) p.drawLine(left, ry + rowH, right, ry + rowH);
        }
        const int totalY = y + rowH * 8;
        if (m_style.highlight) p.fillRect(QRect(left, totalY, right - left, rowH), grey);
        // The pen still has the line colour from the last pass of the loop.
        p.drawLine(left, totalY, right, totalY);
        p.drawLine(left, totalY + rowH, right, totalY + rowH);
        p.setPen(Qt::black);
        p.drawText(cols[0], totalY + 12, QStringLiteral("Total"));
        // Fixed text, the sum of the seven amounts above; it has to change with them.
        p.drawText(cols[2], totalY + 12, QStringLiteral("6750"));
        p.drawText(QRect(0, totalY + rowH + 4, width(), 14), Qt::AlignHCenter, QStringLiteral("Page 1"));
        p.setPen(line);
        // At width 300 the lines stand at x = 20, 85, 215 and 280 and stop at the total row, which
        // stays undivided.
        if (m_style.verticalLines)
            for (int x : {left, cols[1] - 5, cols[2] - 5, right})
                p.drawLine(x, y, x, totalY);
        p.setPen(Qt::black);
        if (m_style.leftLine) p.drawLine(4, 4, 4, height() - 4);
        if (m_style.topLine) p.drawLine(4, 4, width() - 4, 4);
        if (m_style.rightLine) p.drawLine(width() - 4, 4, width() - 4, height() - 4);
        if (m_style.bottomLine) p.drawLine(4, height() - 4, width() - 4, height() - 4);
    }

private:
    ReportStyle m_style;
    QString m_fontName;
};

namespace {

QString marginText(double v)
{
    return plainNumber(v);
}

} // namespace

ReportStyleForm::ReportStyleForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcustrep"));
    setWindowTitle(QStringLiteral("customize your report"));
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    outer->addLayout(left);
    auto *title = new QLabel(QStringLiteral("Customize report"), this);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    left->addWidget(title);
    auto *grid = new QGridLayout;
    left->addLayout(grid);
    int row = 0;
    // Puts a text in column 0 of the current row; the row advances only when the control beside it
    // is added with row++.
    const auto label = [&](const QString &text) {
        auto *l = new QLabel(text, this);
        grid->addWidget(l, row, 0);
        return l;
    };
    label(QStringLiteral("Select report style"));
    m_style = new QComboBox(this);
    m_style->setObjectName(QStringLiteral("Combo1"));
    // The list order has to match the values of ReportStyleKind, because the index is cast to a
    // kind and Custom is selected by its value.
    for (ReportStyleKind k :
         {ReportStyleKind::Standard, ReportStyleKind::Differentiator, ReportStyleKind::Tabular,
          ReportStyleKind::Professional, ReportStyleKind::Custom})
        m_style->addItem(reportStyleCaption(k));
    grid->addWidget(m_style, row++, 1);

    // Adds a labelled box and enters both in m_detail, the widgets that setDetailEnabled switches.
    // The toggled handler uses m_preview, m_font and the margins, which are created further down,
    // so no box may be toggled before then.
    const auto checkRow = [&](const char *name, const QString &text) {
        QLabel *l = label(text);
        auto *c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(name));
        grid->addWidget(c, row++, 1);
        m_detail << l << c;
        connect(c, &QCheckBox::toggled, this,
                [this] { m_preview->setStyle(shown(), m_font->currentText()); });
        return c;
    };
    m_vertical = checkRow("chkvline", QStringLiteral("Vertical lines"));
    m_horizontal = checkRow("chkhline", QStringLiteral("Horizontal lines"));
    m_highlight = checkRow("Chkhglight", QStringLiteral("Highlighted"));
    m_shade = checkRow("Chkdiff", QStringLiteral("Diffrentiate alternate rows"));
    m_detail << label(QStringLiteral("Font"));
    m_font = new QComboBox(this);
    m_font->setObjectName(QStringLiteral("Combo2"));
    m_font->addItems(QFontDatabase::families());
    grid->addWidget(m_font, row++, 1);
    m_detail << m_font;

    QLabel *borderLabel = label(QStringLiteral("Use buttons to select border"));
    m_detail << borderLabel;
    auto *borders = new QHBoxLayout;
    grid->addLayout(borders, row++, 1);
    const struct {
        const char *name;
        const char *caption;
        bool ReportStyle::*flag;
    } borderButtons[] = {{"Command3", "-----", &ReportStyle::topLine},
                         {"Command4", "|", &ReportStyle::leftLine},
                         {"Command5", "-----", &ReportStyle::bottomLine},
                         {"Command6", "|", &ReportStyle::rightLine}};
    for (const auto &b : borderButtons) {
        QPushButton *button = reportButton(b.name, QString::fromLatin1(b.caption), this);
        borders->addWidget(button);
        m_detail << button;
        // Copied because the table and b are gone when the button is clicked.
        const auto flag = b.flag;
        connect(button, &QPushButton::clicked, this, [this, flag] {
            m_borders.*flag = !(m_borders.*flag);
            m_preview->setStyle(shown(), m_font->currentText());
        });
    }

    auto *page = new QGroupBox(QStringLiteral("Page setup"), this);
    m_detail << page;
    auto *pageGrid = new QGridLayout(page);
    const char *marginNames[] = {"text1", "text2", "text3", "text4"};
    const char *marginLabels[] = {"Left", "Right", "Top", "Bottom"};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(QString::fromLatin1(marginLabels[i]), page);
        // Two margins share a row: i = 3 gives row 1, with the label in column 2 and the box in
        // column 3.
        pageGrid->addWidget(label, i / 2, (i % 2) * 2);
        // A margin is a number within the page; one not typed stands empty, as a style never stored.
        m_margins[i] = namedNumberBox(marginNames[i], page, 2, false, true);
        m_margins[i]->setLimits(0, kMostMargin);
        m_margins[i]->setCaption(QStringLiteral("%1 margin").arg(QString::fromLatin1(marginLabels[i])));
        label->setBuddy(m_margins[i]);
        pageGrid->addWidget(m_margins[i], i / 2, (i % 2) * 2 + 1);
    }
    m_detail.removeOne(page); // the margins may always be typed
    left->addWidget(page);

    auto *buttons = new QHBoxLayout;
    QPushButton *restore = reportButton("Cmdrestore", QStringLiteral("&Restore default"), this);
    QPushButton *ok = reportButton("Cmdok", QStringLiteral("&Ok"), this);
    QPushButton *cancel = reportButton("Cmdcancel", QStringLiteral("&Cancel"), this);
    m_detail << restore;
    buttons->addWidget(restore);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    left->addLayout(buttons);

    auto *previewBox = new QVBoxLayout;
    previewBox->addWidget(new QLabel(QStringLiteral("Preview"), this));
    m_preview = new StylePreview(this);
    previewBox->addWidget(m_preview);
    outer->addLayout(previewBox);

    connect(restore, &QPushButton::clicked, this, [this] { guarded([this] { restoreDefault(); }); });
    connect(ok, &QPushButton::clicked, this, [this] {
        guarded([this] {
            if (save()) accept();
        });
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_font, &QComboBox::currentTextChanged, this,
            [this](const QString &name) { m_preview->setStyle(shown(), name); });
    // Connected after the widgets exist: adding the first item already changed the index, and
    // applyStyle at that moment would have used pointers not yet set.
    connect(m_style, &QComboBox::currentIndexChanged, this,
            [this](int index) { applyStyle(ReportStyleKind(index)); });

    // Opening: the margins stored, the Arial entry, then Custom with the stored choices.
    setDetailEnabled(false);
    const bool stored = reportStyleStored();
    const ReportStyle s = loadReportStyle();
    for (int i = 0; i < 4; ++i) {
        const double v[] = {s.leftMargin, s.rightMargin, s.topMargin, s.bottomMargin};
        m_margins[i]->setText(stored ? marginText(v[i]) : QString());
    }
    selectArial();
    // The index moves from the first entry to Custom, and that change signal runs applyStyle,
    // which enables the details and loads the stored look.
    m_style->setCurrentIndex(int(ReportStyleKind::Custom));
    m_style->setFocus();
}

ReportStyleForm *ReportStyleForm::openOnce()
{
    // The QPointer turns null once the closed form is deleted, so the next call builds a fresh
    // one; while the form is open, the call just brings it forward.
    static QPointer<ReportStyleForm> form;
    if (!form) {
        form = new ReportStyleForm;
        form->setAttribute(Qt::WA_DeleteOnClose);
    }
    form->show();
    form->raise();
    return form;
}

QCheckBox *ReportStyleForm::check(const char *name) const
{
    return findChild<QCheckBox *>(QString::fromLatin1(name));
}

QPushButton *ReportStyleForm::button(const char *name) const
{
    return findChild<QPushButton *>(QString::fromLatin1(name));
}

ReportStyle ReportStyleForm::shown() const
{
    ReportStyle s = m_borders;
    s.verticalLines = m_vertical->isChecked();
    s.horizontalLines = m_horizontal->isChecked();
    s.highlight = m_highlight->isChecked();
    s.shadeAlternate = m_shade->isChecked();
    s.font = m_font->currentText();
    s.styleName = m_style->currentText();
    s.leftMargin = m_margins[0]->value();
    s.rightMargin = m_margins[1]->value();
    s.topMargin = m_margins[2]->value();
    s.bottomMargin = m_margins[3]->value();
    return s;
}

void ReportStyleForm::setDetailEnabled(bool enabled)
{
    for (QWidget *w : std::as_const(m_detail))
        w->setEnabled(enabled);
}

void ReportStyleForm::selectArial()
{
    // The whole name is compared without regard to case or outer spaces, so "Arial Black" is no
    // match; if nothing matches, the selection stays.
    for (int i = 0; i < m_font->count(); ++i)
        if (m_font->itemText(i).trimmed().toUpper() == QLatin1String("ARIAL")) {
            m_font->setCurrentIndex(i);
            return;
        }
}

void ReportStyleForm::selectFont(const QString &name)
{
    const int i = m_font->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Without the test, a font not in the list would clear the selection through index -1; the
    // preview still gets the name asked for.
    if (i >= 0) m_font->setCurrentIndex(i);
    m_preview->setStyle(shown(), name);
}

// Takes just the eight flags from s; its font and margins are left to the callers. The closing
// setStyle is needed because the borders raise no signal, while a changed box updates the preview
// by itself.
void ReportStyleForm::showStyle(const ReportStyle &s)
{
    m_vertical->setChecked(s.verticalLines);
    m_horizontal->setChecked(s.horizontalLines);
    m_highlight->setChecked(s.highlight);
    m_shade->setChecked(s.shadeAlternate);
    m_borders.leftLine = s.leftLine;
    m_borders.rightLine = s.rightLine;
    m_borders.topLine = s.topLine;
    m_borders.bottomLine = s.bottomLine;
    m_preview->setStyle(shown(), m_font->currentText());
}

void ReportStyleForm::applyStyle(ReportStyleKind kind)
{
    // Read from the list, not from kind: the nested Standard call below and restoreDefault can
    // pass Standard while the list says Custom, and the details must then stay enabled.
    const bool custom = m_style->currentIndex() == int(ReportStyleKind::Custom);
    if (kind == ReportStyleKind::Custom) {
        setDetailEnabled(true);
        // Standard is the ground for Custom, so with nothing stored the form shows Standard with
        // its details open.
        applyStyle(ReportStyleKind::Standard);
        loadCustom();
        return;
    }
    showStyle(applyStyleKind(shown(), kind));
    if (kind == ReportStyleKind::Standard) selectArial();
    setDetailEnabled(custom);
    m_preview->setStyle(shown(), m_font->currentText());
}

void ReportStyleForm::loadCustom()
{
    if (!reportStyleStored()) return;
    const ReportStyle s = loadReportStyle();
    // Choosing Custom again replaces margins typed but not saved by the stored ones.
    m_margins[0]->setText(marginText(s.leftMargin));
    m_margins[1]->setText(marginText(s.rightMargin));
    m_margins[2]->setText(marginText(s.topMargin));
    m_margins[3]->setText(marginText(s.bottomMargin));
    showStyle(s);
    selectFont(s.font);
}

void ReportStyleForm::restoreDefault()
{
    if (msgBox(QStringLiteral("Are you sure you want to restore default settings"), MsgButtons::YesNo,
               Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    // Changes what the form shows, not what is stored; the list keeps its entry, so in Custom the
    // look can be edited further before Ok stores it.
    applyStyle(ReportStyleKind::Standard);
    for (NumberBox *m : m_margins)
        m->setText(QStringLiteral("0"));
}

bool ReportStyleForm::save()
{
    // Either check can refuse, and then nothing is stored and the Ok handler leaves the form open.
    if (!finishOpenForSave(this)) return false;
    if (NumberBox *unread = firstUnreadNumberBox(this); unread && !unread->judge()) return false;
    saveReportStyle(shown());
    return true;
}

} // namespace drav
