#include "platform/LeftoverRemoval.h"

#include "platform/FileNameBytes.h"

#include <QDebug>
#include <QDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

LeftoverRemoval::LeftoverRemoval(const QString &documentsFolder, QList<QByteArray> folders)
    : m_documentsPath(documentsFolder), m_folders(std::move(folders))
{
    if (!m_folders.isEmpty())
        m_documents = ::open(FileNameBytes::encode(documentsFolder).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

LeftoverRemoval::~LeftoverRemoval()
{
    if (m_thread.joinable())
        m_thread.join();
    if (m_documents >= 0)
        ::close(m_documents);
}

void LeftoverRemoval::start()
{
    if (m_folders.isEmpty() || m_thread.joinable())
        return;
    m_thread = std::thread([this] {
        for (const QString &line : removeAll())
            qInfo().noquote() << line;
    });
}

QStringList LeftoverRemoval::runNow()
{
    return m_thread.joinable() ? QStringList() : removeAll();
}

QStringList LeftoverRemoval::removeAll()
{
    QStringList log;
    for (const QByteArray &name : std::as_const(m_folders)) {
        const QString path = FileNameBytes::readable(
            QDir(m_documentsPath).filePath(FileNameBytes::decode(name)));
        if (m_documents < 0) {
            log << QStringLiteral("could not open the documents folder to remove %1").arg(path);
            continue;
        }
        const int folder = ::openat(m_documents, name.constData(),
                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        bool removed = false;
        if (folder >= 0) {
            removed = FileNameBytes::emptyFolderAt(folder) &&
                      ::unlinkat(m_documents, name.constData(), AT_REMOVEDIR) == 0;
            ::close(folder);
        } else if (errno == ENOTDIR || errno == ELOOP) {
            // The name, taken by a file or a link: only the program makes such a name.
            removed = ::unlinkat(m_documents, name.constData(), 0) == 0;
        } else if (errno == ENOENT) {
            continue;
        }
        if (removed)
            log << QStringLiteral("removed %1 with what the start set aside in it").arg(path);
        else
            log << QStringLiteral("could not remove all of %1 (%2); the next start tries again")
                       .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return log;
}
