#include "model/DataFileIdentity.h"

#include <sys/stat.h>

DataFileIdentity DataFileIdentity::of(const QByteArray &path)
{
    struct stat info;
    // A folder or a device there is no data file a save could replace: writing fails on its
    // own and says why.
    if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    DataFileIdentity identity;
    identity.present = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = info.st_size;
    identity.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return identity;
}
