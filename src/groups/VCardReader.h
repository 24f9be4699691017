#pragma once

#include "groups/PersonRecord.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Reads the people of a vCard file (versions 2.1, 3.0 and 4.0): folded lines, parameters,
// escapes, QUOTED-PRINTABLE and CHARSET, and photos given inline (BASE64, ENCODING=b or a
// "data:" URL; photos given by a link are left out).
namespace VCardReader {

// None when the bytes are no readable vCard file: binary data, a card that never ends, text
// that is not in its character set, or no card at all.
std::optional<QList<PersonRecord>> readPeople(const QByteArray &bytes);

} // namespace VCardReader
