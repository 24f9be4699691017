/*
 * Builds a complete in-memory store of household records from one seeded stream of numbers.
 * Grouping records come first and leave their identifiers in Groups; items then refer to those,
 * and documents, monthly values, policies, loans and the rest refer to the items. Every draw
 * advances the shared m_state, so adding, removing or moving one changes the records made after
 * it. A store that generate has returned can be taken further: addAttentionRecords adds events,
 * policies and loans around a chosen date, and addExchangeEdgeCases rewrites texts and numbers in
 * place with values that are hard to exchange.
 */
#include "DataGenerator.h"

#include <QDate>
#include <QTime>

#include <array>
#include <cmath>

namespace {

// Texts mix plain ASCII with accents, symbols and characters JSON must escape, as typed
// descriptions and notes do.
constexpr std::array Adjectives{"Walnut",   "Vintage",  "Cordless", "Stainless", "Leather",
                                "Handmade", "Antique",  "Smart",    "Cast-iron", "Crème",
                                "Oak",      "Wireless", "Signed",   "Portable",  "Ceramic"};
constexpr std::array Nouns{"dining table", "armchair", "drill", "espresso machine", "bookcase",
                           "watch",        "guitar",   "rug",   "television",       "camera",
                           "bicycle",      "sofa",     "lamp",  "painting",         "laptop",
                           "vase",         "mixer",    "mirror"};
constexpr std::array Makes{"Nordhaus", "Keller & Sohn", "Alder",     "Brightline", "Maison Öberg",
                           "Tamura",   "Riverstone",    "Halvorsen", "Castellan",  "Pico"};
constexpr std::array Conditions{"New", "Like new", "Good", "Fair", "Worn", "Needs repair"};
constexpr std::array Sellers{"Main Street Furniture", "Hardware Depot", "Estate sale",
                             "Online marketplace",    "Gallery Ruiz",   "Flea market",
                             "Department store",      "Private seller"};
constexpr std::array Streets{"Maple Avenue", "Harbour Road", "Kingsway",     "Rue des Lilas",
                             "Birch Lane",   "Hauptstraße",  "Old Mill Road"};
constexpr std::array Cities{"Springfield", "Lakeside", "Port Ellen", "Montréal",
                            "Bergen",      "Fairview", "Zürich"};
constexpr std::array Phrases{
    "Bought to replace the old one after the move.",
    "Keep the original box in the attic.",
    "Small scratch on the left side, see photo.",
    "Serviced in spring; next check due in two years.",
    "Gift from my parents for the new flat.",
    "Size Ø 45 cm, weight about 12 kg.",
    "Matches the set in the living room.",
    "Receipt scanned, \"extended warranty\" included.",
    "Insured under the household policy.",
    "Needs a 230 V outlet – adapter in the drawer.",
    "Colour: deep blue / anthracite.",
    "Spare parts ordered\tfrom the maker.",
};
constexpr std::array TagNames{"Electronics", "Furniture", "Art",      "Jewellery",    "Tools",
                              "Kitchen",     "Garden",    "Sports",   "Collectibles", "Books",
                              "Music",       "Office",    "Heirloom", "Insured",      "Fragile"};
constexpr std::array TagColors{"BLUE", "RED", "YELLOW", "ORANGE", "GREEN", "PINK", "GRAY", "WHITE"};
constexpr std::array RoomNames{"Kitchen",  "Living room", "Bedroom",  "Garage",  "Attic",
                               "Basement", "Office",      "Bathroom", "Hallway", "Guest room"};
constexpr std::array CollectionNames{"Stamps",    "Vinyl records",  "Watches", "Coins",
                                     "Paintings", "First editions", "Cameras", "Model trains"};
constexpr std::array FirstNames{"Anna",  "Ben",  "Chloé", "David", "Eva",       "Farid",
                                "Greta", "Hiro", "Ines",  "Jonas", "Katarzyna", "Liam"};
constexpr std::array LastNames{"Smith", "Johansson", "García", "Okafor",   "Müller",
                               "Rossi", "Nguyen",    "Dubois", "Kowalski", "Tanaka"};
constexpr std::array LiabilityNames{"Mortgage", "Car loan", "Credit card", "Student loan"};
constexpr std::array ClaimTitles{"Water damage", "Broken in transport", "Theft", "Storm damage",
                                 "Accidental damage"};
constexpr std::array JournalNames{"Repair",    "Service",     "Cleaning",
                                  "Valuation", "New battery", "Moved to storage"};
constexpr std::array EventNames{"Annual service",    "Warranty ends",    "Change the battery",
                                "Safety inspection", "Clean the filter", "Renew the licence",
                                "Tune the strings",  "Valuation due"};
constexpr std::array PackingNames{"Summer house", "Camping", "Ski weekend", "Moving boxes",
                                  "Beach holiday"};
// Pieces of text that a CSV file must quote or a spreadsheet would take for a formula.
constexpr std::array ExchangePieces{
    "brass, old",  "say \"hi\"", "a;b",    "tab\there",  "=SUM(A1:A9)", "+49 30 1234",
    "-20% off",    "@home",      "'quoted", "''=x",       "1,200",       "(note)",
    "x'=y",        "42",         "日本",    "two\nlines", "crlf\r\nend", "\"",
};
constexpr std::array ExchangeNumbers{1.234, 0.00001, 1e21, 2.5, -3.75, 0.1 + 0.2, 1234567.891, 0.0};

// The end of the data's years: events, policies and loans lie about it.
const QDate DataNow(2024, 12, 1);

// Only a prefix for the path texts; no file is created under it, so a caller that needs real
// pictures must replace the paths.
const QString DocumentsFolder = QStringLiteral("/home/user/.local/share/Stowbook/");

} // namespace

