#pragma once

#include "model/CurrentItemValues.h"

#include <optional>

class StoreRoot;

// The newest month's value table for a screen's selections: made at the first selection and
// taken again by the later ones until the values change, which a reload after a change of the
// data tells by forget(), or until the newest month or its list of values is another.
class MonthValuesCache
{
public:
    const CurrentItemValues &valuesOf(const StoreRoot *model);
    void forget() { m_cached.reset(); }

private:
    struct Key
    {
        const StoreRoot *model = nullptr;
        const void *month = nullptr;
        const void *values = nullptr;
        qsizetype count = -1;
        bool operator==(const Key &) const = default;
    };
    static Key keyOf(const StoreRoot *model);

    struct Cached
    {
        Key key;
        CurrentItemValues values;
    };
    std::optional<Cached> m_cached;
};
