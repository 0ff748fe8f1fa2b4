#pragma once

#include "masters/master/MasterFields.h"

#include <QVariant>

class QWidget;

namespace drav {

class Connection;

// The entry control of one master field, by the kind the layout chose, and its value as the column takes it.
QWidget *createFieldControl(const FieldDef &field, const FieldLayout &layout, Connection &conn,
                            QWidget *parent);
QVariant controlValue(const QWidget *control, ControlKind kind);
void setControlValue(QWidget *control, ControlKind kind, const QVariant &value);
// The value a new record starts with: 0, today, unchecked or empty.
void clearControl(QWidget *control, ControlKind kind);

} // namespace drav
