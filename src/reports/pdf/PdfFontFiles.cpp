/*
 * Turns a font family and style into loaded faces by searching the font folders for fixed file
 * names. facesForFamily lists the names in order of preference and findFile looks each one up,
 * keeping hits and misses in one record shared by all callers under a mutex. A font installed
 * while the program runs may therefore stay unseen until setPdfFontFolders clears that record.
 */
#include "reports/pdf/PdfFontFiles.h"

#include "reports/pdf/PdfFontMetrics.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <optional>

namespace drav::pdf {

namespace {

struct Folders {
    QMutex mutex;
    std::optional<QStringList> chosen;
    QHash<QString, QString> found; // file name -> path ("" when searched and missing)
};

Folders &folders()
{
    static Folders f;
    return f;
}

QStringList systemFolders()
{
    QStringList out;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        out << QDir(data).filePath(QStringLiteral("fonts"));
    out << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts")
        << QDir::home().filePath(QStringLiteral(".fonts"));
    // The data locations often include /usr/share or /usr/local/share, which would be walked twice
    // otherwise.
    out.removeDuplicates();
    return out;
}

QString findFile(const QString &name)
{
    Folders &f = folders();
    // Held during the folder walk as well, so a second caller waits for the result instead of
    // searching again.
    QMutexLocker lock(&f.mutex);
    const auto known = f.found.constFind(name);
    if (known != f.found.constEnd()) return *known;
    // An empty chosen list still counts as chosen: nothing is searched and no file is found.
    const QStringList roots = f.chosen ? *f.chosen : systemFolders();
    QString path;
    for (const QString &root : roots) {
        QDirIterator it(root, {name}, QDir::Files, QDirIterator::Subdirectories);
        // The first match at any depth wins, so the order of the roots decides between two copies
        // of a file.
        if (it.hasNext()) {
            path = it.next();
            break;
        }
    }
    f.found.insert(name, path);
    return path;
}

} // namespace

QStringList setPdfFontFolders(const QStringList &chosen)
{
    Folders &f = folders();
    QMutexLocker lock(&f.mutex);
    // With nothing chosen yet, the system list is returned in full; passing it back later fixes
    // that list as the chosen one.
    const QStringList previous = f.chosen ? *f.chosen : systemFolders();
    f.chosen = chosen;
    // Paths from the old folders, and misses there, no longer hold.
    f.found.clear();
    return previous;
}

QStringList pdfFontFolders()
{
    Folders &f = folders();
    QMutexLocker lock(&f.mutex);
    return f.chosen ? *f.chosen : systemFolders();
}

std::vector<std::shared_ptr<const TrueTypeFace>> facesForFamily(const QString &family, int style)
{
    static const char *const kLiberation[4] = {"Regular", "Bold", "Italic", "BoldItalic"};
    static const char *const kDejaVuSans[4] = {"", "-Bold", "-Oblique", "-BoldOblique"};
    static const char *const kDejaVuSerif[4] = {"", "-Bold", "-Italic", "-BoldItalic"};
    // "Times New Roman" and "timesnewroman" both become TIMESNEWROMAN.
    const QString key = QString(family).remove(QLatin1Char(' ')).toUpper();
    const int s = validFontStyle(style);
    QStringList names;
    if (key == QLatin1String("SYMBOL")) return {};
    if (key == QLatin1String("TIMESNEWROMAN")) {
        names << QStringLiteral("LiberationSerif-%1.ttf").arg(QLatin1String(kLiberation[s]))
              << QStringLiteral("DejaVuSerif%1.ttf").arg(QLatin1String(kDejaVuSerif[s]));
    } else if (key == QLatin1String("COURIERNEW")) {
        names << QStringLiteral("LiberationMono-%1.ttf").arg(QLatin1String(kLiberation[s]))
              << QStringLiteral("DejaVuSansMono%1.ttf").arg(QLatin1String(kDejaVuSans[s]));
    } else {
        names << QStringLiteral("LiberationSans-%1.ttf").arg(QLatin1String(kLiberation[s]))
              << QStringLiteral("DejaVuSans%1.ttf").arg(QLatin1String(kDejaVuSans[s]));
    }
    // The plain DejaVu Sans covers what the styled faces lack.
    names << QStringLiteral("DejaVuSans.ttf");
    std::vector<std::shared_ptr<const TrueTypeFace>> faces;
    for (const QString &name : std::as_const(names)) {
        const QString path = findFile(name);
        if (path.isEmpty()) continue;
        std::shared_ptr<const TrueTypeFace> face = TrueTypeFace::load(path);
        if (!face) continue;
        bool known = false;
        // Plain Arial names DejaVuSans.ttf twice, once as its own style and once as the last
        // resort; comparing paths keeps one face of it.
        for (const auto &f : faces)
            known = known || f->path() == face->path();
        if (!known) faces.push_back(std::move(face));
    }
    return faces;
}

} // namespace drav::pdf
