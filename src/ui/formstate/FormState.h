#pragma once

#include <QString>

class QWidget;

namespace drav {

// A control that stands for one member of a control array is saved under "form_name_index".
void setControlIndex(QWidget *control, int index);
// A field marked secret is never saved with the form's values (password boxes never are).
void setSecret(QWidget *control, bool secret = true);
bool isSecret(const QWidget *control);

// The tag of a control's saved value: the form's name, "_", the control's name and, for a member of a
// control array, "_" and its index.
QString controlTagName(const QWidget *form, const QWidget *control);

// Saves the values of the form's text, number and date boxes, date-time pickers, combo boxes, check boxes
// and option buttons. A control that fails is noted in the error log and passed over.
void saveTags(QWidget *form);
// Puts the saved values back: only controls whose names begin with the prefix (ignoring case) when it is
// not blank; check boxes and option buttons only when asked. A blank saved value is not restored, nor a
// check box saved unticked.
void loadTags(QWidget *form, const QString &prefix = {}, bool withChecks = false);

// Saves and restores the column widths of every grid of the form that has a tag.
void saveGridLayout(QWidget *form);
void loadGridLayout(QWidget *form);
// The save of a closing window, which goes on closing whatever happens: a failure (a lost server, a full
// disk) is noted in the error log and told as the widths' failure, never thrown.
void saveGridLayoutOnClose(QWidget *form);

class Connection;
// Asks "Are You Sure to Change to Default Layout ?"; on Yes removes the tag's widths and says
// "Default Settings Applied". The grid on screen keeps its widths until the form is next opened.
bool resetGridLayout(const QString &gridTag, Connection *conn = nullptr);

} // namespace drav
