// Which control of a form answers an Alt letter.
#include "ui/keyboard/AccessKeys.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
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

QList<AccessKey> accessKeys(QWidget *form)
{
    QList<AccessKey> out;
    if (!form) return out;
    const auto claim = [&](QWidget *w, const QString &caption, bool command) {
        if (const QChar letter = accessLetter(caption); !letter.isNull())
            out.append({letter, w, caption, command});
    };
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!shownWith(w, form)) continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            claim(w, b->text(), qobject_cast<QPushButton *>(w) != nullptr);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->buddy()) claim(w, l->text(), false);
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            claim(w, g->title(), false);
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i)) claim(w, t->tabText(i), false);
        }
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

QAbstractButton *commandWithKey(QWidget *form, QChar letter)
{
    if (!form || letter.isNull()) return nullptr;
    for (QPushButton *b : form->findChildren<QPushButton *>())
        if (b->isVisible() && b->isEnabled() && accessLetter(b->text()) == letter.toUpper()) return b;
    return nullptr;
}

} // namespace drav
