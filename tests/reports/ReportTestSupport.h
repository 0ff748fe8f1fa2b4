#pragma once

#include "reports/printing/PrinterService.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav::test {

// A printer that records what reaches it.
class RecordingPrinter : public PrinterBackend {
public:
    bool present = true;
    QList<QByteArray> jobs;
    QStringList jobNames;
    int tearOffs = 0;
    QStringList opened;
    QStringList selected;

    bool hasPrinter() const override { return present; }
    QString currentPrinter() const override { return present ? QStringLiteral("EPSON LX-300") : QString(); }
    bool selectPrinter(const QString &name) override
    {
        selected << name;
        return present;
    }
    int chooses = 0; // times the printer dialog was opened
    void choosePrinter() override { ++chooses; }
    bool rawJob(const QByteArray &bytes, const QString &documentName) override
    {
        jobs << bytes;
        jobNames << documentName;
        return true;
    }
    bool tearOffSheet() override
    {
        ++tearOffs;
        return true;
    }
    bool openFile(const QString &path) override
    {
        opened << path;
        return true;
    }
};

// Installs a recording printer and empty report windows for one test; puts the previous ones back.
class PrinterScope {
public:
    PrinterScope();
    ~PrinterScope();
    RecordingPrinter printer;
    // What the draft preview and the page window were handed.
    QList<QByteArray> drafts;
    int pageWindows = 0;

private:
    PrinterBackend *m_previousPrinter;
    ReportWindows m_previousWindows;
};

// The page settings the tests print with: a firm heading and the margins.
void setPageTun(int pageLength = 72, int top = 0, int left = 0);

// Bytes of the codes.
QByteArray codes(std::initializer_list<int> bytes);

} // namespace drav::test
