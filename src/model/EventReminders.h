#pragma once

#include <QList>

#include <memory>

class KSP_Event;

// Keeps the notifier's reminders in step with the events in the store: an event that leaves
// the store takes its reminder along.
namespace EventReminders {

// Drops the reminders of `events`.
void removeFor(const QList<std::shared_ptr<KSP_Event>> &events);
// Drops every scheduled reminder that names none of `events`.
void removeOrphans(const QList<std::shared_ptr<KSP_Event>> &events);

} // namespace EventReminders
