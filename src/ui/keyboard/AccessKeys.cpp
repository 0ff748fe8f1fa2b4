// Which control of a form answers an Alt letter.
#include "ui/keyboard/AccessKeys.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>

namespace drav {

namespace {

// Shown with the form: nothing between it and the form is hidden, except pages a stack (a tab widget)
// keeps behind its current one.
bool shownWith(const QWidget *w, const QWidget *form)
{
    for (const QWidget *p = w; p && p != form; p = p->parentWidget()) {
        if (!p->isHidden()) continue;
        if (!qobject_cast<const QStackedWidget *>(p->parentWidget())) return false;
    }
    return true;
}

} // namespace

QChar accessLetter(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

bool ownsCaptionKey(const QAbstractButton *button)
{
    const QKeySequence key = QKeySequence::mnemonic(button->text());
    return !key.isEmpty() && button->shortcut() == key;
}

void leaveCaptionKey(QAbstractButton *button)
{
    if (button) button->setShortcut({});
}

QList<AccessKey> accessKeys(QWidget *form, AccessKeyScope scope)
{
    const bool every = scope == AccessKeyScope::EveryCaption;
    const auto answers = [&](const QWidget *w) {
        return every || (shownWith(w, form) && w->isEnabledTo(form));
    };
    QList<AccessKey> out;
    if (!form) return out;
    const auto claim = [&](QWidget *w, const QString &caption, bool command) {
        if (const QChar letter = accessLetter(caption); !letter.isNull())
            out.append({letter, w, caption, command});
    };
    // A disabled control answers no key (the Add of a bill's lines waits for entry mode, while the bill's
    // own Add is hidden then).
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!answers(w)) continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            // A button that left its letter to another control keeps the caption only.
            if (ownsCaptionKey(b)) claim(w, b->text(), qobject_cast<QPushButton *>(w) != nullptr);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->buddy()) claim(w, l->text(), false);
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            claim(w, g->title(), false);
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (every || (t->isTabVisible(i) && t->isTabEnabled(i))) claim(w, t->tabText(i), false);
        }
    }
    // The form's own Alt keys (a field reached by its letter) claim their letter too.
    for (QShortcut *s : form->findChildren<QShortcut *>()) {
        auto *owner = qobject_cast<QWidget *>(s->parent());
        const QKeySequence key = s->key();
        if (!owner || (!every && !s->isEnabled()) || key.count() != 1 || !answers(owner) ||
            key[0].keyboardModifiers() != Qt::AltModifier)
            continue;
        const int k = key[0].key();
        if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
            out.append({QChar(k), owner, key.toString(QKeySequence::PortableText), false});
    }
    return out;
}

QStringList accessKeyClashes(QWidget *form)
{
    QMap<QChar, QList<AccessKey>> byLetter;
    for (const AccessKey &k : accessKeys(form))
        byLetter[k.letter].append(k);
    QStringList out;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it) {
        const QList<AccessKey> &claims = it.value();
        const auto commands =
            std::count_if(claims.cbegin(), claims.cend(), [](const AccessKey &k) { return k.command; });
        if (claims.size() < 2 || commands == 1) continue;
        QStringList captions;
        for (const AccessKey &k : claims)
            captions << k.caption;
        out << QString(it.key()) + QStringLiteral(": ") + captions.join(QStringLiteral(", "));
    }
    return out;
}

bool isControlOf(const QWidget *control, const QWidget *form)
{
    for (const QWidget *p = control; p; p = p->parentWidget()) {
        if (p == form) return true;
        if (p->isWindow() || qobject_cast<const QMdiSubWindow *>(p)) return false;
    }
    return false;
}

QAbstractButton *commandWithKey(QWidget *form, QChar letter)
{
    if (!form || letter.isNull()) return nullptr;
    for (QPushButton *b : form->findChildren<QPushButton *>())
        if (isControlOf(b, form) && b->isVisible() && b->isEnabled() && ownsCaptionKey(b) &&
            accessLetter(b->text()) == letter.toUpper())
            return b;
    return nullptr;
}

} // namespace drav
