#include "items/ItemTextFolds.h"

#include <QtConcurrent/QtConcurrentRun>

#include <vector>

namespace {

struct ItemTexts
{
    const void *record;
    QString name;
    QString desc;
    QString make;
};

} // namespace

ItemTextFolds::Pending
ItemTextFolds::foldInBackground(const QList<std::shared_ptr<DV_InventoryItem>> &items)
{
    std::vector<ItemTexts> texts;
    texts.reserve(std::size_t(items.size()));
    for (const auto &item : items) {
        if (item)
            texts.push_back({item.get(), item->Name, item->desc, item->make});
        else
            texts.push_back({nullptr, QString(), QString(), QString()});
    }
    return QtConcurrent::run([texts = std::move(texts)] {
        auto folds = std::make_shared<ItemTextFolds>();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const ItemTexts &t = texts[i];
            if (!t.record)
                continue;
            const auto position = qsizetype(i);
            folds->sortNames.lookup(position, t.record, t.name);
            folds->searchNames.lookup(position, t.record, t.name);
            folds->searchDescs.lookup(position, t.record, t.desc);
            folds->sortMakes.lookup(position, t.record, t.make);
        }
        return folds;
    });
}
