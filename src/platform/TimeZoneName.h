#pragma once

#include <QString>
#include <QTimeZone>

// Zone names read from files (a repeating event's zone) reach the zone database only through
// here. The database opens a file named by the text, so a name that climbs out of the zone
// folder, names a path or a FIFO, or is no name at all is turned away before it gets there.
namespace TimeZoneName {

// Whether `name` has the form of a zone database name: at most MaxLength characters, parts
// separated by "/", each non-empty and made of ASCII letters, digits, "_", "-" and "+", none
// "." or ".." (which the characters already leave out), and no leading "/".
bool hasNameForm(QStringView name);
constexpr qsizetype MaxLength = 64;

// The zone `name` names when it has that form, the zone folder holds it as a plain file and
// the database reads it; an invalid zone otherwise, with nothing opened for a name of another
// form or one naming anything but a plain file.
QTimeZone zone(QStringView name);

// The name of the zone the process runs in when it passes zone(); empty otherwise.
QString local();

} // namespace TimeZoneName
