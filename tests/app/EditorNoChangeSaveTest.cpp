// Every record editor, opened on a record and saved with nothing changed, gives the record back
// as it was: texts of any length and script, numbers at the ends of their type, fractions with
// many digits, dates in a daylight-saving gap and overlap, and missing values. The fields come
// from each record class's own table, so a field added later is filled here by itself.
#include "dashboard/MonthlyValuesEditor.h"
#include "groups/EditCollection.h"
#include "groups/EditContact.h"
#include "groups/PackingListEditor.h"
#include "groups/RoomEditor.h"
#include "groups/TagEditor.h"
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "locations/LocationEditor.h"
#include "model/ItemMonthValue.h"
#include "model/MonthlyValues.h"
#include "model/RecordMapper.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "records/ClaimEditor.h"
#include "records/DocumentEditor.h"
#include "records/EventEditor.h"
#include "records/JournalEntryEditor.h"
#include "records/LoanEditor.h"
#include "records/PolicyEditor.h"
#include "support/StoreFixture.h"
#include "support/TimeZoneGuard.h"
#include "widgets/Popover.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cfloat>
#include <climits>
#include <functional>

namespace {

// About a megabyte over many lines: letters of many scripts, combining marks, joiners and
// emoji beyond the first plane.
const QString &longText()
{
    // Built once, on the first call, and handed out by reference, so filling many text fields does
    // not build the text again each time.
    static const QString text = [] {
        const QString line = QStringLiteral(
            "Ünïcödé ελληνικά русский עברית العربية हिन्दी 中文 日本語 한국어 ไทย ግዕዝ "
            "🏠📦👨‍👩‍👧 e\u0301 \u200f\u202e mixed\tend");
        QString all;
        // size() counts UTF-16 units and only whole lines are added, so the loop ends at the first
        // line end at or past 524288 units and never cuts a surrogate pair or a joined emoji in
        // two.
        while (all.size() < 512 * 1024) {
            all += line;
            all += u'\n';
        }
        // After the many plain \n ends come a \r\n and a lone \r, and the text ends without a line
        // break. An editor that made all line ends alike, or trimmed the last line, would change
        // the record.
        return all + QStringLiteral("\r\nlast\rline");
    }();
    return text;
}

// The identifiers a record may point to, all of records in the store.
struct Targets
{
    // SetUp fills these before a test runs. `document` names a document inserted through the
    // store, while `categoryDocument` names an entry of the model's separate list of listed
    // documents, so the two are not interchangeable.
    QString item, location, room, collection, contact, document, tag, categoryDocument;
};

// Picks the target by the field's stored key. A key not named here gets the item, so a new
// identifier field that points to another kind of record needs its own line.
QString targetFor(std::string_view key, const Targets &t, const QString &ownID)
{
    if (key == "location_id")
        return t.location;
    if (key == "room_id")
        return t.room;
    if (key == "collection_id")
        return t.collection;
    if (key == "heir_id" || key == "loaned_to_id" || key == "tenant_id" || key == "_manager_id")
        return t.contact;
    if (key == "primary_doc_id" || key == "invoice_doc_id")
        return t.document;
    // The record points to itself, which makes an event the head of its own series. That is also
    // the value the event row's `derive` expects after Save.
    if (key == "repeat_def_id")
        return ownID;
    return t.item;
}

// Fills every stored field of `record` but its identifier: with extreme values, or missing
// where the editor lets a field be empty (the `required` ones hold a short text then).
void fill(Record &record, bool extreme, const Targets &targets, const QStringList &required)
{
    // indexOf answers a negative number for a class without the field, and the own identifier is
    // then empty.
    const int idField = record.recordClass().indexOf("ID");
    const QString ownID =
        idField >= 0 ? record.recordClass().fields[idField].valueIn<QString>(record) : QString();
    // In Europe/Berlin, the fixture's zone, clocks went from 02:00 to 03:00 on 28 March 2021 and
    // from 03:00 back to 02:00 on 31 October. A wall time of 02:30 is therefore missing on the
    // first day and comes twice on the second. The second value also has milliseconds, which an
    // editor keeping whole seconds would drop.
    const QDateTime gap = RecordMapper::parseDate(u"2021-03-28T02:30:00.000Z");
    const QDateTime overlap = RecordMapper::parseDate(u"2021-10-31T02:30:00.123Z");
    // The largest finite doubles of both signs, the smallest one below zero, and two fractions
    // that need about 17 digits. An editor that read back its own rounded display text would not
    // return these.
    const double numbers[] = {DBL_MAX, -DBL_MAX, 0.12345678901234568, -4.9406564584124654e-324,
                              1234567.8912345678};
    // Counts the fields from 1, the identifier included, so the value a field gets depends on its
    // place in the table: field 1 takes numbers[1], field 5 wraps round to numbers[0]. A field
    // added in the middle shifts the values of those after it.
    int n = 0;
    for (const FieldInfo &field : record.recordClass().fields) {
        ++n;
        if (field.key == "ID")
            continue;
        // valueIn gives access to the member itself, so assigning to it writes the record. The
        // type named in each case has to be the one the field's kind stands for.
        switch (field.kind) {
        case FieldKind::Text:
            // `required` matters only in the missing pass. The key is a string view with no
            // promised end mark, so its length goes along when it is turned into a QString.
            if (extreme)
                field.valueIn<StoredText>(record) = StoredText(longText());
            else if (required.contains(
                         QString::fromLatin1(field.key.data(), qsizetype(field.key.size()))))
                field.valueIn<StoredText>(record) = StoredText(QStringLiteral("x"));
            else
                field.valueIn<StoredText>(record) = StoredText();
            break;
        case FieldKind::WholeNumber:
        case FieldKind::Amount:
            field.valueIn<Number>(record) = extreme ? Number(numbers[n % 5]) : Number();
            break;
        case FieldKind::Flag:
            field.valueIn<bool>(record) = extreme;
            break;
        case FieldKind::Position:
            // A plain int has no missing state, so 0 stands for it. Odd places take INT_MAX and
            // even ones INT_MIN.
            field.valueIn<int>(record) = extreme ? (n % 2 ? INT_MAX : INT_MIN) : 0;
            break;
        case FieldKind::Date:
            // Odd places take the March date and even ones the October date; a default QDateTime
            // is invalid and stands for a missing date.
            field.valueIn<QDateTime>(record) = extreme ? (n % 2 ? gap : overlap) : QDateTime();
            break;
        case FieldKind::Identifier:
            field.valueIn<QString>(record) =
                extreme ? targetFor(field.key, targets, ownID) : QString();
            break;
        case FieldKind::IdentifierList: {
            // reset() leaves no list at all, which is a different state from a list with no
            // entries. In the extreme pass each list gets one identifier of the kind its key calls
            // for.
            IdentifierList &list = field.valueIn<IdentifierList>(record);
            if (!extreme)
                list.reset();
            else if (field.key == "tags")
                list = QStringList{targets.tag};
            else if (field.key == "document_list")
                list = QStringList{targets.categoryDocument};
            else
                list = QStringList{targets.item};
            break;
        }
        case FieldKind::RawJson:
            // Nested JSON with a whole number, a fraction and a string, which has to come through
            // the save byte for byte.
            field.valueIn<RawJson>(record) =
                extreme ? RawJson(QByteArrayLiteral("{\"k\":[1,2.5,\"x\"]}")) : RawJson();
            break;
        // Lists of whole records stay as the insert made them; shapeMonthly sets those of the
        // monthly record.
        case FieldKind::RecordList:
            break;
        }
    }
}

// The keys whose values differ, for a readable failure.
QStringList differingKeys(const QByteArray &a, const QByteArray &b)
{
    // The test's verdict is on the raw bytes, and these keys only explain it. A key absent from
    // `b` reads as undefined and counts as different, while a key found only in `b` is not listed.
    const QJsonObject left = QJsonDocument::fromJson(a).object();
    const QJsonObject right = QJsonDocument::fromJson(b).object();
    QStringList keys;
    for (auto it = left.begin(); it != left.end(); ++it) {
        if (right.value(it.key()) != it.value())
            keys.append(it.key());
    }
    return keys;
}

// One row for each editor. The test calls `insert`, fills the record, clones it, lets `derive`
// adjust the clone, calls `save` and compares the two. `derive` may be empty and is checked before
// the call; `owner` is the value of the record's item_id, or empty.
struct EditorCase
{
    const char *name;
    // Makes the record in the store and answers it.
    std::function<std::shared_ptr<Record>()> insert;
    // Opens the record in its real editor and presses Save; answers the error shown, if any.
    std::function<QString(const std::shared_ptr<Record> &, const QString &owner)> save;
    // The texts the editor refuses to save empty.
    QStringList required;
    // The keys Save may set on its own: the change time.
    QStringList changeTimes;
    // Puts into `expected` the values Save derives from the others.
    std::function<void(Record &expected)> derive;
};

// Waits until the save log grows or the error label is shown, for at most 30 seconds. The answer
// is empty for a save without an error, the label's text for a refusal, and "no save" when neither
// came. isHidden is asked because these editors are never shown here, and isVisible would be false
// for a label in an unshown window.
template <typename Editor> QString pressSave(Editor &editor, QLabel *errorLabel)
{
    // Counted before the click, since a save that finished within the click would otherwise go
    // unnoticed and the wait would run out.
    const qsizetype before = Store::shared().lastSaveLog.size();
    editor.saveButtonClick();
    if (!QTest::qWaitFor(
            [&] { return Store::shared().lastSaveLog.size() > before || !errorLabel->isHidden(); },
            30000)) {
        return QStringLiteral("no save");
    }
    return errorLabel->isHidden() ? QString() : errorLabel->text();
}

// R must be the record's real class, because static_pointer_cast does not check it; the rows of
// editorCases keep each editor and class paired. The owner and the record are set before
// setValues, which takes no arguments and so has only them to work from.
template <typename Editor, typename R>
QString saveRecordEditor(const std::shared_ptr<Record> &record, const QString &owner)
{
    Editor editor;
    editor.setInventoryItemID(owner);
    // DocumentEditor names its setter differently. With `if constexpr` the branch not taken is
    // never instantiated, so each editor needs only its own setter.
    if constexpr (std::is_same_v<Editor, DocumentEditor>)
        editor.setDocumentRecord(std::static_pointer_cast<R>(record));
    else
        editor.setObjectRecord(std::static_pointer_cast<R>(record));
    editor.setValues();
    return pressSave(editor, editor.errorLabel());
}

// For editors that take the record through its base class and need no owning item, hence no cast
// and no owner.
template <typename Editor> QString saveGroupEditor(const std::shared_ptr<Record> &record)
{
    Editor editor;
    editor.setObjectRecord(record);
    editor.setValues();
    return pressSave(editor, editor.errorLabel());
}

std::vector<EditorCase> editorCases()
{
    Store &store = Store::shared();
    // The insert functions run after this function has returned, so they capture the time by
    // value; the store is shared and outlives them, so a reference is enough.
    const QDateTime now = Clock::current().now();
    return {
        {"item",
         [&store] { return store.insertNewItem("x", QString()); },
         [](const std::shared_ptr<Record> &record, const QString &) {
             // Written out because the record setter has another name and the error label belongs
             // to the form, not to the editor itself.
             ItemEditor editor;
             editor.setAssetRecord(std::static_pointer_cast<InventoryItem>(record));
             editor.setValues();
             return pressSave(editor, editor.form()->errorLabel());
         },
         {"name"},
         {"update_ts"},
         {}},
        {"event",
         [&store, now] { return store.insertNewEvent("x", QString(), now, QString()); },
         saveRecordEditor<EventEditor, ItemEvent>,
         {"name"},
         {},
         [](Record &expected) {
             // The series an event heads, and an acknowledgement a repeating event starts over.
             auto &event = static_cast<ItemEvent &>(expected);
             // In the missing pass the field starts empty and Save fills it in; in the extreme
             // pass it already holds the event's own identifier.
             event.repeatDefID = event.ID;
             // The extreme pass sets every flag, so an event that repeats goes in acknowledged and
             // is expected to come out not acknowledged.
             if (event.repeats)
                 event.acked = false;
         }},
        {"insurance policy",
         [&store] { return store.insertNewInsurance(QString()); },
         saveRecordEditor<PolicyEditor, InsurancePolicy>,
         {"company", "policy_no"},
         {},
         {}},
        {"claim",
         [&store] { return store.insertNewClaim(QString()); },
         saveRecordEditor<ClaimEditor, Claim>,
         {"title", "policy_no"},
         {},
         {}},
        {"loan",
         [&store, now] { return store.insertNewLoan("x", QString(), now, QString(), Number()); },
         saveRecordEditor<LoanEditor, Loan>,
         {"name"},
         {},
         {}},
        {"journal entry",
         [&store, now] {
             return store.insertNewJournalEntry("x", QString(), now, QString(), Number());
         },
         [](const std::shared_ptr<Record> &record, const QString &owner) {
             JournalEntryEditor editor;
             editor.setInventoryItemID(owner);
             editor.setObjectRecord(std::static_pointer_cast<JournalEntry>(record));
             editor.setValues();
             return pressSave(editor, editor.errorLabel());
         },
         {"name"},
         {},
         {}},
        {"contact",
         [&store] { return store.insertNewContact("x", QString()); },
         [](const std::shared_ptr<Record> &r, const QString &) {
             // The lambda only drops the owner, so that the call fits the signature of `save`.
             return saveGroupEditor<EditContact>(r);
         },
         {"name"},
         {},
         {}},
        {"location",
         [&store] { return store.insertNewLocation("x", QString(), QString()); },
         [](const std::shared_ptr<Record> &r, const QString &) {
             return saveGroupEditor<LocationEditor>(r);
         },
         {"name"},
         {},
         {}},
        {"room",
         [&store] { return store.insertNewRoom("x", QString()); },
         [](const std::shared_ptr<Record> &r, const QString &) {
             return saveGroupEditor<RoomEditor>(r);
         },
         {"name"},
         {},
         {}},
        {"tag",
         [&store] { return store.insertNewTag("x", QString(), "RED"); },
         [](const std::shared_ptr<Record> &r, const QString &) {
             return saveGroupEditor<TagEditor>(r);
         },
         {"name"},
         {},
         {}},
        {"collection",
         [&store] { return store.insertNewCollection("x", QString()); },
         [](const std::shared_ptr<Record> &r, const QString &) {
             return saveGroupEditor<EditCollection>(r);
         },
         {"name"},
         {},
         {}},
        {"packing list",
         [&store] { return store.insertNewPackingList("x", QString()); },
         [](const std::shared_ptr<Record> &r, const QString &) {
             return saveGroupEditor<PackingListEditor>(r);
         },
         {"name"},
         {},
         {}},
        {"document",
         [&store, now] {
             return store.insertNewInventoryDocument("x", QString(), QString(), QString(), now);
         },
         saveRecordEditor<DocumentEditor, ItemDocument>,
         {"name"},
         {},
         {}},
        {"monthly value record",
         [&store] { return store.insertNewMonthlyValues(); },
         [](const std::shared_ptr<Record> &record, const QString &) {
             // This editor has its own ways to load and save, so pressSave does not fit; the steps
             // below repeat its wait and its three answers.
             MonthlyValuesEditor editor;
             editor.setValuesForKSLog(std::static_pointer_cast<MonthlyValues>(record), 0, 0);
             const qsizetype before = Store::shared().lastSaveLog.size();
             editor.saveButtonHandler();
             QLabel *error = editor.errorLabel();
             if (!QTest::qWaitFor(
                     [&] {
                         return Store::shared().lastSaveLog.size() > before || !error->isHidden();
                     },
                     30000)) {
                 return QStringLiteral("no save");
             }
             return error->isHidden() ? QString() : error->text();
         },
         {},
         {},
         [](Record &expected) {
             // The total counts every entry, also the second one of an item and the one of an
             // unknown item, with a missing value as 0. In the extreme pass that is 5.5 +
             // 1234567.8912345678 + 0 + 7.25 + 3, about 1234583.64. It is summed in list order,
             // because another order could round differently and the comparison is by bytes. The
             // liabilities are 0 since their list is empty or missing, so `ks` equals the assets.
             auto &log = static_cast<MonthlyValues &>(expected);
             double assets = 0;
             for (const auto &entry : listOrEmpty(log.assetLogs))
                 assets += entry->value.value_or(0);
             log.assets = assets;
             log.liabilities = 0.0;
             log.ks = assets;
             log.TS =
                 double(Store::shared().dayNumberOfMonth(intValue(log.year), intValue(log.month)));
         }},
    };
}

// Runs each test under a fixed zone, locale and clock, with a store that already holds one record
// of each kind a field may point to. German number and date formats differ from the stored ones,
// so a value that went through its displayed text would be noticed.
class EditorNoChangeSaveTest : public StoreFixture
{
protected:
    // The zone comes first, so that 09:30, a local time, is made under it.
    EditorNoChangeSaveTest()
        : m_zone("Europe/Berlin"),
          m_locale(QLocale(QStringLiteral("de_DE")), QStringLiteral("EUR")),
          m_scopedLocale(m_locale), m_clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30))),
          m_scopedClock(m_clock)
    {
    }

    void SetUp() override
    {
        StoreFixture::SetUp();
        Store &s = store();
        // The first item is the one the records point to. Of the three after it, shapeMonthly
        // gives entries to Lamp and Vase; Chair, inserted last, gets none.
        m_targets.item = s.insertNewItem("Clock", QString())->ID;
        for (const char *name : {"Lamp", "Vase", "Chair"})
            m_laterItems.append(s.insertNewItem(QString::fromLatin1(name), QString())->ID);
        // Listed in the monthly editor without a value of its own.
        s.appData->items->last()->trackValues = true;
        m_targets.location = s.insertNewLocation("Home", QString(), QString())->ID;
        m_targets.room = s.insertNewRoom("Study", QString())->ID;
        m_targets.collection = s.insertNewCollection("Clocks", QString())->ID;
        m_targets.contact = s.insertNewContact("Ada", QString())->ID;
        m_targets.tag = s.insertNewTag("Old", QString(), "BLUE")->ID;
        m_targets.document =
            s.insertNewInventoryDocument("Manual", QString(), QString(), QString(), m_clock.now())
                ->ID;
        // Made by hand rather than by one of the store's insert calls, so it needs its identifier
        // set before anything can point to it.
        auto categoryDocument = std::make_shared<ListedDocument>();
        categoryDocument->ID = Store::GetUUID();
        ensureList(model().listedDocuments).append(categoryDocument);
        m_targets.categoryDocument = categoryDocument->ID;
    }

    // The monthly record's period and logs: a period the editor lists, and a log a value of
    // each listed item.
    void shapeMonthly(MonthlyValues &log, bool extreme)
    {
        // Two records may not share a period.
        log.year = 2023.0;
        // Both passes leave their record in the same store, so the extreme one takes July and the
        // missing one August. This must run after fill, whose values for the period it replaces.
        log.month = extreme ? 7.0 : 8.0;
        if (!extreme) {
            log.assetLogs.reset();
            log.liabilityLogs.reset();
            return;
        }
        auto entry = std::make_shared<ItemMonthValue>();
        entry->categoryID = m_targets.item;
        entry->year = 2023.0;
        entry->month = 7.0;
        entry->value = 1234567.8912345678;
        entry->foreignValue = 0.12345678901234568;
        // The next double above 1: rounded to 15 digits it would become exactly 1 and the loss
        // would show.
        entry->exchangeRate = 1.0000000000000002;
        // Out of the household's order, a value missing, a second value of one item, an item
        // the household no longer holds, and a listed item without a value.
        const auto valueOf = [](const QString &itemID, Number value) {
            auto other = std::make_shared<ItemMonthValue>();
            other->categoryID = itemID;
            other->value = value;
            return other;
        };
        // In order: Lamp, Clock, Vase without a value, Clock again, and a fresh identifier that
        // belongs to no item. Save is expected to keep all five entries and their order, as
        // `derive` changes only the totals.
        log.assetLogs = QList<std::shared_ptr<ItemMonthValue>>{
            valueOf(m_laterItems.at(0), 5.5), entry, valueOf(m_laterItems.at(1), Number()),
            valueOf(m_targets.item, 7.25), valueOf(Store::GetUUID(), 3.0)};
        // An empty list here, against a missing one in the other pass, so both states are saved
        // once.
        log.liabilityLogs = QList<std::shared_ptr<ItemMonthValue>>{};
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, so each scoped object comes after the provider or clock it refers to and goes
    // before it.
    TimeZoneGuard m_zone;
    FakeLocaleProvider m_locale;
    ScopedLocaleProvider m_scopedLocale;
    FakeClock m_clock;
    ScopedClock m_scopedClock;
    Targets m_targets;
    QStringList m_laterItems;
};

