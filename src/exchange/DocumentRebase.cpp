#include "exchange/DocumentRebase.h"

#include "exchange/ArchiveEntryNames.h"

#include <QDir>

namespace DocumentRebase {

QString rebased(const QString &path, const QString &folder)
{
    if (path.isEmpty())
        return path;
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!ArchiveEntryNames::isPlainFileName(name))
        return path;
    return QDir(folder).filePath(name);
}

void rebaseDocuments(KSP_Model &model, const QString &folder)
{
    for (const auto *list : {&model.documents, &model.locdocs}) {
        for (const auto &document : listOrEmpty(*list)) {
            document->path = rebased(document->path.toString(), folder);
            document->thumbnail = rebased(document->thumbnail.toString(), folder);
        }
    }
}

} // namespace DocumentRebase
