#pragma once

#include <QString>

class QWidget;

namespace drav {

class ShopFileCheck;

// Waits until the whole-file check has settled, in a painted window that says what waits for it (`what`)
// and how far the check has read the file; keys typed meanwhile do nothing. At once when it has settled.
void waitForTheCheck(ShopFileCheck &check, const QString &what, QWidget *parent = nullptr);

// Once the file's check has refused the shop's file, the saves made since the log-on are in its log alone:
// a copy of the file, its log and its index is kept together while a painted window says so and how far the
// copy has come (keys typed meanwhile do nothing). What is then told of the saves: how many, and where.
QString keepTheSavesAside(QWidget *parent, const QString &path, int saves);

} // namespace drav
