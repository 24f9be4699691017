/*
 * Builds the CSV text of the store's items, either as one string or streamed into a file. Both
 * ways run through forEachLine, which hands out the header line and then a line for each item that
 * is not null. appendItem fills such a line through LineWriter, which sets the commas, and
 * appendCell, which settles guarding and quoting. Only its position ties a cell to its header, so
 * the header lists and appendItem have to change together. isExportHeader and columnTargets use
 * the same lists to recognise and map a file of this layout.
 */
#include "exchange/CSVItemExport.h"

#include "exchange/BufferedTextWriter.h"
#include "exchange/CSVColumnMapping.h"
#include "exchange/CSVFormulaGuard.h"
#include "exchange/ExportNames.h"
#include "model/Contact.h"
#include "model/InventoryItem.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "model/Tag.h"
#include "platform/AtomicFile.h"

#include <QFileDevice>
#include <QLocale>

#include <algorithm>
#include <functional>

using ExportNames::nameOf;

namespace {

constexpr int ExportedTagColumns = CSVItemExport::TagColumns;

// Line breaks of the long texts become spaces, so each item stays on one line.
QString oneLine(QString text)
{
    // The pair goes first, or each "\r\n" would become two spaces.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// Sets the commas between the cells of one line. It appends to the caller's buffer, which must
// outlive it, and a new line needs a new writer, since end() does not reset the separator state.
class LineWriter
{
public:
    explicit LineWriter(QString &text) : m_text(text) {}

    // A QString or a StoredText.
    template <typename Text> void quoted(const Text &value)
    {
        separate();
        CSVItemExport::appendCell(m_text, value, CSVItemExport::CellForm::Quoted);
    }
    template <typename Text> void plain(const Text &value)
    {
        separate();
        CSVItemExport::appendCell(m_text, value, CSVItemExport::CellForm::Plain);
    }
    // A long text, its line breaks made spaces.
    void quotedOneLine(const StoredText &value)
    {
        // The stored units are searched first, so only a text that has a break is converted and
        // rewritten.
        const bool breaks = value.visit([](auto view) {
            return view.contains(QLatin1Char('\n')) || view.contains(QLatin1Char('\r'));
        });
        if (breaks)
            quoted(oneLine(value.toString()));
        else
            quoted(value);
    }
    void end() { m_text += QLatin1Char('\n'); }

private:
    void separate()
    {
        // A flag, not a test for an empty buffer: an empty first cell still needs a comma after
        // it, and headerLine starts writers on a text that already has content.
        if (m_started)
            m_text += QLatin1Char(',');
        m_started = true;
    }
    QString &m_text;
    bool m_started = false;
};

QString dateText(const QDateTime &date)
{
    // Only the day is written, as in 2024-03-09; the time of day is dropped. A null date gives an
    // empty cell.
    return date.isNull() ? QString() : date.date().toString(Qt::ISODate);
}

// The calls follow the header's order: the twenty leading fields, the four custom fields, four
// names looked up by ID, then the tags. Moving or adding one without the same change in the header
// lists shifts every later cell under a wrong name.
void appendItem(QString &text, const InventoryItem &item, const Store &store)
{
    // Amounts in no locale's money form: a file written in one locale reads in any other.
    const auto amount = [](const Number &value) { return CSVItemExport::plainNumberText(value); };
    LineWriter line(text);
    line.quoted(item.Name);
    line.quotedOneLine(item.desc);
    line.plain(item.serialNumber);
    line.plain(CSVItemExport::plainNumberText(item.quantity));
    line.plain(CSVItemExport::plainNumberText(item.yearBuilt));
    line.quoted(item.make);
    line.quoted(item.model);
    line.quoted(item.condition);
    line.quoted(item.warrantyIssuer);
    line.quoted(item.warrantyContract);
    line.plain(CSVItemExport::plainNumberText(item.warrantyTerm));
    line.quoted(item.purchasedFrom);
    line.quoted(dateText(item.purchaseTS));
    line.quoted(amount(item.replacementCost));
    line.quoted(amount(item.purchasePrice));
    line.quoted(item.propertyAddress);
    line.quoted(item.managerInfo);
    line.plain(item.floorArea);
    line.plain(item.lotArea);
    line.quotedOneLine(item.notes);
    // The first two custom fields hold numbers and need the plain decimal form; the other two are
    // written as texts.
    line.quoted(CSVItemExport::plainNumberText(item.customA));
    line.quoted(CSVItemExport::plainNumberText(item.customB));
    line.quoted(item.customC);
    line.quoted(item.customD);
    line.quoted(nameOf(store.getLocationFromID(item.locationID)));
    line.quoted(nameOf(store.getRoomFromID(item.roomID)));
    line.quoted(nameOf(store.getCollectionFromID(item.collectionID)));
    line.quoted(nameOf(store.getHeirFromID(item.heirID)));
    // value_or returns a temporary, which the const reference keeps alive to the end of the
    // function.
    const QStringList &tags = item.tags.value_or(QStringList());
    // The number of cells is fixed, so every line has as many columns as the header: an item with
    // three tags gets seven empty cells after them. Tags past the tenth are not written;
    // itemsWithTagsLeftOut counts the items concerned.
    for (int k = 0; k < ExportedTagColumns; ++k)
        line.quoted(k < tags.size() ? nameOf(store.getTagFromID(tags.at(k))) : StoredText());
    line.end();
}

bool needsQuotes(const QString &value)
{
    for (const QChar c : value) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            return true;
    }
    return false;
}

} // namespace

