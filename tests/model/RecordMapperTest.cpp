/*
 * Checks how store records are read from JSON and written back: keys, missing and empty values,
 * texts, numbers, flags and dates. Most tests pass a JSON literal through read(), look at the
 * fields of the StoreRoot it gives, and then parse the output of RecordMapper::toJson with Qt's
 * JSON classes, so that the writer is judged by other code than the mapper's own. The date tests
 * depend on the process's time zone, which is shared state: the guards set it for a scope, and a
 * text must be read and compared while the intended guard is alive.
 */
#include "model/RecordMapper.h"
#include "model/DateUtilities.h"
#include "model/StoreRoot.h"
#include "platform/LocalTimeZone.h"
#include "support/EnvironmentGuard.h"
#include "support/TimeZoneGuard.h"

#include <gtest/gtest.h>

#include "StowbookTestPaths.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

namespace {

const QString everyKeyFixture = QStringLiteral(STOWBOOK_FIXTURES "/model/every-key.json");

// Qt returns an empty object for text that is not valid JSON or whose top level is not an object,
// so bad output shows up in the tests as absent keys.
QJsonObject jsonObject(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// A file that cannot be opened gives an empty array, the same as an empty file; the caller has to
// check for that.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every key of the class's table must stand in the object, recursively for record lists.
void expectEveryKey(const QJsonObject &object, const RecordClass &cls, QStringList &missing)
{
    // Gaps are collected instead of failing at the first one, so a single run names each missing
    // key as class and key joined by a dot.
    for (const FieldInfo &field : cls.fields) {
        // The length is passed along with the pointer, so the conversion does not depend on a NUL
        // after the key.
        const QString key = QString::fromLatin1(field.key.data(), qsizetype(field.key.size()));
        if (!object.contains(key)) {
            missing << QStringLiteral("%1.%2").arg(QLatin1String(cls.name), key);
            continue;
        }
        // A list that is null or empty adds no elements to check. The fixture therefore needs at
        // least one element in each list for the class inside it to be covered.
        if (field.kind == FieldKind::RecordList) {
            const QJsonArray list = object.value(key).toArray();
            for (const QJsonValue &element : list)
                expectEveryKey(element.toObject(), field.elementClass(), missing);
        }
    }
}

// Uses EXPECT_TRUE because the fatal ASSERT macros return without a value and cannot stand in a
// function that returns one. A failed read is reported here with the mapper's message, and the
// null model is returned.
std::shared_ptr<StoreRoot> read(const QByteArray &json, QStringList *log = nullptr)
{
    QString error;
    auto model = RecordMapper::fromJson<StoreRoot>(json, &error, log);
    EXPECT_TRUE(model) << error.toStdString();
    return model;
}

} // namespace

TEST(RecordMapper, EveryKeyOfEveryClassRoundTrips)
{
    const QByteArray original = readAll(everyKeyFixture);
    // Without this check an unreadable fixture would look like a file that lacks all its keys.
    ASSERT_FALSE(original.isEmpty());
    QStringList missing;
    // Runs before the mapper is involved, so a field added to a class table but not to the fixture
    // is reported by its key.
    expectEveryKey(jsonObject(original), StoreRoot::staticClass(), missing);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();

    QString error;
    QStringList log;
    const auto model = RecordMapper::fromFile<StoreRoot>(everyKeyFixture, &error, &log);
    ASSERT_TRUE(model) << error.toStdString();
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('\n')).toStdString();

    const QByteArray written = RecordMapper::toJson(*model);
    // QJsonValue compares numbers as numbers, so 250 and 250.0 are the same value.
    EXPECT_EQ(jsonObject(written), jsonObject(original));
    // Writing must not change the model, and the same model must give the same bytes each time.
    EXPECT_EQ(RecordMapper::toJson(*model), written);

    // The comparison with the fixture ignores spacing and key order. This second round is
    // stricter: the mapper's own output, read and written again, must match byte for byte.
    const auto again = read(written);
    EXPECT_TRUE(again->isEqual(*model));
    EXPECT_EQ(RecordMapper::toJson(*again), written);
}

