#include "widgets/DataSaver.h"

#include "model/KSData.h"
#include "platform/gui/ProgressOverlay.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

namespace DataSaver {

namespace {

// The overlay of one request: shown when the delay passes before the save ends.
struct OverlayState
{
    bool done = false;
    QPointer<ProgressOverlay> overlay;
};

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

void saveBehindOverlay(QWidget *window, Completion completion, const QString &text)
{
    const QString shown =
        text.isEmpty() ? QCoreApplication::translate("DataSaver", "Saving ...") : text;
    auto state = std::make_shared<OverlayState>();
    save([state, completion = std::move(completion)](const std::optional<QString> &error) {
        state->done = true;
        if (state->overlay)
            state->overlay->end();
        if (completion)
            completion(error);
    });
    if (state->done || !window)
        return;
    QTimer::singleShot(OverlayDelayMs, window, [state, window, shown] {
        if (!state->done)
            state->overlay = ProgressOverlay::cover(window, shown);
    });
}

void save(Completion completion)
{
    KSData::shared().setLeftOutOfSaves(windowPaintBuffers);
    KSData::shared().saveInBackground(std::move(completion));
}

} // namespace DataSaver
