/*
 * Keeps a tag's files in name order by placing each one at its sorted position on insertion.
 */
#include "media/ImageTag.h"

#include "media/ImageFile.h"

ImageTag::ImageTag(const QString &name) : m_name(name) {}

QString ImageTag::description() const
{
    return QStringLiteral("{Tag: %1}").arg(m_name);
}

void ImageTag::insertImageFile(const std::shared_ptr<ImageFile> &imageFile)
{
    // The binary search relies on the list being sorted already, and `imageFile` must not be null.
    const qsizetype index = sortedInsertionIndex(
        m_imageFiles, imageFile->filenameWithoutExtension(),
        [](const std::shared_ptr<ImageFile> &file) { return file->filenameWithoutExtension(); });
    m_imageFiles.insert(index, imageFile);
}

bool ImageTag::removeImageFile(const std::shared_ptr<ImageFile> &imageFile)
{
    // Compares pointers, not names.
    return m_imageFiles.removeOne(imageFile);
}