TEST(RecordMapper, NewRootRecordWritesItsMembersAsNullButUnitPrice)
{
    const QJsonObject object = jsonObject(RecordMapper::toJson(StoreRoot()));
    // Counts the keys a root record writes, so it has to change when a key is added to or removed
    // from the root class.
    EXPECT_EQ(object.size(), 25);
    for (auto it = object.begin(); it != object.end(); ++it) {
        // This member is a flag, which has no missing state: it starts as false and is written as
        // the number 0.
        if (it.key() == QLatin1String("unit_price"))
            EXPECT_EQ(it.value(), QJsonValue(0));
        else
            EXPECT_TRUE(it.value().isNull()) << it.key().toStdString();
    }
}

TEST(RecordMapper, CrossedDocumentKeysAndMissingVersusEmptyLists)
{
    const auto model = read(R"({"documents": [{"ID": "C"}], "documentsarray": [{"ID": "I"}],
                                "tags": [], "rooms": null, "a_cat": [{"tags": [], "ID": "A"}]})");
    ASSERT_TRUE(model->listedDocuments && model->documents);
    EXPECT_EQ(model->listedDocuments->first()->ID, QStringLiteral("C"));
    EXPECT_EQ(model->documents->first()->ID, QStringLiteral("I"));
    // An empty list and no list are different states. "tags": [] gives a list without elements,
    // while the null "rooms" and the absent "loans" both give no list.
    EXPECT_TRUE(model->tags && model->tags->isEmpty());
    EXPECT_FALSE(model->rooms);
    EXPECT_FALSE(model->loans);
    const auto &item = model->items->first();
    EXPECT_TRUE(item->tags && item->tags->isEmpty());
    EXPECT_FALSE(item->documentList);

    // Writing has to keep the crossing as well, or each save would exchange the two document
    // lists.
    const QJsonObject written = jsonObject(RecordMapper::toJson(*model));
    EXPECT_EQ(written[QStringLiteral("documents")][0][QStringLiteral("ID")], QJsonValue("C"));
    EXPECT_EQ(written[QStringLiteral("documentsarray")][0][QStringLiteral("ID")], QJsonValue("I"));
    EXPECT_EQ(written[QStringLiteral("tags")], QJsonValue(QJsonArray()));
    EXPECT_TRUE(written[QStringLiteral("rooms")].isNull());
    // A list that was absent on reading is written as an explicit null, the same as one that was
    // null.
    EXPECT_TRUE(written[QStringLiteral("a_cat")][0][QStringLiteral("document_list")].isNull());
}

TEST(RecordMapper, OddKeysAreWrittenAsSpelled)
{
    StoreRoot model;
    // A new root has no lists yet, so ensureList has to provide one before a record can be
    // appended.
    auto &location = ensureList(model.locations).emplace_back(std::make_shared<Location>());
    location->managerID = QStringLiteral("M");
    auto &policy = ensureList(model.insurance).emplace_back(std::make_shared<InsurancePolicy>());
    policy->isCanceled = true;
    auto &tag = ensureList(model.tags).emplace_back(std::make_shared<Tag>());
    tag->hexColorString = QStringLiteral("PINK");
    auto &item = ensureList(model.items).emplace_back(std::make_shared<InventoryItem>());
    item->syncked = true;
    item->depreciationRate = 0.25;
    item->propertyAddress = QStringLiteral("1 Main St");
    item->floorArea = QStringLiteral("120,5 m²");

    const QJsonObject written = jsonObject(RecordMapper::toJson(model));
    const QJsonObject loc = written[QStringLiteral("locations")][0].toObject();
    EXPECT_EQ(loc[QStringLiteral("_manager_id")], QJsonValue("M"));
    // The key with the leading underscore must be the only one; a second, tidier spelling beside
    // it would be a key that existing files do not have.
    EXPECT_FALSE(loc.contains(QStringLiteral("manager_id")));
    // The key differs from the member's name, and a flag is written as the number 1, not as true.
    EXPECT_EQ(written[QStringLiteral("insurance")][0][QStringLiteral("canceled")], QJsonValue(1));
    EXPECT_EQ(written[QStringLiteral("tags")][0][QStringLiteral("hexColorString")],
              QJsonValue("PINK"));
    const QJsonObject it = written[QStringLiteral("a_cat")][0].toObject();
    EXPECT_EQ(it[QStringLiteral("syncked")], QJsonValue(1));
    EXPECT_EQ(it[QStringLiteral("depr_rate")], QJsonValue(0.25));
    EXPECT_EQ(it[QStringLiteral("property_addr")], QJsonValue("1 Main St"));
    // The floor area is a text, so the decimal comma and the unit come through as typed.
    EXPECT_EQ(it[QStringLiteral("floor_area")], QJsonValue("120,5 m²"));
}

