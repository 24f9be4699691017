#pragma once

class ItemEvent;

// What acknowledging an event does, for the events tab and the dashboard alike. A repeating
// event moves on to its next occurrence (00:00) and its reminder follows it; a one-off event
// flips between acknowledged and not. The caller saves.
namespace EventAcknowledgement {

void acknowledge(ItemEvent &event);

} // namespace EventAcknowledgement
