#pragma once

#include <QString>
#include <functional>

class QBoxLayout;
class QComboBox;
class QObject;
class QWidget;

namespace drav {

// Lets the form see every key first: the filter is installed on the form and each of its child widgets.
void installPickKeys(QWidget *form, QObject *filter);
class Connection;

// The consultant filters ("Speciality" from Splmast, "Type" All/Performing/Referal), none chosen, added to
// the row; `changed` runs on every change of either.
void addConsultantFilters(QWidget *form, QBoxLayout *row, QComboBox *spl, QComboBox *type, Connection *conn,
                          const std::function<void()> &changed);
// The pick list's F1 text.
QString pickListHelpText();

} // namespace drav
