/*
 * Finds Qt's Hungarian translation on disk and installs it on the application. One function lists
 * the candidate folders in order of preference; the other tries them in turn and stops at the
 * first success, so a file that does not load only moves it on.
 */
#include "W58QtTexts.h"

#include "W58Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace w58::common {

QStringList QtTranslationFolders()
{
    QStringList folders{platform::InstallPath(u"translations"_s)};
    const QString beside = QCoreApplication::applicationDirPath() + u"/translations"_s;
    // Comparing absolute paths lists a shared folder once; an empty program path would turn beside
    // into /translations at the root.
    if (!QCoreApplication::applicationDirPath().isEmpty() &&
        QFileInfo(beside).absoluteFilePath() != QFileInfo(folders.constFirst()).absoluteFilePath())
        folders << beside;
    folders << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    return folders;
}

bool LoadQtTranslations(QCoreApplication& app, const QStringList& folders)
{
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        // Only the Hungarian file itself: QTranslator would otherwise settle for a plain
        // qtbase.qm of another language found in the folder.
        if (!QFileInfo(QDir(folder).filePath(u"qtbase_hu.qm"_s)).isReadable())
            continue;
        // If loading or installing fails, the unique_ptr deletes the translator before the next
        // folder is tried.
        auto texts = std::make_unique<QTranslator>(&app);
        if (texts->load(hungarian, u"qtbase"_s, u"_"_s, folder) && app.installTranslator(texts.get())) {
            texts.release(); // the application owns it now
            return true;
        }
    }
    return false;
}

} // namespace w58::common
