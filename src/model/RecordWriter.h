#pragma once

#include "model/Record.h"

#include <QByteArray>

namespace RecordMapper::detail {

// The compact JSON of a record and everything below it, fields in table order.
QByteArray writeRecord(const Record &record);

} // namespace RecordMapper::detail
