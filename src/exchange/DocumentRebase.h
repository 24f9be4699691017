#pragma once

#include "model/StoreRoot.h"

#include <QSet>
#include <QString>

// Document records keep absolute paths, which point into the documents folder of the
// machine that made the backup; after a restore or a merge they must point into ours.
namespace DocumentRebase {

// `path` moved into `folder`: under the longest trailing part of it that `held` names (the
// archive's files and the folders above them), or else under its file name; unchanged when
// it is empty or ends in no plain file name.
QString rebased(const QString &path, const QString &folder, const QSet<QString> &held = {});

// Every relative path in `fileNames` with each folder above it.
QSet<QString> heldPaths(const QStringList &fileNames);

// Rebases the path and the thumbnail of every item, location and library document, each on
// its own.
void rebaseDocuments(StoreRoot &model, const QString &folder, const QSet<QString> &held = {});

} // namespace DocumentRebase
