#pragma once

#include <QImage>
#include <QSize>

// An image whose pixels live in memory of their own that a forked process never shares.
//
// While a background save's child lives (see ForkedSave), the first write to any page the
// parent shares with it makes the kernel copy that page, which can cost a tenth of a
// millisecond: a window-sized image written into recycled heap then takes a hundred
// milliseconds. Pixels made here are fresh pages, left out of every child, and written at
// the speed of memory.
namespace UnsharedImage {

// A new image of `size` and `format` with undefined contents; null when no memory was given.
QImage make(QSize size, QImage::Format format);

// A copy of `source`'s `area`, in unshared memory; null when `area` is not inside `source`.
QImage copy(const QImage &source, const QRect &area);

} // namespace UnsharedImage
