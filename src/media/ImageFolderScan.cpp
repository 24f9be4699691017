/*
 * Lists the folder once and matches its pictures against the known URLs by exact URL, so a renamed
 * file counts as one removed and one added.
 */
#include "media/ImageFolderScan.h"

#include "media/FilePreview.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace ImageFolderScan {

Result scan(const QString &folder, const QList<QUrl> &known)
{
    QSet<QUrl> unseen(known.cbegin(), known.cend());
    // Still recognises a known URL after it has been struck from `unseen`.
    const QSet<QUrl> knownSet = unseen;
    Result result;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        if (!info.isFile() || !FilePreview::isImagePath(info.fileName()))
            continue;
        const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        if (knownSet.contains(url)) {
            unseen.remove(url);
            continue;
        }
        result.added.append(Found{url, ImageFile::readAttributes(url)});
    }
    // Walking the list, not the set, keeps the order of `known`.
    for (const QUrl &url : known) {
        if (unseen.contains(url))
            result.removed.append(url);
    }
    return result;
}

} // namespace ImageFolderScan