TEST(RecordMapper, EmptyTextStaysEmptyAndMissingTextStaysMissing)
{
    // QString tells a null string from an empty one, yet both compare equal to "". The checks
    // therefore ask isNull() and isEmpty() separately. The null "custom_a" and the absent
    // "custom_b" must both read as null strings.
    const auto model = read(R"({"version": "", "custom_a": null})");
    EXPECT_FALSE(model->version.isNull());
    EXPECT_TRUE(model->version.isEmpty());
    EXPECT_TRUE(model->customA.isNull());
    EXPECT_TRUE(model->customB.isNull());
    const QJsonObject written = jsonObject(RecordMapper::toJson(*model));
    EXPECT_EQ(written[QStringLiteral("version")], QJsonValue(""));
    EXPECT_TRUE(written[QStringLiteral("custom_b")].isNull());
}

TEST(RecordMapper, TextsOfEveryKindAreWrittenAsTheyWereAndReadBackUnchanged)
{
    const struct
    {
        QString text;
        QByteArray json;
    } cases[] = {
        {QStringLiteral("Shelf 3"), R"("Shelf 3")"},
        {QStringLiteral("Küche à l'été ÿ"), "\"Küche à l'été ÿ\""},
        {QStringLiteral("台所 €"), "\"台所 €\""},
        {QStringLiteral("Box \U0001F4E6"), "\"Box \xF0\x9F\x93\xA6\""},
        {QStringLiteral("say \"hi\" \\ tab\tline\nend\x01"),
         R"("say \"hi\" \\ tab\tline\nend\u0001")"},
        {QStringLiteral("é\"é"), "\"é\\\"é\""},
        {QStringLiteral(""), R"("")"},
        {QString(), "null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        StoreRoot model;
        model.customC = c.text;
        const QByteArray written = RecordMapper::toJson(model);
        // The key in front and the comma behind pin the whole value, so a longer text that merely
        // starts the same does not pass. It relies on custom_c not being the last key written.
        EXPECT_TRUE(written.contains("\"custom_c\":" + c.json + ",")) << written.toStdString();
        const auto again = read(written);
        // Null and empty strings compare equal in the next check, so the difference has to be
        // tested by itself.
        EXPECT_EQ(again->customC.isNull(), c.text.isNull());
        EXPECT_EQ(again->customC, c.text);
        EXPECT_EQ(RecordMapper::toJson(*again), written);
    }
}

TEST(RecordMapper, DatesKeepTheirWallClockTimeAcrossTimeZones)
{
    // The Z at the end does not mean UTC here: the digits are the wall-clock time in whatever zone
    // the process has.
    const QString text = QStringLiteral("2021-03-04T15:06:07.089Z");
    const QString summer = QStringLiteral("2021-07-01T00:30:00.000Z");
    // Written once under UTC and then read in each zone below, as if the file had been moved
    // between computers.
    QByteArray json;
    {
        TimeZoneGuard zone("UTC");
        auto model = read(QStringLiteral(R"({"a_cat": [{"purchase_ts": "%1", "create_ts": "%2"}]})")
                              .arg(text, summer)
                              .toUtf8());
        json = RecordMapper::toJson(*model);
    }
    QSet<qint64> moments;
    for (const char *zoneName : {"UTC", "America/New_York", "Europe/Berlin"}) {
        TimeZoneGuard zone(zoneName);
        const auto model = read(json);
        const auto &item = model->items->first();
        // 15:06:07 on 4 March is 15:06:07 UTC in the first zone, 20:06:07 UTC in New York (five
        // hours behind) and 14:06:07 UTC in Berlin (one hour ahead), which gives three different
        // moments.
        moments.insert(item->purchaseTS.toSecsSinceEpoch());
        EXPECT_EQ(item->purchaseTS.date(), QDate(2021, 3, 4)) << zoneName;
        EXPECT_EQ(item->purchaseTS.time(), QTime(15, 6, 7, 89)) << zoneName;
        EXPECT_EQ(RecordMapper::formatDate(item->purchaseTS), text) << zoneName;
        // Half past midnight in July would become 22:30 on 30 June if it were converted from
        // Berlin time to UTC on writing, so both the hour and the date would show the mistake. It
        // also lies in summer time, unlike the March date.
        EXPECT_EQ(RecordMapper::formatDate(item->createTS), summer) << zoneName;
        EXPECT_EQ(RecordMapper::toJson(*model), json) << zoneName;
    }
    EXPECT_EQ(moments.size(), 3); // the same wall clock is another moment in each zone
}

TEST(RecordMapper, DatesReadAndWriteTheSameOnceTheZoneIsPinned)
{
    // Whatever the system's zone, including the hours its clocks skip and repeat.
    QStringList texts;
    // Seven months by ten days by six hours give 420 texts. They include 28 March and 31 October
    // 2021, when clocks in the European Union changed. The 31st of April, June and November does
    // not exist, and those texts must read alike before and after pinning too.
    for (const int month : {1, 3, 4, 6, 10, 11, 12}) {
        for (const int day : {1, 8, 15, 22, 26, 27, 28, 29, 30, 31}) {
            for (const int hour : {0, 1, 2, 3, 12, 23})
                texts << QStringLiteral("2021-%1-%2T%3:30:00.250Z")
                             .arg(month, 2, 10, QLatin1Char('0'))
                             .arg(day, 2, 10, QLatin1Char('0'))
                             .arg(hour, 2, 10, QLatin1Char('0'));
        }
    }
    QByteArray json = "{\"a_cat\": [";
    for (const QString &text : std::as_const(texts))
        json += QStringLiteral(R"({"purchase_ts": "%1"},)").arg(text).toUtf8();
    // Takes off the comma after the last element, which JSON does not allow.
    json.chop(1);
    json += "]}";
    // Collects the offset beside the instant, because two readings can name the same instant and
    // still disagree on the zone's offset.
    const auto moments = [](const StoreRoot &model) {
        QList<qint64> result;
        for (const auto &item : *model.items)
            result << item->purchaseTS.toMSecsSinceEpoch() << item->purchaseTS.offsetFromUtc();
        return result;
    };

    // TZ has to be unset for this test, since pinForProcess leaves a zone that is already set
    // alone, as the block further down checks.
    const EnvironmentGuard unsetZone("TZ");
    // The C library keeps the zone it last loaded, so a change of TZ in the environment is made
    // known with tzset().
    tzset();
    // Has to be read before the pin, as it is the reference for what the system's own zone gives.
    const auto before = read(json);
    LocalTimeZone::pinForProcess();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    const auto pinned = read(json);
    EXPECT_EQ(RecordMapper::toJson(*pinned), RecordMapper::toJson(*before));
    EXPECT_EQ(moments(*pinned), moments(*before));
    {
        // A zone chosen by the user stays.
        TimeZoneGuard chosen("Europe/Berlin");
        LocalTimeZone::pinForProcess();
        EXPECT_EQ(qgetenv("TZ"), QByteArray("Europe/Berlin"));
    }
    // The first pin put TZ into the environment. It is taken out again, and tzset() makes the C
    // library follow.
    qunsetenv("TZ");
    tzset();
}

TEST(RecordMapper, DateTextInAnotherFormReadsAsNoDate)
{
    // None of these may be repaired into a date: 30 February, for example, must not roll over to 2
    // March.
    const char *cases[] = {
        "2021-03-04T15:06:07Z",          // no milliseconds
        "2021-03-04T15:06:07.089+01:00", // a real zone designator
        "2021-03-04 15:06:07.089Z",      // no T
        "2021-02-30T15:06:07.089Z",      // no such day
        "2021-03-04T24:06:07.089Z",      // no such hour
        "04.03.2021",
        "",
    };
    for (const char *text : cases) {
        QStringList log;
        const auto model = read(QStringLiteral(R"({"a_cat": [{"ID": "A", "purchase_ts": "%1",
                                  "name": "Lamp"}]})")
                                    .arg(QLatin1String(text))
                                    .toUtf8(),
                                &log);
        // Fatal on failure, because first() may not be called on an empty list.
        ASSERT_EQ(model->items->size(), 1) << text;
        const auto &item = model->items->first();
        EXPECT_FALSE(item->purchaseTS.isValid()) << text;
        // The name stands after the bad date, so it shows that the rest of the record is still
        // read.
        EXPECT_EQ(item->Name, QStringLiteral("Lamp")) << text;
        // Each refused text leaves one message, the empty text included.
        EXPECT_EQ(log.size(), 1) << text;
    }
}