TEST_F(EditorNoChangeSaveTest, EveryEditorSavesAnUntouchedRecordAsItWas)
{
    for (const EditorCase &c : editorCases()) {
        // Two separate records are made for each editor, so the missing pass does not start from
        // what the extreme one saved.
        for (const bool extreme : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (extreme ? " with extreme values" : " missing"));
            const std::shared_ptr<Record> record = c.insert();
            fill(*record, extreme, m_targets, c.required);
            if (auto *log = dynamic_cast<MonthlyValues *>(record.get()))
                shapeMonthly(*log, extreme);
            // Cloned after the filling and before the save, as the editor works on `record`
            // itself. What Save derives is applied to the clone only.
            const std::shared_ptr<Record> expected = record->clone();
            if (c.derive)
                c.derive(*expected);

            // Not every record class belongs to an item; without the field the owner is an empty
            // string. In the missing pass it is empty too, as fill cleared it.
            const int owner = record->recordClass().indexOf("item_id");
            const QString ownerID =
                owner >= 0 ? record->recordClass().fields[owner].valueIn<QString>(*record)
                           : QString();
            EXPECT_EQ(c.save(record, ownerID), QString());

            // The change time is evened out on a clone, so `record` keeps the one Save set, which
            // the check against the data file below needs.
            const std::shared_ptr<Record> actual = record->clone();
            for (const QString &key : c.changeTimes) {
                // The index is used as it comes, so a key listed in changeTimes must exist in the
                // class and be a date field.
                const FieldInfo &field =
                    actual->recordClass().fields[actual->recordClass().indexOf(key.toStdString())];
                field.valueIn<QDateTime>(*actual) = field.valueIn<QDateTime>(*expected);
            }
            const QByteArray want = RecordMapper::toJson(*expected);
            const QByteArray got = RecordMapper::toJson(*actual);
            // Compared inside EXPECT_TRUE, not with EXPECT_EQ, so that a failure prints the
            // differing keys and not megabytes of text.
            EXPECT_TRUE(got == want) << differingKeys(want, got).join(u' ').toStdString();
            // What the data file holds is what the record says.
            EXPECT_TRUE(readFile(Store::dataFilePath()).contains(RecordMapper::toJson(*record)));
        }
    }
}

