/*
 * Finds the function keys that a window's texts name, and records what is on screen so that the
 * effect of a key can be seen. For the hints, shownHints reduces each label and button text to
 * plain text and passes it to keysNamedIn, which picks out the keys. For the effect, a caller
 * takes screenState before and after a key press and gives both to screenDifference. The records
 * are plain text, one string per control, so a change in a control shows as a changed string.
 */
#include "KeyHints.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>

namespace drav::test {

QList<QKeyCombination> keysNamedIn(const QString &text)
{
    // The lookbehind keeps "PDF5" from naming F5, and the lookahead keeps "F13" from being read as
    // F1. Group 1 holds all the modifiers and group 2 the number: "Alt + F7" gives "Alt + " and
    // "7".
    static const QRegularExpression re(
        QStringLiteral("(?<![A-Za-z0-9])((?:(?:ctrl|alt|shift)\\s*\\+\\s*)*)F(1[0-2]|[1-9])(?![0-9A-Za-z])"),
        QRegularExpression::CaseInsensitiveOption);
    QList<QKeyCombination> keys;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString mods = m.captured(1).toLower();
        Qt::KeyboardModifiers modifiers;
        if (mods.contains(QLatin1String("ctrl"))) modifiers |= Qt::ControlModifier;
        if (mods.contains(QLatin1String("alt"))) modifiers |= Qt::AltModifier;
        if (mods.contains(QLatin1String("shift"))) modifiers |= Qt::ShiftModifier;
        // Qt numbers the function keys in sequence, so 7 becomes Key_F1 + 7 - 1, which is Key_F7.
        // The pattern lets through only 1 to 12.
        const QKeyCombination key(modifiers, Qt::Key(Qt::Key_F1 + m.captured(2).toInt() - 1));
        if (!keys.contains(key)) keys << key;
    }
    return keys;
}

QString keyName(QKeyCombination key)
{
    // The default format of toString is the portable one, so names do not change with the user's
    // language.
    return QKeySequence(key).toString();
}

namespace {

QString plain(const QString &text)
{
    // Tags can part a modifier from its key: "<b>Alt</b> + F7" searched as it stands would name F7
    // alone.
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

} // namespace

QList<HintKey> shownHints(QWidget *window)
{
    QList<HintKey> hints;
    // HintKey compares by key only, so an empty hint is enough for the lookup and the first text
    // naming a key wins. In a caption "&&" stands for one ampersand. The hint keeps the text as
    // set, markup included, with only its white space collapsed.
    const auto take = [&hints](const QString &text) {
        for (const QKeyCombination key :
             keysNamedIn(plain(text).replace(QLatin1String("&&"), QStringLiteral("&"))))
            if (!hints.contains(HintKey{key, {}})) hints << HintKey{key, text.simplified()};
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Visibility is judged relative to the window, so controls on a hidden tab page are left
        // out even though they are its children.
        if (!w->isVisibleTo(window)) continue;
        if (auto *l = qobject_cast<QLabel *>(w)) take(l->text());
        if (auto *b = qobject_cast<QAbstractButton *>(w)) take(b->text());
    }
    return hints;
}

namespace {

QString colourOf(const QVariant &v)
{
    if (!v.isValid()) return {};
    // A colour role may hold a QColor or a QBrush, and both convert to a brush. Only the #rrggbb
    // name is kept, so transparency and brush pattern do not count.
    if (v.canConvert<QBrush>()) return qvariant_cast<QBrush>(v).color().name();
    return v.toString();
}

QString controlState(QWidget *w)
{
    // Class and object name come first, so controls showing the same text still give different
    // strings when either differs.
    QString s = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() +
                (w->isEnabled() ? QString() : QStringLiteral(" disabled"));
    if (auto *l = qobject_cast<QLabel *>(w)) s += QLatin1Char(' ') + l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w)) s += QLatin1Char(' ') + e->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        s += QLatin1Char(' ') + b->text() + (b->isChecked() ? QStringLiteral(" ticked") : QString());
    if (auto *c = qobject_cast<QComboBox *>(w)) s += QLatin1Char(' ') + c->currentText();
    if (auto *g = qobject_cast<QGroupBox *>(w)) s += QLatin1Char(' ') + g->title();
    if (auto *t = qobject_cast<QTabWidget *>(w)) s += QLatin1Char(' ') + QString::number(t->currentIndex());
    if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
        // With no current cell the index is invalid and reads as -1,-1.
        const QModelIndex at = v->currentIndex();
        const QAbstractItemModel &m = *v->model();
        // Reading stops after 60 rows to bound the work on long lists. A change further down shows
        // only if it moves the current cell or alters the row count.
        s += QStringLiteral(" %1,%2 of %3").arg(at.row()).arg(at.column()).arg(m.rowCount());
        // What the cells show: their texts and colours (a mark, a line struck out in red).
        for (int r = 0; r < std::min(m.rowCount(), 60); ++r)
            for (int c = 0; c < m.columnCount(); ++c) {
                const QModelIndex i = m.index(r, c);
                s += QLatin1Char('|') + i.data().toString() + colourOf(i.data(Qt::BackgroundRole)) +
                     colourOf(i.data(Qt::ForegroundRole));
            }
    }
    // QPlainTextEdit does not derive from QTextEdit, so each needs its own cast.
    if (auto *t = qobject_cast<QTextEdit *>(w)) s += QLatin1Char(' ') + t->toPlainText();
    if (auto *t = qobject_cast<QPlainTextEdit *>(w)) s += QLatin1Char(' ') + t->toPlainText();
    return s;
}

} // namespace

ScreenState screenState()
{
    ScreenState state;
    state.focus = QApplication::focusWidget();
    QWidgetList windows;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        windows << top;
        // MDI subwindows are child widgets and not top-level ones, so they have to be gathered
        // from the area.
        if (auto *area = top->findChild<QMdiArea *>())
            for (QMdiSubWindow *sub : area->subWindowList())
                if (sub->isVisible()) windows << sub;
    }
    for (QWidget *w : windows) {
        // Kept as a QPointer, a window deleted later turns null in the earlier record, so a new
        // window at the same address is not taken for it.
        state.windows << w;
        if (w->findChild<QMdiArea *>()) continue; // the frame: its children are listed on their own
        for (QWidget *c : w->findChildren<QWidget *>())
            if (c->isVisible()) state.controls << controlState(c);
    }
    return state;
}

QString screenDifference(const ScreenState &before, const ScreenState &after)
{
    // The widest change is named first: a new window also moves the focus and alters the list of
    // controls.
    if (before.windows != after.windows) return QStringLiteral("windows");
    if (before.focus != after.focus)
        return QStringLiteral("focus to ") +
               (after.focus ? after.focus->objectName() : QStringLiteral("none"));
    // Controls are compared by position, and value() gives an empty string past the end of the
    // shorter list. A control that appears shifts those after it, so the first place that no
    // longer matches is reported.
    for (qsizetype i = 0; i < std::max(before.controls.size(), after.controls.size()); ++i)
        if (before.controls.value(i) != after.controls.value(i)) return after.controls.value(i);
    return {};
}

} // namespace drav::test
