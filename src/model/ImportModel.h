#pragma once

#include "model/RecordMapper.h"
#include "model/StoreRoot.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// Reads the JSON form of the data set back into a root record. A repeating event kept in a
// zone is read at its series' instant, wherever the program runs (EventSeries).
class ImportModel
{
public:
    // Reads the data file at `path`, writing the store's open log; repairs what older files
    // lack (the version and the fifteen lists every reader expects). Null on failure, with
    // `error` holding the reason; `error` is empty on success.
    std::shared_ptr<StoreRoot> open(const QString &path, QString &error);
    // The same without the store, so that it may run on a worker: the open log's lines go to
    // `log`, and `progress` hears how much of the file has been read.
    std::shared_ptr<StoreRoot> read(const QString &path, QString &error, QStringList &log,
                                    const RecordMapper::ReadProgress &progress = {});
    // Reads JSON bytes, such as a backup's data entry, as they are.
    std::shared_ptr<StoreRoot> openFromData(const QByteArray &data, QString &error);
    // What the last read did not take over as it stands: any of it makes the bytes read differ
    // from what the next save writes.
    const RecordMapper::ReadIssues &readIssues() const { return m_issues; }

private:
    RecordMapper::ReadIssues m_issues;
};
