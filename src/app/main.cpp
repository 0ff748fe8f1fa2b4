#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "ui/QtPrompt.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

using namespace drav;

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravolin"));
    initLogPaths();
    QtPrompt prompt;
    setPromptBackend(&prompt);

    std::unique_ptr<Connection> conn;
    try {
        QFile f(app().appDir + QStringLiteral("/DRAVCONN.txt"));
        ConnectionSpec spec{DbKind::Sqlite, app().appDir + QStringLiteral("/dravolin.db")};
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) spec = ConnectionSpec::fromLine(QString::fromUtf8(f.readLine()));
        conn = Connection::open(spec);
        app().conn = conn.get();
    } catch (const AppError &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Dravolin"),
                              QStringLiteral("Sorry Could Not connect to DravistShop\n") + e.message());
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Dravolin"));
    window.setCentralWidget(new QLabel(QStringLiteral("Connected to ") + conn->spec().text));
    window.resize(900, 600);
    window.show();
    const int rc = qapp.exec();
    app().conn = nullptr;
    return rc;
}
