#pragma once

#include <QString>

// Whether a grouping record may be saved under a typed name.
namespace GroupNameCheck {

enum class Result { Accepted, Empty, Duplicate };

// `typed` is the name as typed; `originalName` the record's name when the editor was filled
// (null for a new record); `takenByAnother` whether another record of the kind has exactly
// the typed name. A record may keep its own name, compared without surrounding white space.
[[nodiscard]] Result check(const QString &typed, const QString &originalName, bool takenByAnother);

} // namespace GroupNameCheck
