#pragma once

#include "media/ImageFile.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

// One look at the pictures lying directly in a folder, compared with the files a collection
// already knows. Reads the file system only; runs on a scan thread.
namespace ImageFolderScan {

struct Found
{
    QUrl url;
    ImageFile::Attributes attributes;
};

struct Result
{
    // Known files no longer there.
    QList<QUrl> removed;
    // Pictures not known yet, in the folder's listing order, with their attributes read.
    QList<Found> added;
};

// Regular files, hidden ones included, whose extension names an image type; subfolders and
// their content are left out. `known` is a copy made on the main thread.
Result scan(const QString &folder, const QList<QUrl> &known);

} // namespace ImageFolderScan
