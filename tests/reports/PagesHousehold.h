#pragma once

#include "model/Collection.h"
#include "model/Contact.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/ItemMonthValue.h"
#include "model/Location.h"
#include "model/MonthlyValues.h"
#include "model/Room.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "platform/DataFolder.h"
#include "reports/ReportOptions.h"
#include "reports/ReportPdfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <memory>

// A household built in code for the page tests, installed as the shared store while it lives.
class PagesHousehold
{
public:
    PagesHousehold() : model(std::make_shared<StoreRoot>()) { Store::shared().appData = model; }
    ~PagesHousehold() { Store::shared().appData.reset(); }
    PagesHousehold(const PagesHousehold &) = delete;
    PagesHousehold &operator=(const PagesHousehold &) = delete;

    template <typename Record>
    std::shared_ptr<Record> named(RecordList<Record> &list, const QString &name)
    {
        auto record = std::make_shared<Record>();
        record->ID = QStringLiteral("ID-%1").arg(++m_next);
        record->name = name;
        ensureList(list).append(record);
        Store::shared().noteRecordsChanged();
        return record;
    }
    std::shared_ptr<Location> location(const QString &name)
    {
        return named(model->locations, name);
    }
    std::shared_ptr<Room> room(const QString &name) { return named(model->rooms, name); }
    std::shared_ptr<Contact> contact(const QString &name) { return named(model->contacts, name); }

    std::shared_ptr<InventoryItem> item(const QString &name, const QString &locationID = {},
                                        const QString &roomID = {}, Number price = {})
    {
        auto item = std::make_shared<InventoryItem>();
        item->ID = QStringLiteral("ITEM-%1").arg(++m_next);
        item->Name = name;
        item->locationID = locationID;
        item->roomID = roomID;
        item->purchasePrice = price;
        ensureList(model->items).append(item);
        Store::shared().noteRecordsChanged();
        return item;
    }

    std::shared_ptr<ItemDocument> document(const InventoryItem &item, const QString &path)
    {
        auto document = std::make_shared<ItemDocument>();
        document->ID = QStringLiteral("DOC-%1").arg(++m_next);
        document->itemID = item.ID;
        // Documents are read from the documents folder only: a fixture elsewhere is copied in.
        const QString documents = DataFolder::documentsPath();
        QString inside = path;
        if (!path.isEmpty() && !path.startsWith(documents + QLatin1Char('/')) &&
            QFileInfo(path).isFile()) {
            inside = QDir(documents).filePath(document->ID + QLatin1Char('-') +
                                              QFileInfo(path).fileName());
            QFile::remove(inside);
            QFile::copy(path, inside);
        }
        document->path = inside;
        ensureList(model->documents).append(document);
        Store::shared().noteRecordsChanged();
        return document;
    }

    // A newest monthly record valuing the given items; records added later are older.
    void monthlyValue(const InventoryItem &item, Number value)
    {
        if (listOrEmpty(model->monthlyValues).isEmpty())
            ensureList(model->monthlyValues).append(std::make_shared<MonthlyValues>());
        auto entry = std::make_shared<ItemMonthValue>();
        entry->categoryID = item.ID;
        entry->value = value;
        ensureList(model->monthlyValues->first()->assetLogs).append(entry);
    }

    std::shared_ptr<StoreRoot> model;

private:
    int m_next = 0;
};

// `text` without any white space: the PDF reader splits and joins words its own way.
inline QString squeezed(QString text)
{
    text.remove(QChar::Nbsp);
    return text.simplified().remove(QLatin1Char(' '));
}

// Whether a page text of pdfPageTexts() shows `text`.
inline bool pdfHas(const QString &page, const QString &text)
{
    return page.contains(squeezed(text));
}

// Every text of a written PDF, page by page, without white space.
inline QStringList pdfPageTexts(const QString &path)
{
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int page = 0; page < pdf.pageCount(); ++page)
        pages << squeezed(pdf.getAllText(page).text());
    return pages;
}

// The page texts of `report` written to a temporary PDF; none when the writing failed.
inline QStringList writtenPages(const ReportPageView &report)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    if (ReportPdfWriter::write(report, path, QStringLiteral("t")))
        return {};
    return pdfPageTexts(path);
}

// Whether the last page's footer reads "Page N of N" with N the number of pages.
inline bool endsOnLastFooter(const QStringList &pages)
{
    const QString n = QString::number(pages.size());
    return !pages.isEmpty() && pdfHas(pages.last(), QStringLiteral("Page %1 of %1").arg(n));
}
