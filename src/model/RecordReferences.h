#pragma once

#include <QString>

class Record;

namespace RecordReferences {

// Whether a record below `root`, other than `self`, holds `ID` in one of its identifier fields
// or identifier lists. Walks every stored record: for a give-up, never per keystroke.
bool isReferenced(const Record &root, const QString &ID, const Record *self);

} // namespace RecordReferences