TEST(RecordMapper, FlagsReadFromBooleansAndNumbers)
{
    // Both spellings of a flag are accepted on reading, although the writer produces only the
    // numbers 0 and 1.
    const auto model = read(R"({"unit_price": true, "a_cat": [
        {"archived": true, "track_values": 1, "syncked": false, "is_depreciable": 0}]})");
    EXPECT_TRUE(model->unitPrice);
    const auto &item = model->items->first();
    EXPECT_TRUE(item->archived);
    EXPECT_TRUE(item->trackValues);
    EXPECT_FALSE(item->syncked);
    EXPECT_FALSE(item->isDepreciable);
}

// A null or a wrong kind in a flag or position used to make the whole record unreadable,
// so it vanished from its list and the next save erased it.
TEST(RecordMapper, NullFlagOrPositionKeepsTheRecordAndIsLogged)
{
    QStringList log;
    const auto model = read(R"({"unit_price": null, "a_cat": [
        {"ID": "A", "sort_order": null}, {"ID": "B", "archived": "yes"},
        {"ID": "C", "sort_order": 4, "archived": 1}],
        "rooms": [{"ID": "R", "sort_order": "2"}],
        "events": [{"ID": "E", "repeats": null}]})",
                            &log);
    EXPECT_FALSE(model->unitPrice);
    ASSERT_EQ(model->items->size(), 3);
    // A position that is null falls back to 0, and a flag that cannot be read falls back to false;
    // the record itself stays in its list.
    EXPECT_EQ(model->items->at(0)->sortOrder, 0);
    EXPECT_FALSE(model->items->at(1)->archived);
    EXPECT_EQ(model->items->at(2)->sortOrder, 4);
    EXPECT_TRUE(model->items->at(2)->archived);
    // The text "2" is converted to the number, but it still counts as a wrong kind and is logged.
    EXPECT_EQ(model->rooms->first()->sortOrder, 2);
    ASSERT_EQ(model->events->size(), 1);
    EXPECT_FALSE(model->events->first()->repeats);
    // The five are the null unit_price, A's null position, B's "yes", R's position given as text
    // and E's null flag. C is well formed and adds nothing.
    EXPECT_EQ(log.size(), 5) << log.join(QLatin1Char('\n')).toStdString();
    // Messages follow the order of the file, and unit_price stands first in it.
    EXPECT_TRUE(log.first().contains(QLatin1String("unit_price")));
}