// Identifiers of the grouping records, collected by addGroups so that locations and items can
// refer to records that exist. The lists that are picked from must not be empty, because a pick
// draws an index up to size() - 1.
struct DataGenerator::Groups
{
    QStringList tags;
    QStringList rooms;
    QStringList collections;
    QStringList locations;
    QStringList contacts;
    QStringList categoryDocuments;
};

// The seed is the starting state as it stands; next adds its increment before mixing, so zero is
// as good a seed as another number.
DataGenerator::DataGenerator(quint64 seed) : m_state(seed) {}

// splitmix64: the same numbers on every platform and standard library, unlike the
// distributions of <random>.
quint64 DataGenerator::next()
{
    // The state moves on by a fixed odd step, wrapping at 64 bits, and the mixing below works on a
    // copy. The state therefore depends on the seed and the number of draws alone.
    quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Both ends are included: between(7, 22) takes the draw modulo 16 and adds 7. It uses one draw.
// high must not be below low; between(0, -1), as an empty list would give, divides by zero.
int DataGenerator::between(int low, int high)
{
    return low + int(next() % quint64(high - low + 1));
}

// Compares a draw from 1 to 100, so 0 never succeeds and 100 always does. It takes one draw
// whatever the outcome, but the code it guards may draw more.
bool DataGenerator::chance(int percent)
{
    return between(1, 100) <= percent;
}

// Rounds to two decimals, which suits money and also limits other uses: amount(0.02, 0.25) can
// give just the 24 values 0.02, 0.03 and so on to 0.25.
double DataGenerator::amount(double low, double high)
{
    // The top 53 bits, as many as a double holds exactly, give a fraction from 0 up to but not
    // including 1; high itself can still come out through the rounding.
    const double unit = double(next() >> 11) / double(1ULL << 53);
    return std::round((low + unit * (high - low)) * 100.0) / 100.0;
}

// Takes two draws and formats them as an upper-case UUID without braces.
QString DataGenerator::identifier()
{
    const quint64 high = next();
    const quint64 low = next();
    // Version 4 and variant bits, as a random UUID has them.
    const quint64 a = (high & 0xffffffffffff0fffULL) | 0x4000ULL;
    // Sets the top two bits to 10, so the fourth group starts with 8, 9, A or B; the line above
    // likewise makes the third group start with 4.
    const quint64 b = (low & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    // Each half is padded to 16 digits. Without the zeros a small number would shorten the text
    // and shift the groups cut out below.
    const QString hex = QStringLiteral("%1%2")
                            .arg(a, 16, 16, QLatin1Char('0'))
                            .arg(b, 16, 16, QLatin1Char('0'))
                            .toUpper();
    return hex.left(8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) +
           u'-' + hex.mid(20);
}

QDateTime DataGenerator::dateBetween(int firstYear, int lastYear)
{
    // Braced initialisers evaluate left to right, which keeps the sequence of draws fixed.
    const QDate date{between(firstYear, lastYear), between(1, 12), between(1, 28)};
    // Times run from 07:00:00.000 to 22:59:59.999. The day above stops at 28 so that the date is
    // valid in each month, February included.
    const QTime time{between(7, 22), between(0, 59), between(0, 59), between(0, 999)};
    return QDateTime(date, time);
}

// The list must have at least one word. The words are stored as UTF-8 and hold accents, so they
// are decoded as such.
QString DataGenerator::pick(std::span<const char *const> words)
{
    return QString::fromUtf8(words[std::size_t(between(0, int(words.size()) - 1))]);
}

// Phrases are drawn independently, so one text can hold the same phrase twice; a count of 0 gives
// an empty text and draws nothing.
QString DataGenerator::sentences(int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(pick(Phrases));
    return parts.join(u' ');
}

QString DataGenerator::personName()
{
    // Drawn in a statement of its own, because the operands of + may be evaluated in either order
    // and two draws in one expression could swap.
    const QString first = pick(FirstNames);
    return first + u' ' + pick(LastNames);
}

QString DataGenerator::address()
{
    const int number = between(1, 250);
    // The street has its own statement for the same reason as the first name above: it must be
    // drawn before the city.
    const QString street = pick(Streets);
    return QStringLiteral("%1 %2, %3").arg(number).arg(street, pick(Cities));
}

// Draws between low and high times and drops repeats, so the result can be shorter than low: three
// draws giving A, B, A return A and B. With low at least 1 it holds at least one identifier, and
// ids must then not be empty.
QStringList DataGenerator::someOf(const QStringList &ids, int low, int high)
{
    QStringList chosen;
    const int count = between(low, high);
    for (int i = 0; i < count; ++i) {
        const QString &id = ids.at(between(0, int(ids.size()) - 1));
        if (!chosen.contains(id))
            chosen.append(id);
    }
    return chosen;
}

std::shared_ptr<StoreRoot> DataGenerator::generate(int itemCount)
{
    auto model = std::make_shared<StoreRoot>();
    model->version = QStringLiteral("1.0.0");
    model->customA = QStringLiteral("Insured value");
    model->customB = QStringLiteral("Shipping cost");
    model->customC = QStringLiteral("Inventory tag");
    model->customD = QStringLiteral("Colour");
    model->weightUnit = QStringLiteral("kg");
    model->unitPrice = false;

    // Every array is present, also those this data set leaves empty.
    ensureList(model->journal);
    ensureList(model->insurance);
    ensureList(model->claims);
    ensureList(model->events);
    ensureList(model->loans);
    ensureList(model->packing);
    ensureList(model->trips);

    Groups groups;
    // Must run before the items are made, as makeItem picks a location, room, collection, tags,
    // documents and an heir from the identifiers it gathers.
    addGroups(*model, groups, itemCount);

    auto &items = ensureList(model->items);
    // Creates the list that addItemDocuments dereferences without a check, so this has to stay
    // ahead of the loop.
    auto &documents = ensureList(model->documents);
    items.reserve(itemCount);
    // Room for two documents an item, which saves regrowing the list; with a larger
    // m_documentsPerItem it still grows as needed.
    documents.reserve(qsizetype(itemCount) * 2);
    for (int i = 0; i < itemCount; ++i) {
        std::shared_ptr<InventoryItem> item = makeItem(i, groups);
        // Comes before the append, which moves the pointer away; it also fills in the item's own
        // document identifiers.
        addItemDocuments(*model, *item);
        items.append(std::move(item));
    }
    // The categories must exist before the monthly values, which log an amount for each of them.
    addLiabilities(*model);
    addMonthlyValues(*model);
    // Drawn after everything else, so that the records above stay as they were.
    addRecordsOfEveryKind(*model);
    return model;
}

// Adds the kinds of records that hang on items: events, policies, loans, manuals, claims and
// journal entries, then packing lists and trips. With no items it leaves the lists as they are.
void DataGenerator::addRecordsOfEveryKind(StoreRoot &model)
{
    const auto &items = listOrEmpty(model.items);
    if (items.isEmpty())
        return;
    // The shares below are whole-number quotients, with at least one record where max is used:
    // 1,000 items give 40 events and 125 journal entries, and 10 items give one of each.
    const int count = int(items.size());
    const auto someItem = [&] { return items.at(between(0, count - 1)); };
    // One item in 25 has an event, a policy and a loan; the dates lie around the data's end.
    addAttentionRecords(model, std::max(1, count / 25), DataNow);
    // Runs over the events just added by addAttentionRecords, and overrides the acknowledgement it
    // drew for those that repeat.
    for (const auto &event : *model.events) {
        // Services and inspections come round again; most remind.
        event->repeats = chance(40);
        // Only a one-off event is acknowledged; a repeating one moves on to its next date.
        if (event->repeats) {
            // Drawn for repeating events alone; a one-off event keeps the period a new event has.
            event->repeatPeriod = between(0, 3);
            event->acked = false;
        }
        event->createNotification = chance(60);
    }
    // Comes before the claims so that home policies can have claims too.
    addLocationPolicies(model);
    addManuals(model);

    // A claim for one policy in ten, a journal entry for one item in eight.
    auto &claims = ensureList(model.claims);
    // Covers item and home policies alike. The loop adds to the claims list and not to the
    // policies it runs over.
    for (const auto &policy : *model.insurance) {
        if (!chance(10))
            continue;
        auto claim = std::make_shared<Claim>();
        claim->ID = identifier();
        // Taken from the policy so that both point at the same thing, which for a home policy is a
        // location's identifier and not an item's.
        claim->itemID = policy->itemID;
        claim->title = pick(ClaimTitles);
        claim->desc = sentences(1);
        claim->policyNo = policy->policyNo;
        claim->date = dateBetween(2022, 2024);
        claim->claimAmount = amount(100, 20000);
        // Six claims in ten are paid at 80 percent, so 1,000 claimed gives 800 paid; the others
        // hold an explicit 0 and not an empty number.
        claim->paidAmount = chance(60) ? Number(*claim->claimAmount * 0.8) : Number(0.0);
        claims.append(std::move(claim));
    }
    auto &journal = ensureList(model.journal);
    for (int i = 0; i < std::max(1, count / 8); ++i) {
        auto entry = std::make_shared<JournalEntry>();
        entry->ID = identifier();
        entry->itemID = someItem()->ID;
        entry->name = pick(JournalNames);
        entry->desc = sentences(1);
        entry->date = dateBetween(2018, 2024);
        entry->amount = amount(0, 800);
        journal.append(std::move(entry));
    }

    // Packing lists of a few dozen items each, and trips that take some of them.
    auto &packing = ensureList(model.packing);
    QStringList packingIDs;
    // A store of 1,000 items gets 4 lists and one of 100,000 gets 54.
    for (int i = 0; i < 4 + count / 2000; ++i) {
        auto list = std::make_shared<PackingList>();
        list->ID = identifier();
        list->name = pick(PackingNames) + QStringLiteral(" %1").arg(i + 1);
        list->note = sentences(1);
        QStringList members;
        // The number of members is drawn once, when the loop starts, and counted down.
        for (int m = between(5, 40); m > 0; --m)
            members.append(someItem()->ID);
        // The same item can be drawn more than once, so a list may end up with fewer members than
        // were drawn.
        members.removeDuplicates();
        list->itemList = members;
        // Noted before the list is moved into the store, for the trips below to refer to.
        packingIDs.append(list->ID);
        packing.append(std::move(list));
    }
    auto &trips = ensureList(model.trips);
    for (int i = 0; i < 2 + count / 10000; ++i) {
        auto trip = std::make_shared<Trip>();
        trip->ID = identifier();
        trip->name = QStringLiteral("Trip to ") + pick(Cities);
        trip->note = sentences(1);
        // One to three draws with repeats dropped; at least four packing lists exist by now, so
        // there is something to pick from.
        trip->packingList = someOf(packingIDs, 1, 3);
        trips.append(std::move(trip));
    }
}

// Fills the fields that item and home policies have in common. The company must be set beforehand,
// because the web address is derived from it.
void DataGenerator::fillPolicyTerms(InsurancePolicy &policy)
{
    policy.contactInfo =
        personName() + QStringLiteral(", +1 555 %1").arg(between(1000000, 9999999));
    // Uses the first word of the company in lower case, so "Rossi Home Insurance" gives the host
    // name part "rossi".
    policy.web = QStringLiteral("https://www.%1.example.com/")
                     .arg(policy.company.toString().section(u' ', 0, 0).toLower());
    // Steps of 50 from 0 to 500, so some policies have no deductible.
    policy.policyDeductible = double(between(0, 10) * 50);
    // Some policies also cover what the household owes others.
    if (chance(30)) {
        // From 50,000 to 1,000,000 in steps of 50,000. Policies that miss the 30 percent chance
        // keep the three liability fields as a new policy has them.
        policy.liability = double(between(1, 20) * 50000);
        policy.liabilityPremium = amount(20, 400);
        policy.liabilityDeductible = double(between(0, 4) * 100);
    }
    policy.payPeriod = between(0, 3);
    policy.isCanceled = chance(5);
}

void DataGenerator::addLocationPolicies(StoreRoot &model)
{
    // Every home is insured as a whole, under the location's identifier.
    auto &policies = ensureList(model.insurance);
    // Makes one policy for each location, so the locations must have been added first.
    for (const auto &location : listOrEmpty(model.locations)) {
        auto policy = std::make_shared<InsurancePolicy>();
        policy->ID = identifier();
        policy->itemID = location->ID;
        policy->company = pick(LastNames) + QStringLiteral(" Home Insurance");
        policy->desc = QStringLiteral("Buildings and contents of ") + location->name.toString();
        policy->policyNo = QStringLiteral("H-%1").arg(between(100000, 999999));
        // Ends between 60 days before DataNow and 365 after it, here 2 October 2024 to 1 December
        // 2025, so a few policies have run out and others are about to.
        policy->dateTo = QDateTime(DataNow.addDays(between(-60, 365)), QTime(0, 0));
        policy->dateFrom = policy->dateTo.addYears(-1);
        policy->policyLimit = amount(200000, 1500000);
        policy->policyPremium = amount(300, 3000);
        // Called after company is set, which the web address needs.
        fillPolicyTerms(*policy);
        policies.append(std::move(policy));
    }
}

void DataGenerator::addManuals(StoreRoot &model)
{
    // One item in ten keeps its manual as a document beside its photos and receipt.
    auto &documents = ensureList(model.documents);
    // Each item is drawn for separately, so one in ten is an average and a small store may get no
    // manual at all.
    for (const auto &item : listOrEmpty(model.items)) {
        if (!chance(10))
            continue;
        auto document = std::make_shared<ItemDocument>();
        document->ID = identifier();
        // The link runs from the document to the item alone; the item's main document and invoice
        // stay as they were.
        document->itemID = item->ID;
        document->name = QStringLiteral("Manual of ") + item->Name.toString();
        document->desc = sentences(1);
        // The identifier doubles as the file name, so it has to be assigned before the paths.
        document->path = DocumentsFolder + document->ID + QStringLiteral(".pdf");
        document->thumbnail = DocumentsFolder + document->ID + QStringLiteral("_t.jpg");
        document->dateAdded = dateBetween(2016, 2024);
        // Manuals have type 1, as deeds do among the location documents; item photos have 0 and
        // receipts 2.
        document->type = 1;
        documents.append(std::move(document));
    }
}

// Makes the records that items are grouped by or refer to, and notes the identifier of each before
// moving it into the store. Contacts are made before locations, which pick a tenant and a manager
// from them.
void DataGenerator::addGroups(StoreRoot &model, Groups &groups, int itemCount)
{
    // Grouping lists grow slowly with the inventory, as they do in real use.
    const int scale = std::max(1, itemCount / 1000);

    auto &tags = ensureList(model.tags);
    // Up to 1,999 items give a scale of 1 and so 18 tags; 100,000 items give 100 and so 315.
    for (int i = 0; i < 15 + 3 * scale; ++i) {
        auto tag = std::make_shared<Tag>();
        tag->ID = identifier();
        // The words repeat once there are more tags than names, so the running number keeps the
        // names apart, as in "Tools 7". Rooms and collections do the same.
        tag->name = pick(TagNames) + QStringLiteral(" %1").arg(i + 1);
        tag->desc = sentences(1);
        tag->hexColorString = pick(TagColors);
        groups.tags.append(tag->ID);
        tags.append(std::move(tag));
    }

    auto &rooms = ensureList(model.rooms);
    for (int i = 0; i < 10 + 2 * scale; ++i) {
        auto room = std::make_shared<Room>();
        room->ID = identifier();
        room->name = pick(RoomNames) + QStringLiteral(" %1").arg(i + 1);
        room->desc = sentences(1);
        // Follows the order of creation, so the positions are distinct and without gaps.
        room->sortOrder = i;
        groups.rooms.append(room->ID);
        rooms.append(std::move(room));
    }

    auto &collections = ensureList(model.collections);
    for (int i = 0; i < 8 + scale; ++i) {
        auto collection = std::make_shared<Collection>();
        collection->ID = identifier();
        collection->name = pick(CollectionNames) + QStringLiteral(" %1").arg(i + 1);
        collection->desc = sentences(1);
        collection->sortOrder = i;
        groups.collections.append(collection->ID);
        collections.append(std::move(collection));
    }

    auto &contacts = ensureList(model.contacts);
    for (int i = 0; i < 12 + 2 * scale; ++i) {
        auto contact = std::make_shared<Contact>();
        contact->ID = identifier();
        contact->name = personName();
        contact->notes = sentences(1);
        contact->address = address();
        // Derived from the name, lower-cased and with a dot for the space, so contacts who share a
        // name share the address as well.
        contact->email =
            contact->name.toString().toLower().replace(u' ', u'.') + QStringLiteral("@example.org");
        contact->phone = QStringLiteral("+1 555 %1").arg(between(1000000, 9999999));
        // A small picture's Base64 text; most contacts have none.
        contact->photo = chance(20)
                             ? QString::fromLatin1(QByteArray(600, char('A' + i % 26)).toBase64())
                             : QStringLiteral("");
        groups.contacts.append(contact->ID);
        contacts.append(std::move(contact));
    }

    auto &categoryDocuments = ensureList(model.listedDocuments);
    for (int i = 0; i < 6 + scale; ++i) {
        auto document = std::make_shared<ListedDocument>();
        document->ID = identifier();
        document->name = QStringLiteral("Household policy %1").arg(i + 1);
        document->desc = sentences(1);
        document->path = DocumentsFolder + document->ID + QStringLiteral(".pdf");
        document->thumbnail = DocumentsFolder + document->ID + QStringLiteral("_t.jpg");
        document->dateAdded = dateBetween(2015, 2024);
        groups.categoryDocuments.append(document->ID);
        categoryDocuments.append(std::move(document));
    }

    // Runs last, when groups.contacts is filled; at least four locations result, so each item
    // finds one.
    addLocations(model, groups, 3 + scale);
}

// Adds count locations with two documents each. groups.contacts must not be empty, and
// groups.locations grows by count.
void DataGenerator::addLocations(StoreRoot &model, Groups &groups, int count)
{
    auto &locations = ensureList(model.locations);
    auto &locationDocuments = ensureList(model.locationDocuments);
    for (int i = 0; i < count; ++i) {
        auto location = std::make_shared<Location>();
        location->ID = identifier();
        location->name = QStringLiteral("%1 house %2").arg(pick(Cities)).arg(i + 1);
        location->desc = sentences(2);
        location->address = address();
        // Rounded to two decimals by amount, like a price, so positions lie on a coarse grid.
        location->longitude = amount(-120.0, 30.0);
        location->latitude = amount(30.0, 60.0);
        location->zoomLevel = between(10, 18);
        location->useGeoLocation = chance(50);
        location->purchaseTS = dateBetween(1990, 2022);
        location->purchasePrice = amount(150000, 900000);
        location->estimatedValue = amount(200000, 1200000);
        location->mortgageAmount = amount(0, 400000);
        location->interestRate = amount(1, 6);
        location->zillowID = QString::number(between(10000000, 99999999));
        // Repeats the identifier set just above, so the two agree.
        location->zillowURL =
            QStringLiteral("https://listings.example.com/home/") + location->zillowID.toString();
        location->managerInfo = personName();
        location->tenantInfo = personName();
        location->bankInfo =
            QStringLiteral("First Savings Bank, account %1").arg(between(100000, 999999));
        location->floorArea = QStringLiteral("%1 m²").arg(between(45, 400));
        location->lotArea = QStringLiteral("%1 m²").arg(between(200, 5000));
        // A fresh identifier that belongs to no record made here, so looking it up in the
        // generated store finds nothing.
        location->propertyTypeID = identifier();
        // Tenant and manager are drawn separately and may be the same contact. The names in
        // managerInfo and tenantInfo are drawn on their own and need not match these two.
        location->tenantID = groups.contacts.at(between(0, int(groups.contacts.size()) - 1));
        location->managerID = groups.contacts.at(between(0, int(groups.contacts.size()) - 1));
        location->hoaInfo = QStringLiteral("Owners' association, meets quarterly");
        location->hoaFee = amount(50, 600);
        location->hoaPeriod = between(0, 3);

        // The first document is a .jpg of type 0 and becomes the location's main one; the second
        // is a .pdf of type 1.
        for (int d = 0; d < 2; ++d) {
            auto document = std::make_shared<ItemDocument>();
            document->ID = identifier();
            document->itemID = location->ID;
            document->name = d == 0 ? QStringLiteral("Front view") : QStringLiteral("Deed");
            document->desc = sentences(1);
            document->path = DocumentsFolder + document->ID +
                             (d == 0 ? QStringLiteral(".jpg") : QStringLiteral(".pdf"));
            document->thumbnail = DocumentsFolder + document->ID + QStringLiteral("_t.jpg");
            document->dateAdded = dateBetween(2015, 2024);
            document->type = d;
            if (d == 0)
                location->PrimaryDocumentID = document->ID;
            // These go to the list for locations and not to model.documents, though the record
            // type is the same.
            locationDocuments.append(std::move(document));
        }
        groups.locations.append(location->ID);
        locations.append(std::move(location));
    }
}

// Changes an existing store in place. Identifiers are left alone, so the references between
// records still hold after names and texts have changed.
void DataGenerator::addExchangeEdgeCases(StoreRoot &model)
{
    const auto piece = [this] { return pick(ExchangePieces); };
    // Puts a piece before the text, after it or in its place, or leaves the text as it is, each
    // one time in four. "Oak lamp" with the piece "a;b" becomes "a;b Oak lamp", "Oak lamp a;b" or
    // "a;b", or stays.
    const auto roughen = [this, &piece](const QString &text) {
        switch (between(0, 3)) {
        case 0:
            return piece() + u' ' + text;
        case 1:
            return text + u' ' + piece();
        case 2:
            return piece();
        default:
            return text;
        }
    };
    // Appends the first four digits of the identifier, because two records whose names were
    // replaced by the same piece would otherwise be indistinguishable by name.
    const auto roughenNames = [&roughen](auto &list) {
        for (auto &record : listOrEmpty(list))
            record->name = roughen(record->name.toString()) + u' ' + record->ID.left(4);
    };
    roughenNames(model.tags);
    roughenNames(model.rooms);
    roughenNames(model.collections);
    roughenNames(model.locations);
    roughenNames(model.contacts);

    QStringList tagIDs;
    for (const auto &tag : listOrEmpty(model.tags))
        tagIDs.append(tag->ID);
    const auto number = [this] {
        return ExchangeNumbers[std::size_t(between(0, int(ExchangeNumbers.size()) - 1))];
    };
    int index = 0;
    for (const auto &item : listOrEmpty(model.items)) {
        const int i = index++;
        // Each field is roughened by itself, so one item can mix changed and unchanged texts.
        // Unlike the grouping records, items get no identifier suffix, and their names can
        // coincide.
        item->Name = roughen(item->Name.toString());
        item->desc = roughen(item->desc.toString());
        item->notes = roughen(item->notes.toString());
        item->serialNumber = roughen(item->serialNumber.toString());
        item->make = roughen(item->make.toString());
        item->model = roughen(item->model.toString());
        item->condition = roughen(item->condition.toString());
        item->warrantyIssuer = roughen(item->warrantyIssuer.toString());
        item->warrantyContract = roughen(item->warrantyContract.toString());
        item->purchasedFrom = roughen(item->purchasedFrom.toString());
        item->propertyAddress = roughen(item->propertyAddress.toString());
        item->managerInfo = roughen(item->managerInfo.toString());
        item->floorArea = roughen(item->floorArea.toString());
        item->lotArea = roughen(item->lotArea.toString());
        item->customC = roughen(item->customC.toString());
        item->customD = roughen(item->customD.toString());
        // The first items hold the named numbers, the others draw them.
        item->customA = i < int(ExchangeNumbers.size()) ? ExchangeNumbers[std::size_t(i)] : number();
        // One in ten has no number at all, which differs from the 0.0 that the list of numbers
        // also contains.
        item->customB = chance(10) ? Number() : Number(number());
        // The first item always has the fractional 2.5, so even a store of one item covers it.
        // Others get it one time in ten, or else a whole number from -2 to 40, zero and negatives
        // included.
        item->quantity = i == 0 || chance(10) ? 2.5 : double(between(-2, 40));
        if (chance(10))
            item->warrantyTerm = Number();
        if (chance(10))
            item->yearBuilt = Number();
        // A default QDateTime is null, which stands for an item without a purchase date.
        if (chance(10))
            item->purchaseTS = QDateTime();
        // About one item in twenty loses its price and as many get a negative one.
        // addMonthlyValues dereferences the price of each item, so this must come after it.
        if (chance(10))
            item->purchasePrice = chance(50) ? Number() : Number(-amount(1, 500));
        // Half of the chosen items cost nothing to replace, the others between a million and a
        // thousand million.
        if (chance(10))
            item->replacementCost = chance(50) ? Number(0.0) : Number(amount(1e6, 1e9));
        // Replaces the one to four tags from makeItem with up to 14; repeats are dropped, so a
        // store with few tags yields fewer.
        if (chance(3) && !tagIDs.isEmpty())
            item->tags = someOf(tagIDs, 11, 14);
    }
}

// Fills one item whose references point at records in groups. The index, counted from 0, fixes the
// sort position and the inventory tag; the other values are drawn or derived from drawn ones.
std::shared_ptr<InventoryItem> DataGenerator::makeItem(int index, const Groups &groups)
{
    auto item = std::make_shared<InventoryItem>();
    item->ID = identifier();
    // Kept in a variable because the make, the model number and the warranty issuer all use it and
    // have to agree.
    const QString make = pick(Makes);
    const QString adjective = pick(Adjectives);
    item->Name = adjective + u' ' + pick(Nouns);
    item->desc = sentences(between(1, 3));
    item->tags = someOf(groups.tags, 1, 4);
    item->sortOrder = index;
    item->locationID = groups.locations.at(between(0, int(groups.locations.size()) - 1));
    item->roomID = groups.rooms.at(between(0, int(groups.rooms.size()) - 1));
    item->collectionID = groups.collections.at(between(0, int(groups.collections.size()) - 1));
    // The second part is below 100,000,000 and padded to eight digits, giving a fixed width as in
    // SN-4821-00073512.
    item->serialNumber = QStringLiteral("SN-%1-%2")
                             .arg(between(1000, 9999))
                             .arg(next() % 100000000, 8, 10, QLatin1Char('0'));
    item->notes = sentences(between(1, 2));
    // Three items in ten get notes with a line break, which writers of text formats must handle.
    if (chance(30))
        item->notes = item->notes.toString() + QStringLiteral("\nSee also the manual.");
    item->quantity = between(1, 6);
    item->weight = amount(0.1, 80);
    item->yearBuilt = between(1890, 2024);
    item->make = make;
    // The first two letters of the make in capitals and a number, so "Keller & Sohn" can give
    // "KE-417".
    item->model = QStringLiteral("%1-%2").arg(make.left(2).toUpper()).arg(between(100, 9999));
    item->condition = pick(Conditions);
    item->warrantyIssuer = make + QStringLiteral(" Service");
    item->warrantyContract = QStringLiteral("WC-%1").arg(between(100000, 999999));
    item->purchasedFrom = pick(Sellers);
    item->purchaseTS = dateBetween(1995, 2024);
    item->purchasePrice = amount(5, 5000);
    item->isDepreciable = chance(60);
    item->depreciationRate = amount(0.02, 0.25);
    // Multiples of 12 from 0 to 60.
    item->warrantyTerm = between(0, 5) * 12;
    item->zillowID = QString::number(between(10000000, 99999999));
    item->zillowURL =
        QStringLiteral("https://listings.example.com/item/") + item->zillowID.toString();
    item->propertyAddress = address();
    // Refers to the shared household documents from addGroups; the item's own photos and receipt
    // are made by addItemDocuments.
    item->documentList = someOf(groups.categoryDocuments, 1, 2);
    item->zoomLevel = 1;
    item->managerInfo = personName();
    item->floorArea = QStringLiteral("%1 m²").arg(between(1, 40));
    item->lotArea = QStringLiteral("%1 m²").arg(between(1, 100));
    item->heirID = groups.contacts.at(between(0, int(groups.contacts.size()) - 1));
    // The first two custom fields hold numbers and the next two texts, which addExchangeEdgeCases
    // relies on when it rewrites them.
    item->customA = amount(10, 8000);
    item->customB = amount(0, 300);
    // Counts from 1 with six digits, so index 0 gives INV-000001; from a million items on, the
    // number simply grows wider.
    item->customC = QStringLiteral("INV-%1").arg(index + 1, 6, 10, QLatin1Char('0'));
    item->customD = QStringLiteral("Colour: ") + pick(TagColors).toLower();
    item->trackValues = true;
    item->createTS = dateBetween(2016, 2023);
    item->syncked = chance(10);
    item->archived = chance(5);
    item->replacementCost = amount(5, 6000);
    item->updateTS = dateBetween(2023, 2024);
    return item;
}

// Needs the finished item, as names are built from its name and seller, and a documents list that
// already exists, since it is dereferenced unchecked.
void DataGenerator::addItemDocuments(StoreRoot &model, InventoryItem &item)
{
    auto &documents = *model.documents;
    // A photo that is the item's main document, a receipt that is its invoice, more photos.
    for (int d = 0; d < m_documentsPerItem; ++d) {
        auto document = std::make_shared<ItemDocument>();
        document->ID = identifier();
        document->itemID = item.ID;
        // For a lamp the names are "Photo of lamp" for the first, the seller's receipt for the
        // second, and "Photo 2 of lamp" for the third.
        document->name = d == 0 ? QStringLiteral("Photo of ") + item.Name.toString()
                         : d == 1
                             ? QStringLiteral("Receipt from ") + item.purchasedFrom.toString()
                             : QStringLiteral("Photo %1 of %2").arg(d).arg(item.Name.toString());
        document->desc = sentences(1);
        document->path = DocumentsFolder + document->ID +
                         (d == 1 ? QStringLiteral(".pdf") : QStringLiteral(".jpg"));
        document->thumbnail = DocumentsFolder + document->ID + QStringLiteral("_t.jpg");
        document->dateAdded = dateBetween(2016, 2024);
        document->type = d == 1 ? 2 : 0;
        if (d == 0)
            item.PrimaryDocumentID = document->ID;
        else
            item.InvoiceDocumentID = document->ID;
        documents.append(std::move(document));
    }
}

// Makes one category for each name, in the order of the names. They are InventoryItem records but
// live in liabilityCategories, so loops over the items do not meet them.
void DataGenerator::addLiabilities(StoreRoot &model)
{
    auto &liabilities = ensureList(model.liabilityCategories);
    for (int i = 0; i < int(LiabilityNames.size()); ++i) {
        auto category = std::make_shared<InventoryItem>();
        category->ID = identifier();
        category->Name = QString::fromUtf8(LiabilityNames[std::size_t(i)]);
        category->desc = sentences(1);
        category->sortOrder = i;
        category->trackValues = true;
        category->createTS = dateBetween(2016, 2023);
        category->updateTS = dateBetween(2023, 2024);
        liabilities.append(std::move(category));
    }
}

// Writes one log a month with a value for each item and each liability, so the number of records
// is the months times both counts. Items need a purchase price and the liability categories must
// already be there.
void DataGenerator::addMonthlyValues(StoreRoot &model)
{
    const auto &items = listOrEmpty(model.items);
    const auto &liabilities = listOrEmpty(model.liabilityCategories);
    auto &logs = ensureList(model.monthlyValues);
    const QDate startDate(1900, 1, 1);
    constexpr int Year = 2023;

    // Newest month first, the order the store keeps them in.
    for (int month = MonthCount; month >= 1; --month) {
        auto log = std::make_shared<MonthlyValues>();
        log->year = Year;
        log->month = month;
        // Counts the days from 1 January 1900 to the first of the month, so January 2023 gives
        // 44925.
        log->TS = double(startDate.daysTo(QDate(Year, month, 1)));
        log->note = QStringLiteral("Values of %1/%2. ").arg(month).arg(Year) + sentences(1);

        double assets = 0;
        auto &assetLogs = ensureList(log->assetLogs);
        assetLogs.reserve(items.size());
        for (const auto &item : items) {
            auto value = std::make_shared<ItemMonthValue>();
            value->categoryID = item->ID;
            value->year = Year;
            value->month = month;
            // The last month has the full price and each earlier one 0.4 percent of it less: a
            // price of 1,000 gives 1,000, then 996 and 992 going back.
            const double drift = 1.0 - 0.004 * (MonthCount - month);
            value->value = std::round(*item->purchasePrice * drift * 100.0) / 100.0;
            // Some values were entered in a foreign currency.
            if (chance(12)) {
                // The value stays in the store's own currency and the foreign one is worked out
                // from it: 100 at a rate of 1.25 gives 80. The rate is at least 0.5, so the
                // division is always defined.
                value->exchangeRate = amount(0.5, 1.6);
                value->foreignValue =
                    std::round(*value->value / *value->exchangeRate * 100.0) / 100.0;
            }
            // Added before the append below moves the pointer away. The sum uses the rounded
            // values, so it matches what the entries show.
            assets += *value->value;
            assetLogs.append(std::move(value));
        }

        double owed = 0;
        auto &liabilityLogs = ensureList(log->liabilityLogs);
        for (const auto &category : liabilities) {
            auto value = std::make_shared<ItemMonthValue>();
            value->categoryID = category->ID;
            value->year = Year;
            value->month = month;
            // Drawn afresh each month, so a liability jumps about where an item's value moves
            // steadily.
            value->value = amount(500, 250000);
            owed += *value->value;
            liabilityLogs.append(std::move(value));
        }

        // Rounding again removes the small errors that adding many doubles leaves behind.
        log->assets = std::round(assets * 100.0) / 100.0;
        log->liabilities = std::round(owed * 100.0) / 100.0;
        // Assets less liabilities, so it is negative when more is owed than owned.
        log->ks = std::round((assets - owed) * 100.0) / 100.0;
        logs.append(std::move(log));
    }
}

// Adds count events, count policies and count loans, each for an item drawn at random, so an item
// can have several or none. Without items it returns before drawing. Records already in the store
// stay, and a further call adds to them.
void DataGenerator::addAttentionRecords(StoreRoot &model, int count, const QDate &around)
{
    const auto &items = listOrEmpty(model.items);
    if (items.isEmpty())
        return;
    const auto someItem = [&] { return items.at(between(0, int(items.size()) - 1)); };
    // Both limits are included, and the time lies between 07:00 and 22:59. dateNear(365, 0)
    // therefore never passes the day given as around.
    const auto dateNear = [&](int daysBefore, int daysAfter) {
        return QDateTime(around.addDays(between(-daysBefore, daysAfter)),
                         QTime(between(7, 22), between(0, 59)));
    };
    const auto &contacts = listOrEmpty(model.contacts);
    auto &events = ensureList(model.events);
    auto &policies = ensureList(model.insurance);
    auto &loans = ensureList(model.loans);
    for (int i = 0; i < count; ++i) {
        auto event = std::make_shared<ItemEvent>();
        event->ID = identifier();
        event->itemID = someItem()->ID;
        event->name = pick(EventNames);
        event->desc = sentences(1);
        event->date = dateNear(365, 365);
        // Starts out equal to the event's own date, so the event is next due when it first takes
        // place.
        event->nextDate = event->date;
        event->acked = chance(30);
        // The event editor marks every event it saves as its own schedule.
        event->repeatDefID = event->ID;
        events.append(std::move(event));

        auto policy = std::make_shared<InsurancePolicy>();
        policy->ID = identifier();
        policy->itemID = someItem()->ID;
        policy->company = pick(LastNames) + QStringLiteral(" Insurance");
        policy->desc = sentences(1);
        policy->policyNo = QStringLiteral("P-%1").arg(between(100000, 999999));
        // Ends up to a year before or after the given day, so about half of these policies have
        // run out by then.
        policy->dateTo = dateNear(365, 365);
        policy->dateFrom = policy->dateTo.addYears(-1);
        policy->policyLimit = amount(1000, 100000);
        policy->policyPremium = amount(50, 2000);
        fillPolicyTerms(*policy);
        policies.append(std::move(policy));

        auto loan = std::make_shared<Loan>();
        loan->ID = identifier();
        loan->itemID = someItem()->ID;
        // Items are lent to contacts, and the loan shows the borrower's name as it was then.
        if (contacts.isEmpty()) {
            loan->name = personName();
        } else {
            // The borrower's identifier is set here alone; a loan made without contacts has a name
            // and no link.
            const auto &borrower = contacts.at(between(0, int(contacts.size()) - 1));
            loan->loanedToID = borrower->ID;
            loan->name = borrower->name;
        }
        loan->note = sentences(1);
        // Lies on the given day or up to a year before it, so no loan starts on a later day.
        loan->loanDate = dateNear(365, 0);
        loan->returnDateSet = chance(70);
        // Filled in 7 to 120 days after the loan even where returnDateSet is false, so the date by
        // itself does not tell that a return was agreed.
        loan->returnDate = loan->loanDate.addDays(between(7, 120));
        loan->returned = chance(30);
        loan->numItemsLoaned = 1;
        // Follows the returned flag, so that the count and the flag agree: 1 of 1 when returned, 0
        // of 1 when not.
        loan->numItemsReturned = loan->returned ? 1 : 0;
        loans.append(std::move(loan));
    }
}
