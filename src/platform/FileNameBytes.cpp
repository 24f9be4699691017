/*
 * Turns file name bytes into QStrings and back without loss, and builds folder listing, creation
 * and removal on that pair. Functions that take a QString path encode it before calling the
 * system. The recursive walk and the removal by path then stay in bytes, and the walk decodes only
 * what it hands to its callbacks. emptyFolderAt() takes a descriptor instead of a path and
 * converts nothing. No state is kept between calls, and failures come back as return values.
 */
#include "platform/FileNameBytes.h"

#include <QList>

#include <cerrno>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileNameBytes {

namespace {

constexpr char16_t EscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at `p`, or 0: overlong forms, encoded surrogates and
// code points above U+10FFFF are no valid sequence.
int sequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    // The range allowed for the second byte. Four lead bytes narrow it: 0xE0 and 0xF0 to shut out
    // overlong forms, 0xED surrogates, 0xF4 code points that are too high. For example, ED A0 80
    // would be U+D800, but 0xA0 is above 0x9F, so the result is 0.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the name gives 0 and nothing
    // past the end is read.
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

struct FolderCloser
{
    void operator()(DIR *folder) const { ::closedir(folder); }
};

bool walkInto(const QByteArray &folder, const QString &relative, const Visit &visit,
              const Unlisted &unlisted)
{
    // The folder stays open while its subfolders are walked, so a walk holds one open listing for
    // each level of depth.
    const std::unique_ptr<DIR, FolderCloser> listing(::opendir(folder.constData()));
    if (!listing) {
        // An empty `relative` marks the folder the walk began with; its failure is told by the
        // return value alone.
        if (!relative.isEmpty())
            unlisted(relative, errno);
        return false;
    }
    while (const dirent *entry = ::readdir(listing.get())) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat status
        {
        };
        if (::lstat(path.constData(), &status) != 0)
            continue; // gone since it was listed
        const QString inFolder =
            relative.isEmpty() ? decode(name) : relative + QLatin1Char('/') + decode(name);
        // `visit` is called before the mode is tested, so files and links reach it too, and its
        // answer counts only for folders. The inner result can be dropped, because a subfolder
        // that fails to open has already gone to `unlisted`.
        if (visit(decode(path), inFolder, unsigned(status.st_mode)) && S_ISDIR(status.st_mode))
            walkInto(path, inFolder, visit, unlisted);
    }
    return true;
}

bool removeTreeAt(const QByteArray &path)
{
    struct stat status
    {
    };
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(status.st_mode))
        return ::unlink(path.constData()) == 0 || errno == ENOENT;
    if (const std::unique_ptr<DIR, FolderCloser> listing(::opendir(path.constData())); listing) {
        while (const dirent *entry = ::readdir(listing.get())) {
            const QByteArray name(entry->d_name);
            // The result for an entry is not needed here: whatever stays behind makes the rmdir()
            // below fail, and that failure is what the caller gets.
            if (name != "." && name != "..")
                removeTreeAt(path + '/' + name);
        }
    }
    return ::rmdir(path.constData()) == 0 || errno == ENOENT;
}

bool isEscape(QChar c)
{
    return c.unicode() >= EscapeBase + 0x80 && c.unicode() <= EscapeBase + 0xFF;
}

} // namespace

QString decode(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    // Start of the valid bytes not yet added to `name`. They are converted in one piece when an
    // invalid byte or the end is reached.
    const auto *run = p;
    const auto flush = [&name, &run](const unsigned char *until) {
        name += QString::fromUtf8(reinterpret_cast<const char *>(run), until - run);
    };
    while (p < end) {
        const int length = sequenceLength(p, end);
        if (length > 0) {
            p += length;
            continue;
        }
        flush(p);
        // Only one byte is consumed, so the next one gets its own chance to start a sequence. In
        // 61 E9 62, E9 asks for three bytes where two are left: "a" is flushed, E9 becomes U+DCE9,
        // and "b" follows as ordinary text. ASCII bytes are valid by themselves and never get
        // here.
        name += QChar(char16_t(EscapeBase + *p));
        run = ++p;
    }
    flush(p);
    return name;
}

QByteArray encode(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A pair's low half may fall in the escape range too.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            // U+1F480 is the pair D83D DC80; without this step its second half would be written as
            // the single byte 0x80.
            ++i;
            continue;
        }
        if (!isEscape(c))
            continue;
        // The text before the escape is converted without it, since toUtf8() would put a
        // replacement in place of a lone surrogate.
        bytes += QStringView(name).mid(run, i - run).toUtf8();
        bytes += char(c.unicode() - EscapeBase);
        run = i + 1;
    }
    bytes += QStringView(name).mid(run).toUtf8();
    return bytes;
}

bool isUtf8(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            ++i;
        else if (isEscape(name.at(i)))
            return false;
    }
    return true;
}

QString readable(const QString &name)
{
    return QString::fromUtf8(encode(name));
}

std::optional<unsigned> modeOf(const QString &path)
{
    struct stat status
    {
    };
    if (::lstat(encode(path).constData(), &status) != 0)
        return std::nullopt;
    return unsigned(status.st_mode);
}

bool existsOrLinks(const QString &path)
{
    // A link whose target is missing counts as existing, because the link itself is examined.
    return modeOf(path).has_value();
}

bool isFolder(const QString &path)
{
    const std::optional<unsigned> mode = modeOf(path);
    return mode && S_ISDIR(*mode);
}

bool makePath(const QString &path)
{
    if (path.isEmpty() || isFolder(path))
        return true;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Parents come first: for "/a/b/c" the calls go down to "/a", then create "/a", "/a/b" and
    // "/a/b/c" on the way back. A slash at position 0 is the root and ends the descent.
    if (slash > 0 && !makePath(path.left(slash)))
        return false;
    // Another process may create the folder after the test above; EEXIST is therefore accepted if
    // a folder is there now.
    return ::mkdir(encode(path).constData(), 0777) == 0 || (errno == EEXIST && isFolder(path));
}

bool removeTree(const QString &path)
{
    return removeTreeAt(encode(path));
}

bool emptyFolderAt(int fd)
{
    // closedir() also closes the descriptor it was given, while `fd` is needed below and belongs
    // to the caller. The duplicate shares its read position with `fd`, so the listing starts where
    // `fd` stands.
    const int listingFd = ::dup(fd);
    if (listingFd < 0)
        return false;
    DIR *listing = ::fdopendir(listingFd);
    if (!listing) {
        ::close(listingFd);
        return false;
    }
    // Read whole first: removing while listing may skip entries.
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(listing);
    bool whole = true;
    for (const QByteArray &name : std::as_const(names)) {
        struct stat status
        {
        };
        if (::fstatat(fd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(status.st_mode)) {
            // If the folder is swapped for a link after the check above, O_NOFOLLOW makes this
            // open fail instead of entering the link's target.
            const int inner =
                ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            const bool emptied = inner >= 0 && emptyFolderAt(inner);
            if (inner >= 0)
                ::close(inner);
            // `whole` stands last so that an earlier failure does not stop this removal from being
            // tried.
            whole = emptied && ::unlinkat(fd, name.constData(), AT_REMOVEDIR) == 0 && whole;
        } else {
            whole = ::unlinkat(fd, name.constData(), 0) == 0 && whole;
        }
    }
    return whole;
}

bool walk(const QString &folder, const Visit &visit, const Unlisted &unlisted)
{
    return walkInto(encode(folder), QString(), visit, unlisted);
}

} // namespace FileNameBytes
