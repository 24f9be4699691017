#include "items/ItemTextFolds.h"

#include "model/WalkInParts.h"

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

using SharedTexts = std::shared_ptr<const std::vector<ItemTexts>>;

// One cache filled from one text of every item; `units` is about how long the text is, to
// size the buffer once.
ItemTextFolds::Fold foldOne(const SharedTexts &texts, ItemTextCache::Form form,
                            QString ItemTexts::*text, qsizetype units)
{
    return QtConcurrent::run([texts, form, text, units] {
        auto cache = std::make_shared<ItemTextCache>(form);
        cache->reserve(qsizetype(texts->size()), units);
        for (std::size_t i = 0; i < texts->size(); ++i) {
            const ItemTexts &t = (*texts)[i];
            if (t.record)
                cache->lookup(qsizetype(i), t.record, t.*text);
        }
        return cache;
    });
}

} // namespace

ItemTextFolds::ItemTextFolds() = default;

ItemTextFolds
ItemTextFolds::foldInBackground(const QList<std::shared_ptr<DV_InventoryItem>> &items,
                                std::optional<Text> sortedBy)
{
    // Copied in parts side by side: each copy waits on memory for its record.
    auto texts = std::make_shared<std::vector<ItemTexts>>(std::size_t(items.size()));
    walkParts(partsOf(items.size(), 8192), [&](std::size_t, const PartRange &part) {
        for (qsizetype i = part.begin; i < part.end; ++i) {
            if (const DV_InventoryItem *item = items.at(i).get())
                (*texts)[std::size_t(i)] = {item, item->Name, item->desc, item->make};
        }
    });
    const SharedTexts shared = std::move(texts);
    using Form = ItemTextCache::Form;
    // By `Text`: the form, the text and about how long it is.
    struct Kind
    {
        Form form;
        QString ItemTexts::*text;
        qsizetype units;
    };
    static const std::array<Kind, TextCount> kinds{{{Form::CaseFolded, &ItemTexts::name, 24},
                                                    {Form::SearchFolded, &ItemTexts::name, 24},
                                                    {Form::SearchFolded, &ItemTexts::desc, 96},
                                                    {Form::CaseFolded, &ItemTexts::make, 12}}};
    const auto start = [&shared](Text text) {
        const Kind &kind = kinds[text];
        return foldOne(shared, kind.form, kind.text, kind.units);
    };
    ItemTextFolds result;
    // In the order of need: the list's sort, then the search, then the other sort.
    if (sortedBy)
        result.folds[*sortedBy] = start(*sortedBy);
    for (const Text text : {SearchNames, SearchDescs, SortNames, SortMakes}) {
        if (!result.folds[text].isValid())
            result.folds[text] = start(text);
    }
    return result;
}

void ItemTextFolds::waitForFinished() const
{
    // By copy: QFuture waits only as non-const.
    for (Fold fold : folds)
        if (fold.isValid())
            fold.waitForFinished();
}
