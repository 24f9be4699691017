#include "items/ItemTextFolds.h"

#include "items/ItemListFilter.h"
#include "model/WalkInParts.h"

#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct ItemTexts
{
    const void *record = nullptr;
    StoredText name;
    StoredText desc;
    StoredText make;
};

using SharedTexts = std::shared_ptr<const std::vector<ItemTexts>>;

// One text of every item folded into one cache; `units` is about how long the text is, to size
// the buffer once. `spans`, if given, receives each position's span.
std::shared_ptr<ItemTextCache> foldTexts(const std::vector<ItemTexts> &texts,
                                         ItemTextCache::Form form, StoredText ItemTexts::*text,
                                         qsizetype units,
                                         std::vector<ItemTextCache::Span> *spans = nullptr)
{
    auto cache = std::make_shared<ItemTextCache>(form);
    cache->reserve(qsizetype(texts.size()), units);
    if (spans)
        spans->assign(texts.size(), ItemTextCache::Span());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const ItemTexts &t = texts[i];
        if (!t.record)
            continue;
        const ItemTextCache::Span span = cache->lookup(qsizetype(i), t.record, t.*text);
        if (spans)
            (*spans)[i] = span;
    }
    return cache;
}

// Lays a cache out in `order` (none: the list is in order already), as the list will be.
void layOut(ItemTextCache &cache, const std::vector<int> &order)
{
    if (order.empty())
        return;
    cache.followOrder(order);
    cache.settle();
}

using Form = ItemTextCache::Form;
// By `ItemTextFolds::Text`: the form, the text and about how long it is.
struct Kind
{
    Form form;
    StoredText ItemTexts::*text;
    qsizetype units;
};
const std::array<Kind, ItemTextFolds::TextCount> kinds{{{Form::CaseFolded, &ItemTexts::name, 24},
                                                        {Form::SearchFolded, &ItemTexts::name, 24},
                                                        {Form::SearchFolded, &ItemTexts::desc, 96},
                                                        {Form::CaseFolded, &ItemTexts::make, 12}}};

} // namespace

ItemTextFolds::ItemTextFolds() = default;

ItemTextFolds ItemTextFolds::foldInBackground(const QList<std::shared_ptr<InventoryItem>> &items,
                                              std::optional<Text> sortedBy,
                                              std::optional<bool> presortAscending)
{
    // Copied in parts side by side: each copy waits on memory for its record.
    auto texts = std::make_shared<std::vector<ItemTexts>>(std::size_t(items.size()));
    walkParts(partsOf(items.size(), 8192), [&](std::size_t, const PartRange &part) {
        for (qsizetype i = part.begin; i < part.end; ++i) {
            if (const InventoryItem *item = items.at(i).get())
                (*texts)[std::size_t(i)] = {item, item->Name, item->desc, item->make};
        }
    });
    const SharedTexts shared = std::move(texts);
    ItemTextFolds result;
    // Every fold is laid out in the order by the sort text: the list's first sort moves the
    // records alone, and no search waits for its texts to be laid out anew.
    if (sortedBy && presortAscending) {
        // Promised, not chained: a QFuture runs one continuation only.
        struct Promises
        {
            std::array<QPromise<std::shared_ptr<ItemTextCache>>, TextCount> folds;
            QPromise<std::vector<int>> order;
        };
        const auto promises = std::make_shared<Promises>();
        for (int text = 0; text < TextCount; ++text) {
            promises->folds[text].start();
            result.folds[text] = promises->folds[text].future();
        }
        promises->order.start();
        QFuture<std::vector<int>> order = promises->order.future();
        auto records = std::make_shared<std::vector<const void *>>(shared->size());
        std::transform(shared->cbegin(), shared->cend(), records->begin(),
                       [](const ItemTexts &t) { return t.record; });
        result.presort = Presort{*sortedBy, *presortAscending, std::move(records), order};
        const Text sortText = *sortedBy;
        const bool ascending = *presortAscending;
        QThreadPool *pool = QThreadPool::globalInstance();
        pool->start([promises, shared, sortText, ascending] {
            const Kind &kind = kinds[sortText];
            std::vector<ItemTextCache::Span> spans;
            auto cache = foldTexts(*shared, kind.form, kind.text, kind.units, &spans);
            std::vector<int> order = ItemListFilter::textOrder(spans, cache->buffer(), ascending);
            layOut(*cache, order);
            promises->order.addResult(std::move(order));
            promises->order.finish();
            promises->folds[sortText].addResult(std::move(cache));
            promises->folds[sortText].finish();
        });
        // Folded side by side with the sort text, then laid out in the order found.
        for (const Text text : {SearchNames, SearchDescs, SortNames, SortMakes}) {
            if (text == sortText)
                continue;
            pool->start([promises, shared, text, order]() mutable {
                const Kind &kind = kinds[text];
                auto cache = foldTexts(*shared, kind.form, kind.text, kind.units);
                order.waitForFinished();
                if (order.resultCount() > 0)
                    layOut(*cache, order.result());
                promises->folds[text].addResult(std::move(cache));
                promises->folds[text].finish();
            });
        }
        return result;
    }
    const auto start = [&shared](Text text) {
        const Kind &kind = kinds[text];
        return QtConcurrent::run(
            [shared, kind] { return foldTexts(*shared, kind.form, kind.text, kind.units); });
    };
    // In the order of need: the list's sort, then the search, then the other sort.
    if (sortedBy)
        result.folds[*sortedBy] = start(*sortedBy);
    for (const Text text : {SearchNames, SearchDescs, SortNames, SortMakes}) {
        if (!isAwaited(result.folds[text]))
            result.folds[text] = start(text);
    }
    return result;
}

void ItemTextFolds::waitForFinished() const
{
    // By copy: QFuture waits only as non-const.
    for (Fold fold : folds)
        if (isAwaited(fold))
            fold.waitForFinished();
}
