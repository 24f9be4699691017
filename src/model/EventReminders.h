#pragma once

#include <QList>

#include <memory>

class Store;
class ItemEvent;

// Keeps the notifier's reminders in step with the events in the store: an event that leaves
// the store takes its reminder along.
namespace EventReminders {

// Drops the reminders of `events`.
void removeFor(const QList<std::shared_ptr<ItemEvent>> &events);
// Drops every scheduled reminder that names none of the store's events. Each reminder is looked
// up by the store's index, so the walk is over the reminders alone, however many events there
// are. Main thread only.
void removeOrphans(const Store &store);

} // namespace EventReminders
