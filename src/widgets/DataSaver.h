#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class SaveHold;

// Saves the store in the background (Store::saveInBackground): a snapshot of the records is
// taken on the main thread, and serialising and writing run on a worker. The "Saving ..."
// overlay covers the window only when the save takes longer than a moment.
namespace DataSaver {

using Completion = std::function<void(const std::optional<QString> &error)>;

// How long a save runs before the overlay shows.
constexpr int OverlayDelayMs = 400;

// The completion runs on the main thread with the store's error text, or nothing, once a
// save holding every change made before the call has ended. With `through`, the save is that
// hold's holder's own.
void saveBehindOverlay(QWidget *window, Completion completion = {},
                       const QString &text = QString(), SaveHold *through = nullptr);
// The same save for a caller that covers the window itself.
void save(Completion completion, SaveHold *through = nullptr);

} // namespace DataSaver
