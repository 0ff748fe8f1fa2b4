#pragma once

#include "ReceiptsFixture.h"

namespace drav::test {

// The receipts' database, and on demand a second database of the same kind standing for the hospital's,
// named by the hospital connection file and open while the test runs.
class RecwinTest : public ReceiptsTest {
protected:
    void TearDown() override;

    // Opens the hospital database with its visits ("bills"), patients and panels.
    void makeHospital();
    void hospExec(const QString &sql, const QVariantList &params = {});
    void setTun(const QString &code, const QString &value);
    // The top-level windows of a class now open.
    template <typename W> QList<W *> openWindows() const;

private:
    QString m_hospPg;
};

} // namespace drav::test

#include <QApplication>

template <typename W> QList<W *> drav::test::RecwinTest::openWindows() const
{
    QList<W *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<W *>(w)) out << x;
    return out;
}
