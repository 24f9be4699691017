#include "exchange/CSVImporter.h"

#include "exchange/CSVCellReader.h"
#include "exchange/CSVLineCollector.h"
#include "exchange/CSVReader.h"
#include "media/DocumentFileHandler.h"
#include "media/DocumentFileScheme.h"
#include "model/Collection.h"
#include "model/Contact.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/Location.h"
#include "model/Room.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "model/Tag.h"
#include "platform/CheckedSourceFile.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

// These two are looked up in the file's own header, not among the mapped targets, so they take
// effect whatever the user mapped and must match the header text exactly.
const QString photoHeader = QStringLiteral("Photo Labels and Filenames");
const QString receiptHeader = QStringLiteral("Receipt Labels and Filenames");
constexpr int ImportedTagColumns = 10;

// Colors handed to newly created tags in this order. The ninth new tag of an import starts over
// with BLUE.
const QStringList &tagColorCycle()
{
    static const QStringList colors = {
        QStringLiteral("BLUE"),   QStringLiteral("RED"),   QStringLiteral("YELLOW"),
        QStringLiteral("ORANGE"), QStringLiteral("GREEN"), QStringLiteral("PINK"),
        QStringLiteral("GRAY"),   QStringLiteral("WHITE"),
    };
    return colors;
}

// The targets "Tag1" to "Tag10", built on first use. Their order is the order in which an item's
// tags are listed.
const QStringList &tagKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        for (int n = 1; n <= ImportedTagColumns; ++n)
            list.append(QStringLiteral("Tag%1").arg(n));
        return list;
    }();
    return keys;
}

// The records of one kind by name, the first of a name winning as the store's lookups do;
// built once, so that no cell scans a list.
template <typename T> QHash<QString, QString> namesOf(const RecordList<T> &list)
{
    QHash<QString, QString> names;
    for (const std::shared_ptr<T> &record : listOrEmpty(list)) {
        if (record && !names.contains(record->name.toString()))
            names.insert(record->name.toString(), record->ID);
    }
    return names;
}

// One kind of related record that the file names: which targets feed it, the names the store
// holds, and how a missing one is made.
struct RelatedKind
{
    // Tells whether a column mapped to this target holds names of this kind.
    std::function<bool(const QString &target)> feeds;
    // Name to record ID. It starts with what the store holds and grows as pass 1 creates records,
    // so pass 2 needs lookups alone.
    QHash<QString, QString> names;
    std::function<QString(const QString &name)> create;

    // Gives an empty ID for a blank cell and for a name that is not in the map, so an item without
    // a room, for example, simply refers to none. It never creates a record; pass 1 must have run
    // before.
    QString idFor(const QString &cell) const
    {
        return CSVCellReader::isName(cell) ? names.value(cell, QLatin1String(""))
                                           : QLatin1String("");
    }
};

bool isTarget(const QString &target, const char *key)
{
    return target == QLatin1String(key);
}

} // namespace

QString CSVImporter::nothingToImportWarning()
{
    return QCoreApplication::translate(
        "CSVImporter",
        "Warning: Nothing to import - first line of the CSV file should describe data fields.");
}

// Returns the reason why no item would result, or nullopt when the import can go ahead. It changes
// nothing. The checks run from general to specific, so the user reads the first cause: no data
// lines, then no column for the name, then no name in any line.
std::optional<QString> CSVImporter::whyNothingImports(const QList<QStringList> &lines,
                                                      const QStringList &fromColumns,
                                                      const QStringList &toColumns)
{
    // One line is just the header; an item needs at least a second one.
    if (lines.size() < 2)
        return nothingToImportWarning();
    const QString nameKey = QStringLiteral("DV_Name");
    const CSVCellReader read(toColumns, QString());
    if (!read.isMapped(nameKey)) {
        // Keeps the message short for wide files: with 15 columns the first 12 are quoted and an
        // ellipsis stands for the other 3.
        constexpr qsizetype ShownColumns = 12;
        QStringList shown;
        for (const QString &column : fromColumns.first(std::min(fromColumns.size(), ShownColumns)))
            shown.append(QStringLiteral("\u201c%1\u201d").arg(column));
        if (fromColumns.size() > ShownColumns)
            shown.append(QStringLiteral("\u2026"));
        return QCoreApplication::translate(
                   "CSVImporter", "Nothing was imported: no column of the file is mapped to the "
                                  "item name (DV_Name). The file's columns are: %1.")
            .arg(shown.join(QStringLiteral(", ")));
    }
    // Starts behind the header. A single line with a name is enough, since lines without one are
    // passed over by the import.
    for (qsizetype l = 1; l < lines.size(); ++l) {
        if (CSVCellReader::isName(read.findCSVStringColumn(nameKey, lines.at(l))))
            return std::nullopt;
    }
    return QCoreApplication::translate("CSVImporter",
                                       "Nothing was imported: no line of the file has a name in "
                                       "the column mapped to the item name (DV_Name).");
}

