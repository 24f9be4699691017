#pragma once

class Record;
class StoreRoot;

// Whether a record an editor was opened on is still the one the data holds: an import, a
// delete from another screen or a bulk delete may have taken it out, or put another record
// with its identifier in its place, while the editor was open.
enum class RecordStanding { Stored, Replaced, Removed };

// Looks for `record` itself in the lists of `root` that hold records of its class; the root
// record stands when it is `root`. Nothing is stored without a root.
RecordStanding standingIn(const StoreRoot *root, const Record &record);
