/*
 * Gives the editor's tests a fixed place and time, and short helpers that put records into the
 * store. The constructor installs a US English locale with dollars and a clock at 5 March 2024,
 * 9:30, before SetUp() runs, and both last until the fixture is destroyed. SetUp() then rebuilds
 * the store's currency tables for dollars, and TearDown() rebuilds them for the currency it found.
 * fullItem() builds on the small add helpers and leaves the records it links in members, so that a
 * test can compare IDs.
 */
#pragma once

// A store with the records the item editor reads, for the editor's tests.
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "support/StoreFixture.h"

#include <QTimeZone>

class ItemEditorFixture : public StoreFixture
{
protected:
    ItemEditorFixture()
        : m_locale(QLocale(QStringLiteral("en_US")), QStringLiteral("USD")),
          m_scopedLocale(m_locale), m_clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30))),
          m_scopedClock(m_clock)
    {
    }

    void SetUp() override
    {
        StoreFixture::SetUp();
        // The currency tables follow the pinned locale.
        m_previousCurrency = store().localCurrencyCode;
        store().setUpCurrencies(QStringLiteral("USD"));
    }

    void TearDown() override { store().setUpCurrencies(m_previousCurrency); }

    static std::shared_ptr<Tag> addTag(const QString &name, const QString &colour = "RED")
    {
        return store().insertNewTag(name, QString(), colour);
    }
    static std::shared_ptr<InventoryItem> addItem(const QString &name, int sortOrder = 0)
    {
        auto item = store().insertNewItem(name, QString());
        // Set after the insertion, so the caller's number wins. Items added without one all share
        // 0.
        item->sortOrder = sortOrder;
        return item;
    }
    static std::shared_ptr<ListedDocument> addDocument(const QString &name)
    {
        auto document = std::make_shared<ListedDocument>();
        document->ID = Store::GetUUID();
        document->name = name;
        ensureList(model().listedDocuments).append(document);
        return document;
    }

    // An item with every field the editor shows set, and the records it refers to.
    std::shared_ptr<InventoryItem> fullItem()
    {
        // Meant for one call per test: a second call would insert all the records again and point
        // the members at the new ones.
        location = store().insertNewLocation("Home", QString(), QString());
        store().insertNewLocation("Cabin", QString(), QString());
        room = store().insertNewRoom("Study", QString());
        heir = store().insertNewContact("Ada", QString());
        collection = store().insertNewCollection("Clocks", QString());
        // Added in another order than the item lists them below, so a test can tell the item's
        // order from the store's. The same goes for the two documents.
        kitchen = addTag("Kitchen", "BLUE");
        antiques = addTag("Antiques", "ORANGE");
        addTag("Garage", "GREEN");
        manual = addDocument("Manual");
        receipt = addDocument("Receipt");
        // Belongs to no item, so it remains available for assignment.
        addDocument("Photo");

        auto item = addItem("Grandfather clock");
        item->desc = "Oak case";
        item->serialNumber = "SN-42";
        item->notes = "Wind weekly";
        item->quantity = 2.0;
        item->weight = 1.2;
        item->condition = "Very good";
        item->model = "Regulator";
        item->make = "Howard";
        item->yearBuilt = 1898.0;
        item->propertyAddress = "1 Elm Street";
        item->zillowID = "Z-9";
        item->zillowURL = "https://example.org/z9";
        item->managerInfo = "Bob";
        item->floorArea = "120 m2";
        item->lotArea = "400 m2";
        item->customA = 3.5;
        item->customB = 1000000.0;
        item->customC = "Brass";
        item->customD = "Pendulum";
        item->warrantyIssuer = "Clockworks";
        item->warrantyContract = "W-1";
        item->warrantyTerm = 24.0;
        item->purchasedFrom = "Auction";
        item->purchasePrice = 1234.5;
        item->replacementCost = -12.0;
        item->trackValues = true;
        item->isDepreciable = true;
        item->depreciationRate = 0.075;
        item->archived = true;
        item->locationID = location->ID;
        item->roomID = room->ID;
        item->heirID = heir->ID;
        item->collectionID = collection->ID;
        // The unknown ID stands between two valid ones, so a reader that stopped at it would lose
        // the last.
        item->tags = QStringList{antiques->ID, "NO-SUCH-TAG", kitchen->ID};
        item->documentList = QStringList{receipt->ID, "NO-SUCH-DOC", manual->ID};
        item->purchaseTS = QDateTime(QDate(2001, 2, 3), QTime(10, 0));
        item->createTS = QDateTime(QDate(2002, 4, 5), QTime(11, 0));
        return item;
    }

    // These records stay null until fullItem() has run.
    std::shared_ptr<Location> location;
    std::shared_ptr<Room> room;
    std::shared_ptr<Contact> heir;
    std::shared_ptr<Collection> collection;
    std::shared_ptr<Tag> kitchen;
    std::shared_ptr<Tag> antiques;
    std::shared_ptr<ListedDocument> manual;
    std::shared_ptr<ListedDocument> receipt;

    // The order of declaration counts: each fake is built before the scoped object that installs
    // it, and is destroyed after it.
    FakeLocaleProvider m_locale;
    ScopedLocaleProvider m_scopedLocale;
    FakeClock m_clock;
    ScopedClock m_scopedClock;
    QString m_previousCurrency;
};
