#pragma once

#include "model/StoreRoot.h"

#include <QMutex>
#include <QString>

#include <memory>

// Writes one root record to a JSON file in the data file's form.
class ModelExport
{
public:
    std::shared_ptr<StoreRoot> archive() const;
    void setArchive(std::shared_ptr<StoreRoot> archive);

    // Stamps the record with this version of the program and writes it atomically as
    // compact UTF-8 JSON. A failed write is only logged.
    void flushToDisk(const QString &path);
    // Where the last backup was written, or a null string when none was remembered.
    QString getSuggestedPath() const;

private:
    mutable QMutex m_mutex;
    std::shared_ptr<StoreRoot> m_archive;
};
