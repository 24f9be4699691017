#include "widgets/DataSaver.h"

#include "model/KSData.h"
#include "platform/gui/ProgressOverlay.h"

#include <QCoreApplication>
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

} // namespace

void saveBehindOverlay(QWidget *window, Completion completion, const QString &text)
{
    const QString shown =
        text.isEmpty() ? QCoreApplication::translate("DataSaver", "Saving ...") : text;
    auto state = std::make_shared<OverlayState>();
    KSData::shared().saveInBackground(
        [state, completion = std::move(completion)](const std::optional<QString> &error) {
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

} // namespace DataSaver
