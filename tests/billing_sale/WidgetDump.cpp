/*
 * Turns a window into text that can be compared line by line. The tree is walked parent first, and
 * each widget's line is put together from its name, caption, states and layout place, with its
 * connected signals listed beneath. The helpers return pieces that start with their own space, or
 * nothing, so they can be joined directly. Shortcuts, actions and the focus chain follow once the
 * tree is done.
 */
#include "WidgetDump.h"

#include "ui/controls/ColumnBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>

namespace drav::test {

namespace {

QString nameOf(const QObject *o)
{
    // An object without a name still gives its class, with nothing after the "#".
    if (!o) return QStringLiteral("-");
    const QString name = o->objectName();
    return QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('#') + name;
}

// The signals of the object that have receivers, with the receivers in the order they were connected, as
// Qt's own account of the object tells them.
QStringList signalsOut(const QObject *o)
{
    // Qt takes a plain function pointer as message handler, so the lambda cannot capture the local
    // list and reaches it through this static pointer. Two calls must therefore not run at the
    // same time.
    static QStringList *sink = nullptr;
    QStringList lines;
    sink = &lines;
    // The handler is set for the whole program, so the former one is put back as soon as the dump
    // is done. Until then other messages would land in the list as well.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { sink->append(text); });
    o->dumpObjectInfo();
    qInstallMessageHandler(previous);
    sink = nullptr;
    // Every object's destroyed() has Qt's and the program's own watchers: only the other signals are told.
    QStringList out;
    // The two flags carry the place in the dump from line to line: inOut holds between the
    // headings for outgoing and incoming signals, destroyed while the receivers of that one signal
    // are being read.
    bool inOut = false;
    bool destroyed = false;
    for (const QString &line : std::as_const(lines)) {
        const QString t = line.trimmed();
        if (t == QLatin1String("SIGNALS OUT")) {
            inOut = true;
        } else if (t == QLatin1String("SIGNALS IN")) {
            inOut = false;
        } else if (inOut && t.startsWith(QLatin1String("signal: "))) {
            // Set afresh at each signal line. After "signal: destroyed(QObject*)" the receiver
            // lines are dropped, until the next signal line clears the flag and its receivers are
            // kept again.
            destroyed = t == QLatin1String("signal: destroyed(QObject*)");
            if (!destroyed) out << t;
        } else if (inOut && !destroyed && !t.isEmpty() && t != QLatin1String("<None>")) {
            out << t;
        }
    }
    return out;
}

QString layoutPlace(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    // A window without a parent, or a parent that has no layout, gives no place at all, unlike a
    // widget its parent's layouts do not hold.
    if (!parent || !parent->layout()) return {};
    // The layout that holds the widget: the parent's own or one nested in it.
    QList<const QLayout *> layouts{parent->layout()};
    // The list grows while it is being walked, so the loop goes by index and asks for the size
    // each time. Layouts are searched level by level: @0 is the parent's own, and higher numbers
    // are nested ones in the order they were found.
    for (int i = 0; i < layouts.size(); ++i) {
        const QLayout *l = layouts[i];
        // indexOf answers -1 unless this very layout holds the widget; the layouts nested in it
        // are then queued for a later turn.
        const int index = l->indexOf(w);
        if (index >= 0) {
            QString place = QStringLiteral(" in ") + QString::fromLatin1(l->metaObject()->className()) +
                            QLatin1Char('@') + QString::number(i);
            if (const auto *g = qobject_cast<const QGridLayout *>(l)) {
                int r = 0, c = 0, rs = 0, cs = 0;
                g->getItemPosition(index, &r, &c, &rs, &cs);
                place += QStringLiteral(" cell %1,%2 span %3,%4").arg(r).arg(c).arg(rs).arg(cs);
            } else {
                place += QStringLiteral(" item %1").arg(index);
            }
            if (const Qt::Alignment a = l->itemAt(index)->alignment())
                place += QStringLiteral(" align %1").arg(a);
            return place;
        }
        for (int k = 0; k < l->count(); ++k)
            if (const QLayout *inner = l->itemAt(k)->layout()) layouts << inner;
    }
    return QStringLiteral(" outside layouts");
}

// Goes by the first class that matches, and any other kind of widget yields nothing. For a text
// box the length is the column's limit if there is one, else Qt's own limit, left out while it is
// still 32767, the default of QLineEdit.
QString caption(const QWidget *w)
{
    QStringList parts;
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        parts << QLatin1Char('"') + l->text() + QLatin1Char('"');
        if (l->buddy()) parts << QStringLiteral("buddy ") + l->buddy()->objectName();
    } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        parts << QLatin1Char('"') + b->text() + QLatin1Char('"');
        if (b->isCheckable())
            parts << (b->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    } else if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
        parts << QLatin1Char('"') + g->title() + QLatin1Char('"');
    } else if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        parts << QLatin1Char('"') + e->text() + QLatin1Char('"');
        if (e->isReadOnly()) parts << QStringLiteral("read-only");
        // A box tied to its column keeps a longer stored text whole, so its width is the tie's, not Qt's.
        if (const int width =
                columnLimit(e) ? columnLimit(e) : (e->maxLength() != 32767 ? e->maxLength() : 0))
            parts << QStringLiteral("length %1").arg(width);
        // Tested inside the text box branch because a number box is a line edit too: it gives the
        // line edit's parts first, then its places and tag.
        if (const auto *n = qobject_cast<const NumberBox *>(w))
            parts << QStringLiteral("places %1 tag \"%2\"").arg(n->decimalPlaces()).arg(n->tag());
    } else if (const auto *c = qobject_cast<const QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        parts << QLatin1Char('[') + items.join(QLatin1Char('|')) + QLatin1Char(']')
              << QLatin1Char('"') + c->currentText() + QLatin1Char('"');
        if (c->isEditable()) parts << QStringLiteral("editable");
    } else if (const auto *t = qobject_cast<const QTabWidget *>(w)) {
        QStringList tabs;
        for (int i = 0; i < t->count(); ++i)
            tabs << t->tabText(i);
        parts << QLatin1Char('[') + tabs.join(QLatin1Char('|')) + QLatin1Char(']')
              << QStringLiteral("current %1").arg(t->currentIndex());
    } else if (const auto *g = qobject_cast<const Grid *>(w)) {
        parts << QStringLiteral("rows %1 cols %2 fixed %3 tag \"%4\"")
                     .arg(g->rows())
                     .arg(g->cols())
                     .arg(g->fixedRows())
                     .arg(g->tag());
    }
    return parts.isEmpty() ? QString() : QLatin1Char(' ') + parts.join(QLatin1Char(' '));
}

