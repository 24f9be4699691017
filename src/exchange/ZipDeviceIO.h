#pragma once

#include <ioapi.h>

class QIODevice;

// File functions that let minizip read and write an open QIODevice, so that an archive is
// written through QSaveFile (replacing the old file only when complete) and both sides
// handle any file name Qt does. The device stays open: its owner closes or commits it.
namespace ZipDeviceIO {

zlib_filefunc64_def functionsFor(QIODevice &device);

} // namespace ZipDeviceIO
