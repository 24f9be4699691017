#pragma once

#include "model/Record.h"
#include "model/RecordMapper.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>

namespace RecordMapper::detail {

// Builds a record of `recordClass` from JSON text; see RecordMapper::fromJson.
std::shared_ptr<Record> readRecord(const QByteArray &json, const RecordClass &recordClass,
                                   QString *error, QStringList *log, ReadIssues *issues);
std::shared_ptr<Record> readRecord(std::FILE *file, const RecordClass &recordClass, QString *error,
                                   QStringList *log, ReadIssues *issues);

} // namespace RecordMapper::detail
