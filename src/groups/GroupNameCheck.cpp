/*
 * Refuses a blank name first, then a taken one, unless the trimmed text still equals the trimmed
 * original name.
 */
#include "groups/GroupNameCheck.h"

namespace GroupNameCheck {

Result check(const QString &typed, const QString &originalName, bool takenByAnother)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return Result::Empty;
    if (takenByAnother && (originalName.isNull() || trimmed != originalName.trimmed()))
        return Result::Duplicate;
    return Result::Accepted;
}

} // namespace GroupNameCheck
