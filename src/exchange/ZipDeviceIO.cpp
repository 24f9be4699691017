/*
 * Implements minizip's file callbacks on a QIODevice. functionsFor passes the Channel's address as
 * the opaque value, openDevice returns it as the stream, and the later callbacks reach the device
 * through it. A failed write or seek leaves its reason in the Channel for the owner to read, so
 * the Channel must outlive the minizip handle.
 */
#include "exchange/ZipDeviceIO.h"

#include "platform/AtomicFile.h"

#include <QFileDevice>
#include <QIODevice>

namespace {

ZipDeviceIO::Channel &channelOf(voidpf stream)
{
    return *static_cast<ZipDeviceIO::Channel *>(stream);
}

QIODevice &deviceOf(voidpf stream)
{
    return *channelOf(stream).device;
}

// Keeps the first failure's words; later calls may clear the device's error.
void noteFailure(voidpf stream)
{
    ZipDeviceIO::Channel &channel = channelOf(stream);
    if (!channel.failure.isEmpty())
        return;
    const auto *file = qobject_cast<const QFileDevice *>(channel.device);
    channel.failure = file ? AtomicFile::reasonOfWrite(*file) : QString();
    if (channel.failure.isEmpty())
        channel.failure = channel.device->errorString();
}

// The name and mode are ignored, because the device is already open.
voidpf ZCALLBACK openDevice(voidpf opaque, const void *, int)
{
    return opaque;
}

uLong ZCALLBACK readDevice(voidpf, voidpf stream, void *buffer, uLong size)
{
    const qint64 n = deviceOf(stream).read(static_cast<char *>(buffer), qint64(size));
    return n < 0 ? 0 : uLong(n);
}

uLong ZCALLBACK writeDevice(voidpf, voidpf stream, const void *buffer, uLong size)
{
    const qint64 n = deviceOf(stream).write(static_cast<const char *>(buffer), qint64(size));
    // A short write counts as a failure too, since minizip compares the returned count with the
    // size it asked for.
    if (n != qint64(size))
        noteFailure(stream);
    return n < 0 ? 0 : uLong(n);
}

ZPOS64_T ZCALLBACK tellDevice(voidpf, voidpf stream)
{
    return ZPOS64_T(deviceOf(stream).pos());
}

long ZCALLBACK seekDevice(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    QIODevice &device = deviceOf(stream);
    // The offset is relative to the origin: offset 0 from the end of a 1000-byte device seeks to
    // 1000.
    qint64 position = qint64(offset);
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_CUR:
        position += device.pos();
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        position += device.size();
        break;
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    default:
        return -1;
    }
    if (device.seek(position))
        return 0;
    noteFailure(stream);
    return -1;
}

int ZCALLBACK closeDevice(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK deviceError(voidpf, voidpf)
{
    return 0;
}

} // namespace

namespace ZipDeviceIO {

zlib_filefunc64_def functionsFor(Channel &channel)
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openDevice;
    functions.zread_file = readDevice;
    functions.zwrite_file = writeDevice;
    functions.ztell64_file = tellDevice;
    functions.zseek64_file = seekDevice;
    functions.zclose_file = closeDevice;
    functions.zerror_file = deviceError;
    functions.opaque = &channel;
    return functions;
}

} // namespace ZipDeviceIO
