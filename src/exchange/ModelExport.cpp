#include "exchange/ModelExport.h"

#include "StowbookVersion.h"
#include "model/RecordMapper.h"
#include "platform/UserDefaults.h"

#include <QDebug>
#include <QMutexLocker>
#include <QSaveFile>

std::shared_ptr<KSP_Model> ModelExport::archive() const
{
    QMutexLocker lock(&m_mutex);
    return m_archive;
}

void ModelExport::setArchive(std::shared_ptr<KSP_Model> archive)
{
    QMutexLocker lock(&m_mutex);
    m_archive = std::move(archive);
}

void ModelExport::flushToDisk(const QString &path)
{
    const std::shared_ptr<KSP_Model> model = archive();
    if (!model)
        return;
    model->version = QStringLiteral(STOWBOOK_VERSION);
    const QByteArray json = RecordMapper::toJson(*model);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
        qWarning().noquote() << "ModelExport: could not write" << path << file.errorString();
}

QString ModelExport::getSuggestedPath() const
{
    const QString path = UserDefaults::standard().stringForKey(QStringLiteral("exportPath"));
    return path.isEmpty() ? QString() : path;
}
