#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// Saves the store behind the "Saving ..." overlay. The records are serialised at once on
// the calling (main) thread; only the file write runs in the background, so no worker ever
// reads records that the main thread may be changing.
namespace DataSaver {

using Completion = std::function<void(const std::optional<QString> &error)>;

// The completion runs on the main thread with the store's error text, or nothing.
void saveBehindOverlay(QWidget *window, Completion completion = {},
                       const QString &text = QString());

} // namespace DataSaver
