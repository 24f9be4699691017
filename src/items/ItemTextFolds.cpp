#include "items/ItemTextFolds.h"

#include "model/WalkInParts.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <array>
#include <vector>

namespace {

struct ItemTexts
{
    const void *record = nullptr;
    QString name;
    QString desc;
    QString make;
};

// One cache filled from one text of every item.
struct FoldJob
{
    ItemTextCache *cache;
    QString ItemTexts::*text;
    // About how long the text is, to size the buffer once.
    qsizetype units;
};

} // namespace

ItemTextFolds::Pending
ItemTextFolds::foldInBackground(const QList<std::shared_ptr<DV_InventoryItem>> &items)
{
    // Copied in parts side by side: each copy waits on memory for its record.
    std::vector<ItemTexts> texts(std::size_t(items.size()));
    walkParts(partsOf(items.size(), 8192), [&](std::size_t, const PartRange &part) {
        for (qsizetype i = part.begin; i < part.end; ++i) {
            if (const DV_InventoryItem *item = items.at(i).get())
                texts[std::size_t(i)] = {item, item->Name, item->desc, item->make};
        }
    });
    return QtConcurrent::run([texts = std::move(texts)] {
        auto folds = std::make_shared<ItemTextFolds>();
        // The four caches are independent: folded side by side, they are ready in the time
        // of the longest.
        std::array<FoldJob, 4> jobs{{
            {&folds->sortNames, &ItemTexts::name, 24},
            {&folds->searchNames, &ItemTexts::name, 24},
            {&folds->searchDescs, &ItemTexts::desc, 96},
            {&folds->sortMakes, &ItemTexts::make, 12},
        }};
        QtConcurrent::blockingMap(jobs, [&texts](const FoldJob &job) {
            job.cache->reserve(qsizetype(texts.size()), job.units);
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const ItemTexts &t = texts[i];
                if (t.record)
                    job.cache->lookup(qsizetype(i), t.record, t.*job.text);
            }
        });
        return folds;
    });
}
