#pragma once

#include "model/Record.h"
#include "model/RecordMapper.h"

#include <QByteArray>

namespace RecordMapper::detail {

// The compact JSON of a record and everything below it, fields in table order.
QByteArray writeRecord(const Record &record);
// The same passed to `sink` a buffer at a time; the number of bytes written, or -1 when the
// sink refused some.
qint64 writeRecord(const Record &record, const ByteSink &sink);

} // namespace RecordMapper::detail
