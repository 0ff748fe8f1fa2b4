#pragma once

#include <QList>
#include <QString>

namespace drav {

// A tag a message template may hold, "<<Name>>", with the caption the tag lists show for it.
struct MessageTag {
    QString tag;
    QString caption;
};
// The tags every message can use, in list order.
const QList<MessageTag> &builtInMessageTags();
// The caption a tag list shows: the caption trimmed, or the fallback when it is blank.
QString tagCaption(const QString &caption, const QString &fallback);
// The text with the tag put in place of its selection (from `start`, `length` characters); `caret`
// receives the position after the tag.
QString insertTag(const QString &text, int start, int length, const QString &tag, int *caret = nullptr);

} // namespace drav
