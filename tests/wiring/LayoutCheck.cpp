#include "LayoutCheck.h"

#include "ui/controls/DateBox.h"
#include "ui/dialogs/WindowPlace.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRubberBand>
#include <QScreen>
#include <QScrollArea>
#include <QSizeGrip>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace drav::test {

namespace {

QString nameOf(const QWidget *w)
{
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(w)) text = l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) text = b->text();
    QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (!text.isEmpty()) name += QStringLiteral(" \"") + text + QLatin1Char('"');
    return name;
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Controls whose children are Qt's own parts, placed by the control itself.
bool keepsOwnParts(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTabBar *>(w) ||
           qobject_cast<const QCalendarWidget *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w);
}

// Widgets that float over others by design.
bool floats(const QWidget *w)
{
    return w->isWindow() || qobject_cast<const QSizeGrip *>(w) || qobject_cast<const QFocusFrame *>(w) ||
           qobject_cast<const QRubberBand *>(w) || qobject_cast<const QSplitterHandle *>(w);
}

// A frame laid over its form's controls on purpose (a help card, a pop-up): it must lie inside its form and
// show its own controls whole, but may cover its siblings.
bool liesOver(const QWidget *w)
{
    return w->property(kOverlayFrame).toBool();
}

QString plainText(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

// The width a one-line text needs in the control, or 0 where the control wraps or shows no text.
int neededWidth(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->wordWrap() || l->text().trimmed().isEmpty() || l->textFormat() == Qt::RichText) return 0;
        return l->minimumSizeHint().width();
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return static_cast<const QAbstractButton *>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
    // A date box shows its whole date (one cut showed its day as a dot, the rest of the date lost).
    if (auto *d = qobject_cast<const DateBoxBase *>(w)) {
        if (d->text().isEmpty()) return 0;
        QStyleOptionFrame opt;
        opt.initFrom(d);
        opt.lineWidth = d->hasFrame() ? d->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, d) : 0;
        const QMargins m = d->textMargins();
        const int frame =
            d->width() - d->style()->subElementRect(QStyle::SE_LineEditContents, &opt, d).width();
        // The line edit's own margin of 2 px each side, as Qt draws its text.
        return d->fontMetrics().horizontalAdvance(d->text()) + frame + m.left() + m.right() + 4;
    }
    if (auto *b = qobject_cast<const QPushButton *>(w)) {
        if (b->text().trimmed().isEmpty()) return 0;
        const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
        return b->fontMetrics().size(Qt::TextSingleLine, plainText(b->text())).width() + margin;
    }
    return 0;
}

// The contrast of two colours as WCAG reckons it: (lighter + 0.05) / (darker + 0.05) of their relative
// luminance, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kLeastContrast = 4.5;

// A shown text that cannot be read against what is behind it, in either the active or the inactive colours.
void checkContrast(const QWidget *w, const QWidget *window, QStringList &out)
{
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(w)) text = l->text();
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        text = static_cast<const QAbstractButton *>(w)->text();
    if (text.trimmed().isEmpty() || !w->isEnabled()) return;
    const QWidget *behind = w;
    while (behind != window && !behind->autoFillBackground() && behind->parentWidget())
        behind = behind->parentWidget();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor fore = w->palette().color(group, w->foregroundRole());
        const QColor back = behind->palette().color(group, behind->backgroundRole());
        if (const double ratio = contrastRatio(fore, back); ratio < kLeastContrast) {
            out << QStringLiteral("%1 cannot be read: %2 on %3 (%4, contrast %5)")
                       .arg(nameOf(w), fore.name(), back.name(),
                            group == QPalette::Active ? QStringLiteral("active") : QStringLiteral("inactive"))
                       .arg(ratio, 0, 'f', 1);
            return;
        }
    }
}