TEST(RecordMapper, ElementsThatAreNotObjectsAreLeftOut)
{
    QStringList log;
    const auto model = read(R"({"a_cat": [{"ID": "A"}, null, 3, [1], {"ID": "B"}],
                               "a_unknown": {"x": [1, {"y": 2}]},
                               "tags": [{"ID": "T", "name": {"nested": true}}]})",
                            &log);
    ASSERT_EQ(model->items->size(), 2);
    // B was the fifth element and is now the second, so the three refused elements leave no empty
    // places behind.
    EXPECT_EQ(model->items->at(1)->ID, QStringLiteral("B"));
    // An object in a text field leaves that text missing, and the tag keeps its ID.
    EXPECT_TRUE(model->tags->first()->name.isNull());
    EXPECT_EQ(model->tags->first()->ID, QStringLiteral("T"));
    // Three elements, the tag's name and the unknown member.
    EXPECT_EQ(log.size(), 5);
}

TEST(RecordMapper, UnreadableDocumentsGiveAnError)
{
    // Covers a top level that is not an object, an object cut off in the middle, plain words and
    // no input at all. Each must give both a null model and a message for the user.
    for (const char *json : {"[1, 2]", "\"text\"", "{\"a_cat\": [", "not json", ""}) {
        QString error;
        EXPECT_FALSE(RecordMapper::fromJson<StoreRoot>(json, &error)) << json;
        EXPECT_FALSE(error.isEmpty()) << json;
    }
    QString error;
    // A file that cannot be opened is reported the same way as one that cannot be parsed.
    EXPECT_FALSE(RecordMapper::fromFile<StoreRoot>(QStringLiteral("/nonexistent/x.json"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(RecordMapper, NumbersKeepTheirValue)
{
    const auto model = read(R"({"a_cat": [{"purchase_price": 0.1, "quantity": 3,
        "weight": 1e-7, "replacement_cost": 12345678901234.5, "custom_a": -0.0,
        "year_built": 2.5}]})");
    const auto &item = model->items->first();
    const QJsonObject written =
        jsonObject(RecordMapper::toJson(*model))[QStringLiteral("a_cat")][0].toObject();
    // EXPECT_EQ compares doubles exactly, so the writer has to put out enough digits for the same
    // double to be read back.
    EXPECT_EQ(written[QStringLiteral("purchase_price")].toDouble(), 0.1);
    EXPECT_EQ(written[QStringLiteral("quantity")], QJsonValue(3));
    EXPECT_EQ(written[QStringLiteral("weight")].toDouble(), 1e-7);
    EXPECT_EQ(written[QStringLiteral("replacement_cost")].toDouble(), 12345678901234.5);
    // A whole-number field that holds a fraction keeps it rather than losing data.
    EXPECT_EQ(*item->yearBuilt, 2.5);
    EXPECT_EQ(written[QStringLiteral("year_built")].toDouble(), 2.5);
}

TEST(RecordMapper, CarriedJsonIsWrittenBackUnchanged)
{
    // The value of item_count_list has no record class: the object, the text and the null are all
    // kept, whereas a list of records would leave out the last two.
    const auto model =
        read(R"({"packing": [{"ID": "P", "item_count_list": [{"a": [1, 2.5]}, "x", null]}]})");
    const QJsonObject written = jsonObject(RecordMapper::toJson(*model));
    EXPECT_EQ(written[QStringLiteral("packing")][0][QStringLiteral("item_count_list")],
              QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("a"), QJsonArray{1, 2.5}}},
                                    QStringLiteral("x"), QJsonValue()}));
}

