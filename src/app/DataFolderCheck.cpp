#include "app/DataFolderCheck.h"

#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"

#include <QDir>
#include <QFileInfo>

DataFolderCheck::DataFolderCheck(InstanceLock &lock, std::function<void(const QString &)> tell)
    : m_lock(lock), m_tell(std::move(tell))
{
}

std::optional<QString> DataFolderCheck::operator()() const
{
    // A lock never taken (an unlockable folder) makes every save fail on its own.
    if (!m_lock.isHeld() || m_lock.isStillHeld())
        return std::nullopt;
    const QString path = DataFolder::documentsPath();
    const QString shown = QDir::toNativeSeparators(path);
    const bool missing = !QFileInfo(path).isDir();
    if (missing && !DataFolder::makeDocumentsFolder())
        return tr("The data folder %1 is missing and could not be made anew, so nothing was "
                  "saved.")
            .arg(shown);
    const QString remade =
        tr("The data folder %1 was missing and was made anew; the documents are not in it.")
            .arg(shown);
    if (!m_lock.retake()) {
        const QString refused = tr("%1 Nothing was saved.").arg(m_lock.errorText());
        return missing ? remade + QLatin1Char(' ') + refused : refused;
    }
    if (missing && m_tell)
        m_tell(remade);
    return std::nullopt;
}