// Each value can be stored on its own, but their sum cannot; the editor has to show its message
// and leave the record untouched.
TEST_F(EditorNoChangeSaveTest, MonthlyValuesWhoseTotalIsNotFiniteAreRefused)
{
    const std::shared_ptr<MonthlyValues> log = store().insertNewMonthlyValues();
    shapeMonthly(*log, true);
    const std::shared_ptr<InventoryItem> second = store().insertNewItem("Car", "");
    auto entry = std::make_shared<ItemMonthValue>();
    entry->categoryID = second->ID;
    entry->year = 2023.0;
    entry->month = 7.0;
    // Together with the same value put into the first entry, the total passes DBL_MAX and becomes
    // infinite. One such value would not do: adding 1234567.89 to DBL_MAX rounds back to DBL_MAX.
    entry->value = DBL_MAX;
    (*log->assetLogs)[0]->value = DBL_MAX;
    log->assetLogs->append(entry);
    // Taken once the record is fully set up, so any later difference comes from the editor.
    const QByteArray before = RecordMapper::toJson(*log);

    MonthlyValuesEditor editor;
    editor.setValuesForKSLog(log, 0, 0);
    // No wait follows: the refusal is expected to be on the label by the time the handler returns.
    editor.saveButtonHandler();
    EXPECT_FALSE(editor.errorLabel()->isHidden());
    EXPECT_TRUE(editor.errorLabel()->text().contains(QStringLiteral("more than can be stored")));
    EXPECT_EQ(RecordMapper::toJson(*log), before);
}

} // namespace
