/*
 * Keeps a shared root record behind a mutex and writes it out as JSON on request. The lock covers
 * the pointer only, not the record's contents.
 */
#include "exchange/ModelExport.h"

#include "StowbookVersion.h"
#include "model/RecordMapper.h"
#include "platform/AtomicFile.h"
#include "platform/UserDefaults.h"

#include <QDebug>
#include <QMutexLocker>

std::shared_ptr<StoreRoot> ModelExport::archive() const
{
    QMutexLocker lock(&m_mutex);
    return m_archive;
}

void ModelExport::setArchive(std::shared_ptr<StoreRoot> archive)
{
    QMutexLocker lock(&m_mutex);
    m_archive = std::move(archive);
}

void ModelExport::flushToDisk(const QString &path)
{
    // This copy of the pointer keeps the record alive while it is written, even if setArchive
    // replaces it meanwhile.
    const std::shared_ptr<StoreRoot> model = archive();
    if (!model)
        return;
    model->version = QStringLiteral(STOWBOOK_VERSION);
    const QByteArray json = RecordMapper::toJson(*model);
    if (const auto error = AtomicFile::write(path, json))
        qWarning().noquote() << "ModelExport: could not write" << path << *error;
}

QString ModelExport::getSuggestedPath() const
{
    const QString path = UserDefaults::standard().stringForKey(QStringLiteral("exportPath"));
    return path.isEmpty() ? QString() : path;
}