// Handles the common cell in one pass, without making a QString. The visitor returns false before
// it has appended anything when the value needs more than that, and the QString overload then
// writes the whole cell. The two overloads have to agree on empty values and on when to quote.
void CSVItemExport::appendCell(QString &out, const StoredText &value, CellForm form)
{
    // Most cells need neither a guard nor doubled quotes: their units are appended as stored.
    const bool appended = value.visit([&out, form](auto view) {
        // Leading apostrophes are passed over, so a value that already has one before a formula
        // sign goes to the guard too.
        qsizetype i = 0;
        while (i < view.size() && view.at(i).unicode() == u'\'')
            ++i;
        if (i < view.size() && CSVFormulaGuard::isFormulaSign(QChar(view.at(i).unicode())))
            return false;
        bool quotes = form == CellForm::Quoted;
        for (qsizetype k = 0; k < view.size(); ++k) {
            const char16_t unit = view.at(k).unicode();
            // A quote must be doubled, which copying the units as stored cannot do.
            if (unit == u'"')
                return false;
            // A comma or line break turns a plain cell into a quoted one: a,b is written as "a,b".
            quotes |= unit == u',' || unit == u'\n' || unit == u'\r';
        }
        // An empty value is a finished cell, so this reports success without writing quotes.
        if (view.isEmpty())
            return true;
        if (quotes)
            out += QLatin1Char('"');
        out.append(view);
        if (quotes)
            out += QLatin1Char('"');
        return true;
    });
    // The converted value is a QString, so this calls the other overload and does not recurse.
    if (!appended)
        appendCell(out, value.toString(), form);
}

void CSVItemExport::appendCell(QString &out, const QString &value, CellForm form)
{
    // Absent values stay bare, quoted or not.
    if (value.isEmpty())
        return;
    // Guarding comes before quoting, so that the apostrophe ends up inside the quotes.
    const QString cell = CSVFormulaGuard::guarded(value);
    if (form == CellForm::Plain && !needsQuotes(cell)) {
        out += cell;
        return;
    }
    out += QLatin1Char('"');
    // The copy is made only when there is a quote to double: 5" pipe becomes "5"" pipe".
    if (cell.contains(QLatin1Char('"'))) {
        QString escaped = cell;
        escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
        out += escaped;
    } else {
        out += cell;
    }
    out += QLatin1Char('"');
}

// These names are part of the file format: isExportHeader compares them exactly and columnTargets
// hands them out as target keys. headerLine joins them unescaped, so none may hold a comma, a
// quote or a line break.
const QStringList &CSVItemExport::leadingHeaders()
{
    static const QStringList headers = {
        QStringLiteral("DV_Name"),          QStringLiteral("Description"),
        QStringLiteral("Serial number"),    QStringLiteral("Quantity"),
        QStringLiteral("Year built"),       QStringLiteral("Make"),
        QStringLiteral("Model"),            QStringLiteral("Condition"),
        QStringLiteral("Warranty issuer"),  QStringLiteral("Warranty contract"),
        QStringLiteral("Warranty term"),    QStringLiteral("Purchased from"),
        QStringLiteral("Purchase date"),    QStringLiteral("Replacement cost"),
        QStringLiteral("Price"),            QStringLiteral("Property address"),
        QStringLiteral("Property manager"), QStringLiteral("Floor area"),
        QStringLiteral("Lot area"),         QStringLiteral("Notes"),
    };
    return headers;
}

