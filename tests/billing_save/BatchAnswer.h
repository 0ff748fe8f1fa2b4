#pragma once

#include "UiTest.h"
#include "billing/forms/BatchPicker.h"
#include "ui/grid/Grid.h"

#include <QTest>
#include <functional>

namespace drav::test {

// The batch picker answered as the clerk answers it: Enter on the row of `batch`.
inline std::function<int(QObject *)> chooseBatch(const char *batch)
{
    return [batch](QObject *o) {
        auto *picker = qobject_cast<BatchPicker *>(o);
        showActive(picker);
        Grid *own = picker->ownGrid();
        for (int r = 1; r < own->rows(); ++r)
            if (own->textMatrix(r, BatchPicker::OwnBatch) == QLatin1String(batch)) {
                own->setCurrent(r, 0);
                QTest::keyClick(own, Qt::Key_Return);
            }
        return picker->result().has_value() ? 1 : 0;
    };
}

} // namespace drav::test
