/*
 * Keeps a tag's pictures ordered by their document names, finding the place for each new one by a
 * sorted search.
 */
#include "media/AAPLTag.h"

#include "media/AAPLImageFile.h"

AAPLTag::AAPLTag(const QString &name) : m_name(name) {}

QString AAPLTag::description() const
{
    return QStringLiteral("{Tag: %1}").arg(m_name);
}

void AAPLTag::insertImageFile(const std::shared_ptr<AAPLImageFile> &imageFile)
{
    // The place follows the name at this moment; a later rename does not move the picture by
    // itself.
    const qsizetype index =
        sortedInsertionIndex(m_imageFiles, imageFile->filenameWithoutExtension(),
                             [](const std::shared_ptr<AAPLImageFile> &file) {
                                 return file->filenameWithoutExtension();
                             });
    m_imageFiles.insert(index, imageFile);
}

bool AAPLTag::removeImageFile(const std::shared_ptr<AAPLImageFile> &imageFile)
{
    return m_imageFiles.removeOne(imageFile);
}
