#include "exchange/CSVColumnMapping.h"
#include "exchange/CSVFormulaGuard.h"
#include "exchange/CSVImporter.h"
#include "exchange/CSVItemExport.h"
#include "model/DV_InventoryItem.h"
#include "model/KSP_Model.h"
#include "platform/LocaleProvider.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

using Lines = QList<QStringList>;

// Texts a household's records hold, and the ones that trip up a CSV file or a spreadsheet.
const QStringList &textPieces()
{
    static const QStringList pieces = {
        "Clock", "brass, old", "say \"hi\"", "=SUM(A1:A9)", "+49 30 1234", "-20% off",
        "@home", "'quoted",    "''=x",       "Größe",       "日本",        "a;b",
        "1,200", "42",         "x'=y",       "=",           "(note)",      "tab\there",
    };
    return pieces;
}

class CSVRoundTrip : public StoreFixture
{
protected:
    QString text(bool withBreaks = false)
    {
        const QStringList &pieces = textPieces();
        QString value = pieces.at(m_random.bounded(int(pieces.size())));
        const int more = m_random.bounded(3);
        for (int i = 0; i < more; ++i) {
            value +=
                withBreaks && m_random.bounded(3) == 0 ? QStringLiteral("\n") : QStringLiteral(" ");
            value += pieces.at(m_random.bounded(int(pieces.size())));
        }
        return value;
    }
    // Cents, as people type amounts: 3858.04, -12.5, 0.07.
    Number amount()
    {
        if (m_random.bounded(10) == 0)
            return std::nullopt;
        const qint64 cents = m_random.bounded(-5'000'00, 50'000'000'00LL);
        return double(cents) / 100.0;
    }
    Number whole(int low, int high)
    {
        return m_random.bounded(8) == 0 ? Number() : Number(m_random.bounded(low, high));
    }

    // 1,000 items with every field the export writes, and their related records.
    void fill()
    {
        model().customA = QStringLiteral("Weight");
        model().customB = QStringLiteral("=Width");
        model().customC = QStringLiteral("Shelf, row");
        model().customD = QStringLiteral("Note");
        QStringList tagIDs, locationIDs, roomIDs, collectionIDs, heirIDs;
        for (int i = 0; i < 12; ++i) {
            const QString name = QStringLiteral("%1 %2").arg(text()).arg(i);
            tagIDs << store().insertNewTag(name, {}, QStringLiteral("RED"))->ID;
            locationIDs << store().insertNewLocation(name, {}, {})->ID;
            roomIDs << store().insertNewRoom(name, {})->ID;
            collectionIDs << store().insertNewCollection(name, {})->ID;
            heirIDs << store().insertNewContact(name, {})->ID;
        }
        const auto pick = [this](const QStringList &IDs) {
            return m_random.bounded(5) == 0 ? QString() : IDs.at(m_random.bounded(12));
        };
        for (int i = 0; i < 1000; ++i) {
            auto item = store().insertNewAssetCategory(QStringLiteral("%1 #%2").arg(text()).arg(i),
                                                       text(true));
            item->serialNumber = text();
            item->quantity = whole(-3, 500);
            item->yearBuilt = whole(1700, 2030);
            item->make = text();
            item->model = text();
            item->condition = text();
            item->warrantyIssuer = text();
            item->warrantyContract = text();
            item->warrantyTerm = whole(0, 120);
            item->purchasedFrom = text();
            if (m_random.bounded(6) != 0)
                item->purchaseTS =
                    QDateTime(QDate(1990, 1, 1).addDays(m_random.bounded(12000)), QTime(0, 0));
            item->replacementCost = amount();
            item->purchasePrice = amount();
            item->propertyAddress = text();
            item->managerInfo = text();
            item->floorArea = text();
            item->lotArea = text();
            item->notes = text(true);
            item->customA = m_random.bounded(4) == 0 ? Number() : amount();
            item->customB = whole(-50, 50);
            item->customC = text();
            item->customD = text();
            item->locationID = pick(locationIDs);
            item->roomID = pick(roomIDs);
            item->collectionID = pick(collectionIDs);
            item->heirID = pick(heirIDs);
            QStringList tags;
            const int count = m_random.bounded(11);
            for (int t = 0; t < count; ++t)
                tags << tagIDs.at(m_random.bounded(12));
            item->tags = tags;
        }
    }

    // Every field the file carries, line breaks as the export writes them.
    static QStringList fieldsOf(const DV_InventoryItem &item)
    {
        const auto oneLine = [](QString value) { return value.replace(QLatin1Char('\n'), ' '); };
        const auto number = [](const Number &value) {
            return value ? QString::number(*value, 'g', 17) : QStringLiteral("none");
        };
        const auto nameOf = [](const auto &record) {
            return record ? record->name.toString() : QString();
        };
        QStringList fields = {
            item.Name,
            oneLine(item.desc.toString()),
            item.serialNumber,
            number(item.quantity),
            number(item.yearBuilt),
            item.make,
            item.model,
            item.condition,
            item.warrantyIssuer,
            item.warrantyContract,
            number(item.warrantyTerm),
            item.purchasedFrom,
            item.purchaseTS.date().toString(Qt::ISODate),
            number(item.replacementCost),
            number(item.purchasePrice),
            item.propertyAddress,
            item.managerInfo,
            item.floorArea,
            item.lotArea,
            oneLine(item.notes.toString()),
            number(item.customA),
            number(item.customB),
            item.customC,
            item.customD,
            nameOf(store().getLocationFromID(item.locationID)),
            nameOf(store().getRoomFromID(item.roomID)),
            nameOf(store().getCollectionFromID(item.collectionID)),
            nameOf(store().getHeirFromID(item.heirID)),
        };
        for (const QString &ID : item.tags.value_or(QStringList()))
            fields << nameOf(store().getTagFromID(ID));
        return fields;
    }
    static QList<QStringList> allFields()
    {
        QList<QStringList> all;
        for (const auto &item : listOrEmpty(model().assetscat))
            all << fieldsOf(*item);
        return all;
    }

    QRandomGenerator m_random{20240309};
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CSVRoundTrip, AThousandItemsComeBackWithEveryAmountAndText)
{
    const struct
    {
        QLocale locale;
        const char *currency;
    } locales[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "USD"},
        {QLocale(QLocale::German, QLocale::Germany), "EUR"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "JPY"},
    };
    for (const auto &[locale, currency] : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        FakeLocaleProvider provider(locale, QString::fromLatin1(currency));
        ScopedLocaleProvider scoped(provider);
        store().appData = std::make_shared<KSP_Model>();
        fill();
        const QList<QStringList> before = allFields();

        const QString path = m_dir.filePath(QStringLiteral("items.csv"));
        ASSERT_EQ(CSVItemExport::exportToCSV(store(), path), std::nullopt);
        Lines lines;
        ASSERT_EQ(CSVImporter::importCSVFromFilePath(path, lines), std::nullopt);
        const CSVColumnMapping mapping = CSVColumnMapping::propose(
            lines.value(0), store().dvColumns,
            {model().customA, model().customB, model().customC, model().customD});
        ASSERT_EQ(CSVImporter(store()).importRecords(lines, mapping.inputColumns,
                                                     mapping.mappedArray, QString(),
                                                     QStringLiteral("yyyy-MM-dd"), true),
                  std::nullopt);

        const QList<QStringList> after = allFields();
        ASSERT_EQ(after.size(), before.size());
        int differing = 0;
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (after.at(i) != before.at(i) && ++differing <= 3)
                ADD_FAILURE() << "item " << i << "\n  out: "
                              << before.at(i).join(QStringLiteral(" | ")).toStdString()
                              << "\n  in:  "
                              << after.at(i).join(QStringLiteral(" | ")).toStdString();
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(CSVFormulaGuard, GuardsFormulaSignsAndTakesOnlyItsOwnApostropheOff)
{
    const struct
    {
        QString value;
        QString written;
    } cases[] = {
        {"=SUM(A1)", "'=SUM(A1)"},
        {"+49", "'+49"},
        {"-3", "'-3"},
        {"@home", "'@home"},
        {"'=x", "''=x"},
        {"'quoted", "'quoted"},
        {"x=1", "x=1"},
        {"", ""},
        {"'", "'"},
        {"(12)", "(12)"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CSVFormulaGuard::guarded(c.value), c.written) << c.value.toStdString();
        EXPECT_EQ(CSVFormulaGuard::unguarded(c.written), c.value) << c.value.toStdString();
    }
    // A spreadsheet's own text marker before a formula sign comes off on import too.
    EXPECT_EQ(CSVFormulaGuard::unguarded(QStringLiteral("'+1 555")), QStringLiteral("+1 555"));
}