QString states(const QWidget *w)
{
    // Hidden and shown are not opposites: a child that nobody hid, in a window not yet shown, is
    // neither, and both words are left out.
    QString s = QStringLiteral(" %1%2%3 focus %4")
                    .arg(w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"))
                    .arg(w->isHidden() ? QStringLiteral(" hidden") : QString())
                    .arg(w->isVisible() ? QStringLiteral(" shown") : QString())
                    .arg(int(w->focusPolicy()));
    if (!w->styleSheet().isEmpty()) s += QStringLiteral(" style \"%1\"").arg(w->styleSheet());
    // The arrow is the usual shape, so only a different cursor is worth a word.
    if (w->cursor().shape() != Qt::ArrowCursor)
        s += QStringLiteral(" cursor %1").arg(int(w->cursor().shape()));
    // Names starting with "_q_" are Qt's own internal properties and would tie the text to Qt's
    // workings.
    for (const QByteArray &p : w->dynamicPropertyNames())
        if (!p.startsWith("_q_"))
            s += QStringLiteral(" %1=%2").arg(QString::fromLatin1(p), w->property(p.constData()).toString());
    return s;
}

void dumpTree(const QWidget *w, int depth, QStringList &out)
{
    // Each level indents by two spaces and signals by four more: at depth 2 the widget line starts
    // after 4 spaces and its signals after 8.
    out << QString(depth * 2, QLatin1Char(' ')) + nameOf(w) + caption(w) + states(w) + layoutPlace(w);
    for (const QString &sig : signalsOut(w))
        out << QString(depth * 2 + 4, QLatin1Char(' ')) + sig;
    // The direct children are taken in the order the parent holds them. The isWidgetType check is
    // what makes the static cast valid, since layouts, actions and shortcuts are children as well.
    for (const QObject *child : w->children())
        if (child->isWidgetType()) dumpTree(static_cast<const QWidget *>(child), depth + 1, out);
}

} // namespace

QString dumpWidgets(QWidget *window)
{
    QStringList out;
    // The window's own size and minimum are the only pixel measures given; the widgets below are
    // placed by layout cell or item.
    out << QStringLiteral("title \"%1\" minimum %2x%3 size %4x%5")
               .arg(window->windowTitle())
               .arg(window->minimumWidth())
               .arg(window->minimumHeight())
               .arg(window->width())
               .arg(window->height());
    dumpTree(window, 0, out);
    out << QStringLiteral("shortcuts");
    // The search goes through all levels below the window, so the parent is named to tell where a
    // shortcut belongs.
    for (const QShortcut *s : window->findChildren<QShortcut *>())
        out << QStringLiteral("  ") + s->key().toString() +
                   QStringLiteral(" context %1 on ").arg(int(s->context())) + nameOf(s->parent());
    // Actions without a shortcut are listed too, and their line then ends after the name.
    for (const QAction *a : window->findChildren<QAction *>())
        out << QStringLiteral("  action ") + nameOf(a) + QLatin1Char(' ') + a->shortcut().toString();
    // The focus chain is a ring, so the walk also stops when it comes back to the window, which is
    // not listed itself.
    out << QStringLiteral("focus chain");
    // Inside a main window the chain goes on through the other windows: the form's part ends where it leaves.
    for (QWidget *c = window->nextInFocusChain(); c && c != window && window->isAncestorOf(c);
         c = c->nextInFocusChain())
        out << QStringLiteral("  ") + nameOf(c);
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace drav::test