// The tag names run from Tag1 to Tag10, under the same constant as the tag cells of appendItem.
// With the four names before them that makes fourteen columns.
const QStringList &CSVItemExport::trailingHeaders()
{
    static const QStringList headers = [] {
        QStringList list = {QStringLiteral("Location"), QStringLiteral("Room"),
                            QStringLiteral("Collection"), QStringLiteral("Heir")};
        for (int k = 1; k <= ExportedTagColumns; ++k)
            list.append(QStringLiteral("Tag%1").arg(k));
        return list;
    }();
    return headers;
}

// The custom columns between the two lists are counted but not compared, since their names are the
// user's. The size is tested first, 20 + 4 + 14 = 38, because first() and last() need that many
// elements.
bool CSVItemExport::isExportHeader(const QStringList &header)
{
    const qsizetype leading = leadingHeaders().size();
    const qsizetype trailing = trailingHeaders().size();
    return header.size() == leading + CustomColumns + trailing &&
           header.first(leading) == leadingHeaders() && header.last(trailing) == trailingHeaders();
}

// Laid out like the header line, with the custom fields' keys where the header has their labels.
const QStringList &CSVItemExport::columnTargets()
{
    static const QStringList targets =
        leadingHeaders() + CSVColumnMapping::customKeys() + trailingHeaders();
    return targets;
}

// QString::number ignores the user's locale, so the decimal sign is always a point. An absent
// number gives an empty text, while a stored zero gives "0".
QString CSVItemExport::plainNumberText(const Number &number)
{
    // Never the exponent form ("1e+06"): a person reads it wrong and spreadsheets keep it as text.
    return number ? QString::number(*number, 'f', QLocale::FloatingPointShortest) : QString();
}

QString CSVItemExport::customHeader(qsizetype field, const QString &label)
{
    return label.isEmpty() ? CSVColumnMapping::defaultCustomHeaders().at(field) : label;
}

QString CSVItemExport::headerLine(const Store &store)
{
    QString text = leadingHeaders().join(QLatin1Char(','));
    const StoreRoot *root = store.appData.get();
    // Without a root record the labels stay empty, and customHeader falls back to the default
    // names.
    const QString labels[CustomColumns] = {
        root ? root->customA.toString() : QString(),
        root ? root->customB.toString() : QString(),
        root ? root->customC.toString() : QString(),
        root ? root->customD.toString() : QString(),
    };
    // Of the header, only the labels the user typed may need quoting.
    for (int i = 0; i < CustomColumns; ++i) {
        // The comma is added here because each label gets a fresh writer, which puts none before
        // its first cell.
        text += QLatin1Char(',');
        LineWriter(text).plain(customHeader(i, labels[i]));
    }
    text += QLatin1Char(',');
    text += trailingHeaders().join(QLatin1Char(','));
    text += QLatin1Char('\n');
    return text;
}

// Counts items, not tags: one with twelve tags counts once, one with exactly ten does not count.
qsizetype CSVItemExport::itemsWithTagsLeftOut(const Store &store)
{
    if (!store.appData)
        return 0;
    const auto &items = listOrEmpty(store.appData->items);
    return std::count_if(items.cbegin(), items.cend(), [](const auto &item) {
        return item && item->tags && item->tags->size() > ExportedTagColumns;
    });
}

namespace {

// Each line of the export in order, header first; `line` is one buffer used again for each.
void forEachLine(const Store &store, const std::function<void(const QString &line)> &take)
{
    // The header goes out before the root record is tested, so exportText gives a header line even
    // for a store without one.
    take(CSVItemExport::headerLine(store));
    if (!store.appData)
        return;
    QString line;
    line.reserve(1024);
    for (const std::shared_ptr<InventoryItem> &item : listOrEmpty(store.appData->items)) {
        if (!item)
            continue;
        line.clear();
        appendItem(line, *item, store);
        // The line is only lent: the next item overwrites it, so `take` must be done with it when
        // it returns.
        take(line);
    }
}

} // namespace

QString CSVItemExport::exportText(const Store &store)
{
    QString text;
    if (store.appData)
        text.reserve(listOrEmpty(store.appData->items).size() * 160);
    forEachLine(store, [&text](const QString &line) { text += line; });
    return text;
}

std::optional<QString> CSVItemExport::exportToCSV(const Store &store, const QString &path)
{
    // Returns before any writing starts, so a file already at the path is left as it is.
    if (!store.appData)
        return QString();
    // Row by row through one buffer: the file's text is never held whole.
    return AtomicFile::writeStreamed(path, [&store](QFileDevice &file) {
        BufferedTextWriter out(file);
        forEachLine(store, [&out](const QString &line) { out.write(line); });
        // This comes after the last line, and its result is what writeStreamed receives as the
        // outcome.
        return out.finish();
    });
}
