/*
 * Backs images with anonymous memory mappings instead of heap blocks. Making one maps and
 * populates its pages, keeps them out of forked children and ties their release to the image;
 * copying fills such an image row by row when pixels take whole bytes.
 */
#include "platform/gui/UnsharedImage.h"

#include <cstring>

#include <sys/mman.h>

namespace UnsharedImage {

namespace {

// Carries both values munmap needs, since an image's cleanup function receives a single pointer.
struct Mapping
{
    void *start = nullptr;
    std::size_t length = 0;
};

void unmap(void *info)
{
    const auto *mapping = static_cast<Mapping *>(info);
    ::munmap(mapping->start, mapping->length);
    delete mapping;
}

} // namespace

QImage make(QSize size, QImage::Format format)
{
    if (size.isEmpty() || format == QImage::Format_Invalid)
        return {};
    // Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which gives 16
    // bytes, not 15.
    const qsizetype bytesPerLine =
        ((qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32) * 4;
    const std::size_t length = std::size_t(bytesPerLine) * std::size_t(size.height());
    // Populated at once: one system call instead of a fault for each page.
    void *start = ::mmap(nullptr, length, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (start == MAP_FAILED)
        return {};
    (void)::madvise(start, length, MADV_DONTFORK); // without it the image is only slower
    return QImage(static_cast<uchar *>(start), size.width(), size.height(), bytesPerLine, format,
                  unmap, new Mapping{start, length});
}

QImage copy(const QImage &source, const QRect &area)
{
    if (area.isEmpty() || !source.rect().contains(area))
        return {};
    // Such pixels can start in the middle of a byte, which the byte offsets below cannot express.
    if (source.depth() % 8 != 0)
        return source.copy(area);
    QImage image = make(area.size(), source.format());
    if (image.isNull())
        return {};
    const qsizetype pixelBytes = source.depth() / 8;
    const std::size_t rowBytes = std::size_t(area.width()) * std::size_t(pixelBytes);
    for (int row = 0; row < area.height(); ++row)
        std::memcpy(image.scanLine(row),
                    source.constScanLine(area.top() + row) + area.left() * pixelBytes, rowBytes);
    image.setColorTable(source.colorTable());
    image.setDevicePixelRatio(source.devicePixelRatio());
    return image;
}

} // namespace UnsharedImage
