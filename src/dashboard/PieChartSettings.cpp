/*
 * Reads and writes the pie chart's settings in the standard user defaults, one key for each
 * setting. Nothing is cached here: a read goes to the defaults each time and falls back to a fixed
 * value when the key is absent. A store function sets its keys and then synchronises once,
 * carrying on whatever the outcome. For filters the presence of the key itself has meaning, so a
 * null ID is stored by removing its key.
 */
#include "dashboard/PieChartSettings.h"
#include "dashboard/ChartSettingsKeys.h"

#include "platform/UserDefaults.h"

namespace PieChartSettings {

using namespace ChartSettingsKeys;

namespace {
const QString filterLocationKey = QStringLiteral("filterLocationID_PieChart");
const QString filterRoomKey = QStringLiteral("filterRoomID_PieChart");
const QString filterCollectionKey = QStringLiteral("filterCollectionID_PieChart");
const QString filterTagKey = QStringLiteral("filterTagID_PieChart");
const QString showArchivedKey = QStringLiteral("BigChartShowArchived");
const QString colorSchemeKey = QStringLiteral("BigChartColorScheme");
const QString labelTypeKey = QStringLiteral("PieLabelType2");
const QString nameInLabelKey = QStringLiteral("NameInLabel");
const QString rotationKey = QStringLiteral("earningsRotation");

// An absent key gives a null string, the counterpart of store(), so an unset filter survives the
// round trip as null.
QString stored(const QString &key)
{
    const UserDefaults &defaults = UserDefaults::standard();
    return defaults.hasObjectForKey(key) ? defaults.stringForKey(key) : QString();
}

void store(UserDefaults &defaults, const QString &key, const QString &value)
{
    // Tests for null, not for empty: an empty string that is not null is stored as a value.
    if (value.isNull())
        defaults.removeObjectForKey(key);
    else
        defaults.setObject(key, value);
}

void storeBool(const QString &key, bool value)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(key, value);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}
} // namespace

PieChartData::Filters storedFilters()
{
    return {stored(filterLocationKey), stored(filterRoomKey), stored(filterCollectionKey),
            stored(filterTagKey)};
}

void storeFilters(const PieChartData::Filters &filters)
{
    UserDefaults &defaults = UserDefaults::standard();
    // The four keys are changed one after another and synchronised together at the end.
    store(defaults, filterLocationKey, filters.location);
    store(defaults, filterRoomKey, filters.room);
    store(defaults, filterCollectionKey, filters.collection);
    store(defaults, filterTagKey, filters.tag);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

bool hideArchivedItems()
{
    return boolOr(showArchivedKey, true);
}

void storeHideArchivedItems(bool hide)
{
    storeBool(showArchivedKey, hide);
}

bool greenShades()
{
    return boolOr(colorSchemeKey, false);
}

void storeGreenShades(bool greenShades)
{
    storeBool(colorSchemeKey, greenShades);
}

LabelType labelType()
{
    const UserDefaults &defaults = UserDefaults::standard();
    if (!defaults.hasObjectForKey(labelTypeKey))
        return LabelType::Amount;
    // Values past the last enumerator fall back to Amount: 2 reads as Share, 3 as Amount.
    const qint64 type = defaults.integerForKey(labelTypeKey);
    if (type > 2)
        return LabelType::Amount;
    return LabelType(type);
}

void storeLabelType(int segment)
{
    UserDefaults &defaults = UserDefaults::standard();
    // Written as a double, while labelType() reads it back through integerForKey().
    defaults.setObject(labelTypeKey, double(segment));
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

bool nameInLabel()
{
    return boolOr(nameInLabelKey, true);
}

void storeRotation(double radians)
{
    UserDefaults &defaults = UserDefaults::standard();
    // Narrowed to single precision, which keeps about seven significant digits of the angle.
    defaults.setObject(rotationKey, float(radians));
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

} // namespace PieChartSettings
