#pragma once

#include <QString>

#include <ioapi.h>

class QIODevice;

// File functions that let minizip read and write an open QIODevice, so that an archive is
// written through QSaveFile (replacing the old file only when complete) and both sides
// handle any file name Qt does. The device stays open: its owner closes or commits it.
namespace ZipDeviceIO {

// The device minizip works on and, once a write or a seek of it has failed, the words for why:
// minizip only learns that a call failed, and a later seek clears the device's own error.
struct Channel
{
    QIODevice *device = nullptr;
    QString failure;
};

zlib_filefunc64_def functionsFor(Channel &channel);

} // namespace ZipDeviceIO