// In the order A, B, C, D; without a root all four are null strings.
std::array<QString, 4> CSVImporter::customLabels(const Store &store)
{
    const StoreRoot *root = store.appData.get();
    if (!root)
        return {};
    return {root->customA.toString(), root->customB.toString(), root->customC.toString(),
            root->customD.toString()};
}

// Judges by the last suffix alone, in any letter case, without opening the file: "Chair.JPG"
// passes, "chair.jpg.pdf" does not.
bool CSVImporter::isImageFile(const QString &path)
{
    static const QSet<QString> extensions = {
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
        QStringLiteral("gif"),  QStringLiteral("bmp"),  QStringLiteral("tif"),
        QStringLiteral("tiff"), QStringLiteral("heic"), QStringLiteral("heif"),
        QStringLiteral("webp"),
    };
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

// Returns an error text, or nullopt on success. The lines are appended to lineArray, so a caller
// that wants just this file must pass an empty list; on an error the list is left as it was.
std::optional<QString> CSVImporter::importCSVFromFilePath(const QString &path,
                                                          QList<QStringList> &lineArray,
                                                          CSVReader::Separator *separator)
{
    if (!QFileInfo::exists(path))
        return QCoreApplication::translate("CSVImporter", "Unable to open selected file!");
    // A FIFO or a device would never end: only a regular file is read.
    const std::optional<CheckedSourceFile> file = CheckedSourceFile::open(path);
    if (!file)
        return QCoreApplication::translate("CSVImporter", "Unable to open selected file!");
    CSVLineCollector delegate;
    if (const std::optional<QString> error = CSVReader::parse(file->file(), delegate, separator))
        return error;
    lineArray.append(delegate.takeLines());
    return std::nullopt;
}

// A warning from importRecords comes before any change to the store, so returning it without
// saving leaves nothing half done. Otherwise the outcome of the save is the outcome of the import.
std::optional<QString> CSVImporter::importFromCSV(const QList<QStringList> &lines,
                                                  const QStringList &fromColumns,
                                                  const QStringList &toColumns,
                                                  const QString &imageFolder,
                                                  const QString &dateFormat, bool overwriteOld)
{
    if (const std::optional<QString> warning =
            importRecords(lines, fromColumns, toColumns, imageFolder, dateFormat, overwriteOld))
        return warning;
    return m_store.saveData(false);
}

std::optional<QString> CSVImporter::importRecords(const QList<QStringList> &lines,
                                                  const QStringList &fromColumns,
                                                  const QStringList &toColumns,
                                                  const QString &imageFolder,
                                                  const QString &dateFormat, bool overwriteOld)
{
    // Counts per import, so the figure of an earlier run on the same importer must not carry over.
    m_filesSkipped = 0;
    // Known before anything changes, so that a file that brings no item leaves the store as
    // it was, also when it was to replace it.
    if (const std::optional<QString> refusal = whyNothingImports(lines, fromColumns, toColumns))
        return refusal;
    // Read with the labels the mapping was made with, before a replacement could drop them.
    const CSVCellReader read =
        CSVCellReader::forImport(lines, fromColumns, toColumns, dateFormat, customLabels(m_store));
    // A store without a root gets one too, because everything below dereferences it.
    if (overwriteOld || !m_store.appData) {
        auto fresh = std::make_shared<StoreRoot>();
        // The labels name the custom columns the mapping was made with: they stay, so that
        // the data imported keeps its meaning and exports under the same header.
        if (m_store.appData) {
            fresh->customA = m_store.appData->customA;
            fresh->customB = m_store.appData->customB;
            fresh->customC = m_store.appData->customC;
            fresh->customD = m_store.appData->customD;
        }
        m_store.appData = std::move(fresh);
        m_store.noteRecordsChanged();
    }
    QDir().mkpath(DataFolder::documentsPath());

    Store &store = m_store;
    // Bound only after a possible replacement. The name maps below are therefore filled from the
    // root that receives the items; after an overwrite they start empty and every name in the file
    // gets a new record.
    const StoreRoot &root = *store.appData;
    // Shared by reference with the tag creator and advanced only when a tag is created, so names
    // the store already holds use up no color.
    qsizetype colorIndex = 0;
    RelatedKind tags{[](const QString &target) { return target.startsWith(QLatin1String("Tag")); },
                     namesOf(root.tags),
                     [&store, &colorIndex](const QString &name) {
                         const QString color = tagColorCycle().at(colorIndex);
                         colorIndex = (colorIndex + 1) % tagColorCycle().size();
                         return store.insertNewTag(name, QString(), color)->ID;
                     }};
    RelatedKind rooms{
        [](const QString &target) { return isTarget(target, "Room"); }, namesOf(root.rooms),
        [&store](const QString &name) { return store.insertNewRoom(name, QString())->ID; }};
    RelatedKind locations{[](const QString &target) { return isTarget(target, "Location"); },
                          namesOf(root.locations),
                          [&store](const QString &name) {
                              return store.insertNewLocation(name, QString(), QString())->ID;
                          }};
    RelatedKind collections{
        [](const QString &target) { return isTarget(target, "Collection"); },
        namesOf(root.collections),
        [&store](const QString &name) { return store.insertNewCollection(name, QString())->ID; }};
    // Heirs are kept as contacts: an existing contact of that name is reused, and a missing one is
    // added there.
    RelatedKind heirs{
        [](const QString &target) { return isTarget(target, "Heir"); }, namesOf(root.contacts),
        [&store](const QString &name) { return store.insertNewContact(name, QString())->ID; }};

    // Pass 1: the related records, kind by kind, column by column, line by line.
    for (RelatedKind *kind : {&tags, &rooms, &locations, &collections, &heirs}) {
        // One set per kind, so that the same word can name both a room and a location.
        QSet<QString> seen;
        for (qsizetype column = 0; column < toColumns.size(); ++column) {
            if (!kind->feeds(toColumns.at(column)))
                continue;
            for (qsizetype l = 1; l < lines.size(); ++l) {
                const QStringList &line = lines.at(l);
                // White space names nothing, as in the editors.
                if (column >= line.size() || !CSVCellReader::isName(line.at(column)))
                    continue;
                const QString &name = line.at(column);
                if (seen.contains(name))
                    continue;
                seen.insert(name);
                if (!kind->names.contains(name))
                    kind->names.insert(name, kind->create(name));
            }
        }
    }

    // Pass 2: the items.
    const qsizetype photoColumn = fromColumns.indexOf(photoHeader);
    // Both headers must be present for either column to be used; indexOf gives -1 for a missing
    // one.
    const qsizetype receiptColumn = fromColumns.indexOf(receiptHeader);
    const bool withFiles = photoColumn >= 0 && receiptColumn >= 0;
    for (qsizetype l = 1; l < lines.size(); ++l) {
        const QStringList &line = lines.at(l);
        const QString name = read.findCSVStringColumn(QStringLiteral("DV_Name"), line);
        if (!CSVCellReader::isName(name))
            continue;
        const std::shared_ptr<InventoryItem> item = store.insertNewItem(name, QLatin1String(""));
        InventoryItem &it = *item;
        // Captures the current line, so it is made anew for each one.
        const auto text = [&read, &line](const char *key) {
            return read.findCSVStringColumn(QLatin1String(key), line);
        };
        it.desc = text("Description");
        it.serialNumber = text("Serial number");
        it.quantity = read.findCSVNumberColumn(QStringLiteral("Quantity"), line);
        it.yearBuilt = read.findCSVNumberColumn(QStringLiteral("Year built"), line);
        it.make = text("Make");
        it.model = text("Model");
        it.condition = text("Condition");
        it.warrantyIssuer = text("Warranty issuer");
        it.warrantyContract = text("Warranty contract");
        it.warrantyTerm = read.findCSVNumberColumn(QStringLiteral("Warranty term"), line);
        it.purchasedFrom = text("Purchased from");
        it.purchaseTS = read.findCSVDateColumn(QStringLiteral("Purchase date"), line);
        it.purchasePrice = read.findCSVMoneyColumn(QStringLiteral("Price"), line);
        it.replacementCost = read.findCSVMoneyColumn(QStringLiteral("Replacement cost"), line);
        it.propertyAddress = text("Property address");
        it.managerInfo = text("Property manager");
        it.floorArea = text("Floor area");
        it.lotArea = text("Lot area");
        it.notes = text("Notes");
        it.locationID = locations.idFor(text("Location"));
        it.roomID = rooms.idFor(text("Room"));
        it.collectionID = collections.idFor(text("Collection"));
        it.heirID = heirs.idFor(text("Heir"));
        it.customA = read.findCSVDecimalColumn(QStringLiteral("CustomA"), line);
        it.customB = read.findCSVDecimalColumn(QStringLiteral("CustomB"), line);
        it.customC = text("CustomC");
        it.customD = text("CustomD");
        it.trackValues = true;

        if (withFiles) {
            // Lines may be shorter than the header, hence the check before each access by
            // position.
            if (photoColumn < line.size())
                storeCellFile(it, line.at(photoColumn), DocumentKind::Photo);
            if (receiptColumn < line.size())
                storeCellFile(it, line.at(receiptColumn), DocumentKind::Receipt);
        }
        // Comes after the photo column on purpose of order: a photo stored from there is already
        // the item's primary one, and this image is then added beside it.
        const QString imageName = text("Image name");
        if (!imageName.isEmpty() && !imageFolder.isEmpty() && isImageFile(imageName))
            storeDocument(it, QDir(imageFolder).filePath(imageName), QString(),
                          DocumentKind::Photo);

        // Blank tag cells add nothing, so the list has no empty IDs: with only Tag1 and Tag3
        // filled it holds two entries.
        QStringList tagIDs;
        for (const QString &key : tagKeys()) {
            const QString ID = tags.idFor(read.findCSVStringColumn(key, line));
            if (!ID.isEmpty())
                tagIDs.append(ID);
        }
        it.tags = tagIDs;
    }
    return std::nullopt;
}

// Expects a label and a path parted by a comma: "Front,/pics/a.jpg" stores /pics/a.jpg under the
// title "Front". Parts after the second are ignored, and a cell without a comma, path or existing
// file is passed over without counting as skipped.
void CSVImporter::storeCellFile(InventoryItem &item, const QString &cell, DocumentKind kind)
{
    const QStringList parts = cell.split(QLatin1Char(','));
    if (parts.size() < 2)
        return;
    const QString &path = parts.at(1);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // Photos must have an image suffix; receipts may be of another type, such as a PDF.
    if (kind == DocumentKind::Photo && !isImageFile(path))
        return;
    storeDocument(item, path, parts.at(0), kind);
}

// The record is inserted first because the copy is stored through it; it is linked to the item
// only once the file is in place. An empty title leaves the document's name as it is.
void CSVImporter::storeDocument(InventoryItem &item, const QString &path, const QString &title,
                                DocumentKind kind)
{
    const std::shared_ptr<ItemDocument> document =
        m_store.insertNewInventoryDocument(item.Name.toString(), QLatin1String(""),
                                           QLatin1String(""), QString(), Clock::current().now());
    // A cell may name a file anywhere the user can read, as the program that wrote the CSV
    // kept them; only a regular file is copied, never a folder, FIFO or device.
    if (DocumentFileScheme::storeFile(*document, path, DocumentFiles::Accept::FilesOnly)) {
        // A record without its file would show an empty document: none is kept.
        m_store.deleteInventoryDocument(document);
        // A result from storeFile means the copy failed. The item stays and the import goes on;
        // just the count tells of it.
        ++m_filesSkipped;
        return;
    }
    document->itemID = item.ID;
    if (!title.isEmpty())
        document->name = title;
    m_store.noteDocumentsEdited();
    // Type 0 marks a photo and 2 a receipt. The first document of each kind becomes the item's
    // primary photo or invoice, and later ones leave that choice alone.
    if (kind == DocumentKind::Photo) {
        document->type = 0;
        if (item.PrimaryDocumentID.isEmpty())
            item.PrimaryDocumentID = document->ID;
    } else {
        document->type = 2;
        if (item.InvoiceDocumentID.isEmpty())
            item.InvoiceDocumentID = document->ID;
    }
    // Without a thumbnail only the preview is missing; the document keeps its file.
    (void)DocumentFileScheme::writeThumbnail(
        *document, DocumentFileHandler::getThumbnailFromFile2(document->path.toString(),
                                                              DocumentFileScheme::ThumbnailFileBox,
                                                              true, FileOrigin::Record));
}
