#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class SaveQueue;
class Store;

// Keeps every save but its holder's from writing the data file while a restore or a merge
// has files in flight under a journal that names the data file as it was: a save landing then
// would leave the next start a data file that is neither the old one nor the operation's own.
// Saves asked for meanwhile are not lost: they start once the hold has gone. Made by the
// store (Store::holdSaves); released at the latest when it goes, on any thread.
class SaveHold
{
public:
    using Completion = std::function<void(const std::optional<QString> &error)>;

    ~SaveHold();
    SaveHold(const SaveHold &) = delete;
    SaveHold &operator=(const SaveHold &) = delete;

    // The holder's own save, written here and now as Store::saveData writes.
    [[nodiscard]] std::optional<QString> save();
    // The holder's own save in the background, as Store::saveInBackground makes it.
    void saveInBackground(Completion completion);
    // Once the holder's journal is gone; the saves held back then start. Main thread.
    void release();

private:
    friend class Store;
    SaveHold(Store &store, SaveQueue &queue);

    Store &m_store;
    QPointer<SaveQueue> m_queue;
    bool m_released = false;
};
