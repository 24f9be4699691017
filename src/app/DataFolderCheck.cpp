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
    if (m_lock.isStillHeld())
        return std::nullopt;
    const QString path = DataFolder::documentsPath();
    const QString shown = QDir::toNativeSeparators(path);
    const QString kept = tr("Your changes are kept while Stowbook runs.");
    // Words that already say nothing was saved, and what to do.
    const auto refusal = [this, &kept] {
        return (m_lock.isBlockedByEntry() ? m_lock.errorText()
                                          : tr("%1 Nothing was saved.").arg(m_lock.errorText())) +
               QLatin1Char(' ') + kept;
    };
    // A folder that could not be locked at the start is locked now, or not written; whether
    // its data file is still the one read is asked next.
    if (m_lock.wasNeverHeld()) {
        if (m_lock.takeLate())
            return std::nullopt;
        return refusal();
    }
    const bool missing = !QFileInfo(path).isDir();
    // Another household's folder, or a link to one, is never locked nor written by this copy.
    if (!missing && !m_lock.folderIsTheOneFound()) {
        const std::optional<qint64> owner = m_lock.foundOwner();
        const QString found =
            owner ? tr("Nothing was saved: the data folder %1 is not the one Stowbook read its "
                       "data from, and its lock file belongs to process %2. It was replaced, "
                       "moved or made a link to another folder while Stowbook ran, and it was "
                       "left as it is.")
                        .arg(shown)
                        .arg(*owner)
                  : tr("Nothing was saved: the data folder %1 is not the one Stowbook read its "
                       "data from. It was replaced, moved or made a link to another folder while "
                       "Stowbook ran, and it was left as it is.")
                        .arg(shown);
        return found + QLatin1Char(' ') + kept +
               tr(" Put the folder Stowbook read back in its place, then save again.");
    }
    if (missing && !DataFolder::makeDocumentsFolder())
        return tr("The data folder %1 is missing and could not be made anew, so nothing was "
                  "saved.")
            .arg(shown);
    const QString remade =
        tr("The data folder %1 was missing and was made anew; the documents are not in it.")
            .arg(shown);
    if (!m_lock.retake()) {
        const QString refused = m_lock.isBlockedByEntry()
                                    ? m_lock.errorText()
                                    : tr("%1 Nothing was saved.").arg(m_lock.errorText());
        return missing ? remade + QLatin1Char(' ') + refused : refused;
    }
    if (missing && m_tell)
        m_tell(remade);
    return std::nullopt;
}
