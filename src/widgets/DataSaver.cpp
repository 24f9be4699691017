#include "widgets/DataSaver.h"

#include "model/SaveHold.h"
#include "model/Store.h"
#include "platform/gui/ProgressOverlay.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPointer>

#include <utility>

namespace DataSaver {

namespace {

// The pixels the windows paint into: a save's child never reads them, and every repaint while
// it writes would otherwise copy the pages it shares with the child.
ForkedSave::Regions windowPaintBuffers()
{
    ForkedSave::Regions regions;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QBackingStore *store = window->isVisible() ? window->backingStore() : nullptr;
        QPaintDevice *device = store ? store->paintDevice() : nullptr;
        if (!device || device->devType() != QInternal::Image)
            continue;
        const auto *image = static_cast<const QImage *>(device);
        if (!image->isNull())
            regions.push_back({image->constBits(), std::size_t(image->sizeInBytes())});
    }
    return regions;
}

} // namespace

void saveBehindOverlay(QWidget *window, Completion completion, const QString &text,
                       SaveHold *through)
{
    const QString shown =
        text.isEmpty() ? QCoreApplication::translate("DataSaver", "Saving ...") : text;
    // Made now, before the save's fork, and shown once the save outlasts the delay: made while
    // the save's child lives, each page it wrote would be copied first. Nothing is typed into
    // the window meanwhile.
    const QPointer<ProgressOverlay> overlay =
        window ? ProgressOverlay::coverWithProgress(window, shown, OverlayDelayMs, nullptr)
               : nullptr;
    save(
        [overlay, completion = std::move(completion)](const std::optional<QString> &error) {
            if (overlay)
                overlay->end();
            if (completion)
                completion(error);
        },
        through);
}

void save(Completion completion, SaveHold *through)
{
    Store::shared().setLeftOutOfSaves(windowPaintBuffers);
    if (through)
        through->saveInBackground(std::move(completion));
    else
        Store::shared().saveInBackground(std::move(completion));
}

} // namespace DataSaver
