#include "model/CheckedDocumentFile.h"

#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/MadeFiles.h"

#include <QFileInfo>

std::optional<CheckedDocumentFile> CheckedDocumentFile::open(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString root = QFileInfo(DataFolder::documentsPath()).canonicalFilePath();
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || !resolved.startsWith(root + QLatin1Char('/')) ||
        isProgramFile(resolved, root))
        return std::nullopt;
    std::unique_ptr<QFile> file = openRegular(resolved);
    if (!file)
        return std::nullopt;
    return CheckedDocumentFile(std::move(file), resolved, path);
}

bool CheckedDocumentFile::isProgramFile(const QString &resolvedPath, const QString &documentsRoot)
{
    return isProgramFile(resolvedPath, documentsRoot,
                         QFileInfo(Store::dataFilePath()).canonicalFilePath());
}

bool CheckedDocumentFile::isProgramFile(const QString &resolvedPath, const QString &documentsRoot,
                                        const QString &dataFile)
{
    // A data file that is a link: the file it stands for and its saves, whatever their name.
    if (!dataFile.isEmpty() && resolvedPath.startsWith(dataFile))
        return true;
    const QString relative = resolvedPath.mid(documentsRoot.size() + 1);
    const QString first = relative.section(QLatin1Char('/'), 0, 0);
    if (relative.contains(QLatin1Char('/')))
        return DataFolder::isWorkingFolderName(first);
    // The data file, its unfinished saves and the unreadable copies kept beside it, and the
    // lock of the running copy and its list of the files it made.
    return first.startsWith(Store::dataFileName()) || first == DataFolder::lockFileName() ||
           MadeFiles::isListName(first);
}
