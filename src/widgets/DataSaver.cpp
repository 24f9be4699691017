#include "widgets/DataSaver.h"

#include "model/KSData.h"
#include "platform/gui/ProgressOverlay.h"

#include <QCoreApplication>

#include <utility>

namespace DataSaver {

void saveBehindOverlay(QWidget *window, Completion completion, const QString &text)
{
    const PendingSave save = KSData::shared().prepareSave();
    const QString shown = text.isEmpty() ? QCoreApplication::translate("DataSaver", "Saving ...")
                                         : text;
    ProgressOverlay::run(
        window, shown,
        [save] {
            QString logLine;
            std::optional<QString> error = KSData::shared().commitSave(save, &logLine);
            return std::make_pair(error, logLine);
        },
        [completion = std::move(completion)](const std::pair<std::optional<QString>, QString> &result) {
            KSData::shared().lastSaveLog.append(result.second);
            if (completion)
                completion(result.first);
        });
}

} // namespace DataSaver
