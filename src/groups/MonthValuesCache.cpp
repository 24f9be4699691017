/*
 * Rebuilds the value table when a key of model, month, list address and list length differs from
 * the cached one.
 */
#include "groups/MonthValuesCache.h"

#include "model/StoreRoot.h"

MonthValuesCache::Key MonthValuesCache::keyOf(const StoreRoot *model)
{
    Key key;
    key.model = model;
    const std::shared_ptr<MonthlyValues> month = model ? model->currentLog() : nullptr;
    key.month = month.get();
    if (month) {
        const auto &values = listOrEmpty(month->assetLogs);
        key.values = values.constData();
        key.count = values.size();
    }
    return key;
}

const CurrentItemValues &MonthValuesCache::valuesOf(const StoreRoot *model)
{
    const Key key = keyOf(model);
    // A missing model or month also makes a comparable key, so that result is cached too.
    if (!m_cached || !(m_cached->key == key))
        m_cached.emplace(Cached{key, CurrentItemValues(model)});
    return m_cached->values;
}