TEST(RecordMapper, EventNextDateIsNeverWritten)
{
    ItemEvent event;
    // The date is set on purpose. A missing member would be written as null, so an absent key
    // shows that the field is left out whatever it holds.
    event.nextDate = QDateTime(QDate(2022, 1, 1), QTime(9, 0));
    const QJsonObject written = jsonObject(RecordMapper::toJson(event));
    EXPECT_EQ(written.size(), 11);
    EXPECT_FALSE(written.contains(QStringLiteral("nextDate")));
}

// A wall-clock time the clocks show twice as they go back is one instant, the earlier, to every
// reader of local times, whatever the conversion before it was; a time they skip reads later by
// the gap; both write back as the text they were read from.
TEST(RecordMapper, TheRepeatedHourReadsAsItsEarlierInstantEverywhere)
{
    // Berlin's 02:30 on 27 October occurs at 00:30 UTC in summer time and again at 01:30 UTC; the
    // earlier is expected. By 03:00 the repeat is over, which gives 02:00 UTC. On 31 March 02:30
    // is skipped and reads as 01:30 UTC, which is 03:30 on the clock, yet it must be written as
    // 02:30 again. Lord Howe moves its clocks by half an hour, so there 01:45 is a repeated time.
    const struct
    {
        const char *zone;
        const char *text;
        const char *instant;
    } cases[] = {
        {"Europe/Berlin", "2024-10-27T02:30:00.000Z", "2024-10-27T00:30:00Z"},
        {"Europe/Berlin", "2024-10-27T02:00:00.000Z", "2024-10-27T00:00:00Z"},
        {"Europe/Berlin", "2024-10-27T03:00:00.000Z", "2024-10-27T02:00:00Z"},
        {"Europe/Berlin", "2024-03-31T02:30:00.000Z", "2024-03-31T01:30:00Z"},
        {"America/New_York", "2024-11-03T01:30:00.000Z", "2024-11-03T05:30:00Z"},
        {"America/New_York", "2024-11-03T00:59:59.000Z", "2024-11-03T04:59:59Z"},
        {"Pacific/Auckland", "2024-04-07T02:30:00.000Z", "2024-04-06T13:30:00Z"},
        {"Australia/Lord_Howe", "2024-04-07T01:45:00.000Z", "2024-04-06T14:45:00Z"},
        {"Europe/Berlin", "2024-07-01T12:00:00.000Z", "2024-07-01T10:00:00Z"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.json"));
    for (const auto &c : cases) {
        const TimeZoneGuard zone(c.zone);
        const QString text = QString::fromLatin1(c.text);
        // Here the Z does mean UTC, because Qt's ISO parser reads it and not the mapper.
        const QDateTime expected = QDateTime::fromString(QLatin1String(c.instant), Qt::ISODate);
        const QDateTime parsed = RecordMapper::parseDate(text);
        const QByteArray json =
            QStringLiteral(R"({"a_cat": [{"purchase_ts": "%1"}]})").arg(text).toUtf8();
        // The same path is used for each case, so the previous contents are truncated.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        // Closing flushes the bytes to disk before fromFile opens the path.
        file.close();
        // A conversion on either side of the change first: the C library guesses from it.
        for (const int month : {1, 7}) {
            const std::string where =
                std::string(c.zone) + " " + c.text + " after month " + std::to_string(month);
            (void)QDateTime(QDate(2024, month, 1), QTime(12, 0)).toMSecsSinceEpoch();
            // The five ways a local time comes about in the program's code under test: the date
            // parser, a read from memory, a read from a file, and the two helpers that join a date
            // and a time. For the last one the text is cut by position: characters 0 to 9 are the
            // date, 11 to 18 the time without milliseconds.
            const QList<QDateTime> readings = {
                RecordMapper::parseDate(text),
                read(json)->items->first()->purchaseTS,
                RecordMapper::fromFile<StoreRoot>(path)->items->first()->purchaseTS,
                LocalTimeZone::dateTime(parsed.date(), parsed.time()),
                DateUtilities::localDateTime(QDate::fromString(text.left(10), Qt::ISODate),
                                             QTime::fromString(text.mid(11, 8))),
            };
            for (const QDateTime &reading : readings) {
                // Compares instants and not wall-clock times, since the two passes of a repeated
                // hour look the same on the clock.
                EXPECT_EQ(reading.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch()) << where;
                EXPECT_EQ(RecordMapper::formatDate(reading), text) << where;
            }
        }
    }
}
