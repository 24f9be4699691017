#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;
class WorkProgress;

// Deleted records' document files removed once a save without those records is on disk: the
// store is saved in the background, then a worker removes the files, counting them in
// `progress`, and keeps every file that a document record of the store names by then. When the
// save fails, the files wait in the store for the next save that succeeds. The worker reads
// the store's document records: the caller keeps the window from changing them until the
// completion (a covering overlay).
namespace SaveThenRemoveFiles {

// The save's error text, or the files that could not be removed.
using Completion =
    std::function<void(const std::optional<QString> &saveError, const QStringList &notRemoved)>;

// Main thread; the completion runs on it, unless `context` went first (the files are then
// handed to the store's next save). `heldUntilSaved`, the records a delete took out, is let go
// of on a worker once the save has ended, before the completion: freed while the save's child
// process lives, every page the freeing wrote to would be copied first.
void start(QObject *context, QStringList files, std::shared_ptr<WorkProgress> progress,
           Completion completion, std::shared_ptr<const void> heldUntilSaved = {});
// The pool the removal takes (the shared one when null); a test holds its own to see the run
// in the middle.
void setWorkerPool(QThreadPool *pool);

} // namespace SaveThenRemoveFiles
