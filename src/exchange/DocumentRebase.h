#pragma once

#include "model/KSP_Model.h"

#include <QString>

// Document records keep absolute paths, which point into the documents folder of the
// machine that made the backup; after a restore or a merge they must point into ours.
namespace DocumentRebase {

// `path` moved into `folder` under its file name; unchanged when it is empty or ends in no
// plain file name.
QString rebased(const QString &path, const QString &folder);

// Rebases the path and the thumbnail of every item and location document, each on its own.
void rebaseDocuments(KSP_Model &model, const QString &folder);

} // namespace DocumentRebase