void checkTable(const QTableView *t, QStringList &out)
{
    const QAbstractItemModel *m = t->model();
    const QHeaderView *h = t->horizontalHeader();
    if (!m || !h || !h->isVisible()) return;
    const int textMargin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) <= 0) continue;
        const QString heading = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // As the heading works out its own size: the text as drawn, with the style's margins.
        QStyleOptionHeader opt;
        opt.initFrom(h);
        QFont font = h->font();
        if (const QVariant f = m->headerData(c, Qt::Horizontal, Qt::FontRole); f.canConvert<QFont>())
            font = f.value<QFont>();
        opt.fontMetrics = QFontMetrics(font);
        opt.text = heading;
        opt.section = c;
        const int needed = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width();
        if (!heading.trimmed().isEmpty() && h->sectionSize(c) < needed)
            out << QStringLiteral("%1: heading \"%2\" needs %3 px, has %4")
                       .arg(nameOf(t), QString(heading).replace(QLatin1Char('\n'), QLatin1Char('/')))
                       .arg(needed)
                       .arg(h->sectionSize(c));
        const int room = t->columnWidth(c) - (t->showGrid() ? 1 : 0) - 2 * textMargin;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString text = m->index(r, c).data(Qt::DisplayRole).toString();
            if (t->isRowHidden(r) || text.isEmpty()) continue;
            QFont f = t->font();
            if (const QVariant font = m->index(r, c).data(Qt::FontRole); font.canConvert<QFont>())
                f = font.value<QFont>();
            int width = QFontMetrics(f).horizontalAdvance(text);
            // A cell with a tick box draws the box before its text.
            if (m->index(r, c).data(Qt::CheckStateRole).isValid())
                width += t->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, t) + 2 * textMargin;
            if (width > room) {
                out << QStringLiteral("%1: \"%2\" of column \"%3\" needs %4 px, has %5")
                           .arg(nameOf(t), text, heading)
                           .arg(width)
                           .arg(room);
                break;
            }
        }
    }
}

void checkChildren(QWidget *parent, const QWidget *window, QStringList &out)
{
    QList<QWidget *> shown;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isHidden() || floats(w)) continue;
        shown << w;
    }
    const QRect inside = parent->rect();
    for (int i = 0; i < shown.size(); ++i) {
        QWidget *w = shown[i];
        if (!inside.contains(w->geometry()))
            out << QStringLiteral("%1 at %2 runs out of %3 (%4)")
                       .arg(nameOf(w), rectText(w->geometry()), nameOf(parent), rectText(inside));
        // A stack shows one page at a time.
        if (!qobject_cast<QStackedWidget *>(parent)) {
            for (int j = i + 1; j < shown.size(); ++j)
                if (w->geometry().intersects(shown[j]->geometry()) && !liesOver(w) && !liesOver(shown[j]))
                    out << QStringLiteral("%1 at %2 overlaps %3 at %4")
                               .arg(nameOf(w), rectText(w->geometry()), nameOf(shown[j]),
                                    rectText(shown[j]->geometry()));
        }
        if (const int needed = neededWidth(w); needed > w->width())
            out << QStringLiteral("%1 is cut: needs %2 px, has %3")
                       .arg(nameOf(w))
                       .arg(needed)
                       .arg(w->width());
        // A one-line box, caption or button lower than its line of text shows it as a sliver.
        if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || neededWidth(w) > 0) &&
            w->height() < w->fontMetrics().height())
            out << QStringLiteral("%1 is squashed: its text needs %2 px high, it has %3")
                       .arg(nameOf(w))
                       .arg(w->fontMetrics().height())
                       .arg(w->height());
        // A caption shown without the box it names reads as a box gone off the window.
        if (auto *l = qobject_cast<QLabel *>(w);
            l && l->buddy() && l->isVisibleTo(window) && !l->buddy()->isVisibleTo(window))
            out << QStringLiteral("%1 shows without its box %2").arg(nameOf(w), l->buddy()->objectName());
        if (w->isVisibleTo(window)) checkContrast(w, window, out);
        if (auto *t = qobject_cast<QTableView *>(w)) checkTable(t, out);
        // A scrolled panel's controls (the room board's rooms) read whole too, wherever it is scrolled to.
        if (auto *scrolled = qobject_cast<QScrollArea *>(w); scrolled && scrolled->widget())
            checkChildren(scrolled->widget(), window, out);
        if (!keepsOwnParts(w)) checkChildren(w, window, out);
    }
}

} // namespace

QStringList layoutFaults(QWidget *window)
{
    QStringList out;
    if (!window || !window->isVisible()) return {QStringLiteral("not shown")};
    // The window whole in the place it has: the frame's work area, or the screen.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        if (QMdiArea *area = sub->mdiArea(); area && !area->viewport()->rect().contains(sub->geometry()))
            out << QStringLiteral("the window at %1 runs out of the work area (%2)")
                       .arg(rectText(sub->geometry()), rectText(area->viewport()->rect()));
        if (!sub->contentsRect().contains(window->geometry()))
            out << QStringLiteral("the form at %1 runs out of its frame (%2)")
                       .arg(rectText(window->geometry()), rectText(sub->contentsRect()));
    } else if (window->isWindow()) {
        const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (screen && !screen->availableGeometry().contains(window->frameGeometry()))
            out << QStringLiteral("the window at %1 runs off the screen (%2)")
                       .arg(rectText(window->frameGeometry()), rectText(screen->availableGeometry()));
    }
    checkChildren(window, window, out);
    return out;
}

} // namespace drav::test
