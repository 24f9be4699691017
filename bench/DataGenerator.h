#pragma once

#include "model/StoreRoot.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <span>

// Builds a data set that looks like a large real inventory: every item field filled, the
// grouping records the items name, two documents per item and a manual for one in ten, a
// year of monthly values, and records of every other kind in the proportions of a real
// household: events with reminders, policies and loans to contacts for one item in 25, a
// policy per home, claims, journal entries, packing lists and trips. Document paths name
// files in a made-up documents folder that do not exist; GeneratedDocumentFiles writes real
// ones. The same seed and item count always give the same records, so files and timings can
// be compared between runs and machines.
class DataGenerator
{
public:
    static constexpr quint64 DefaultSeed = 0x5707b00cULL;
    static constexpr int MonthCount = 12;

    explicit DataGenerator(quint64 seed = DefaultSeed);

    std::shared_ptr<StoreRoot> generate(int itemCount);
    // Documents made per item by generate(): a photo, a receipt, then further photos. Two
    // unless set; the records of two are the same as before this could be set.
    void setDocumentsPerItem(int count) { m_documentsPerItem = std::max(1, count); }
    // Adds `count` events, insurance policies and loans each, of random items, dated within
    // a year either side of `around` (the "now" of the lists that show them).
    void addAttentionRecords(StoreRoot &model, int count, const QDate &around);
    // Gives the items and their groups the values a file exchange must carry unchanged and a
    // spreadsheet or a locale could misread: texts with separators, quotes, line breaks,
    // formula signs and apostrophes; numbers such as 2.5, 1.234, 0.00001 and 1e21; negative,
    // zero and absent amounts; absent dates; more than ten tags. Draws its own numbers after
    // generate()'s, so it changes no record it does not touch.
    void addExchangeEdgeCases(StoreRoot &model);

private:
    struct Groups;

    quint64 next();
    int between(int low, int high);
    bool chance(int percent);
    double amount(double low, double high);
    QString identifier();
    QDateTime dateBetween(int firstYear, int lastYear);
    QString pick(std::span<const char *const> words);
    QString sentences(int count);
    QString personName();
    QString address();
    QStringList someOf(const QStringList &ids, int low, int high);

    void addGroups(StoreRoot &model, Groups &groups, int itemCount);
    void addLocations(StoreRoot &model, Groups &groups, int count);
    std::shared_ptr<InventoryItem> makeItem(int index, const Groups &groups);
    void addItemDocuments(StoreRoot &model, InventoryItem &item);
    void addLiabilities(StoreRoot &model);
    void addMonthlyValues(StoreRoot &model);
    void addRecordsOfEveryKind(StoreRoot &model);
    void fillPolicyTerms(InsurancePolicy &policy);
    void addLocationPolicies(StoreRoot &model);
    void addManuals(StoreRoot &model);

    quint64 m_state;
    int m_documentsPerItem = 2;
};
