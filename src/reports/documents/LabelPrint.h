#pragma once

#include "reports/printing/PageModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// One run of item labels: the sheet layout (`labelmast` and its `minilabel` rows), the items in order, the
// place of the first free label on the first sheet and how many labels each item gets.
struct LabelJob {
    QString layout;
    QStringList itemCodes;
    int startRow = 1; // below 1: 1
    int startCol = 1;
    int perItem = 0; // 0 or less: the layout's own number, else 1
};

// The sheets of a run, each label placed in twips; or, with no pages, the message why nothing prints.
struct LabelSheets {
    QList<Page> pages;
    QString message;
};
LabelSheets buildLabelSheets(const LabelJob &job, Connection *conn = nullptr);

// The Code 128 bar code of a text as a bitmap file (BMP), one pixel per module; empty when the text cannot
// be encoded. modules: the bar code's width in modules.
QByteArray barcodeBitmap(const QString &text, int *modules = nullptr);

} // namespace drav
