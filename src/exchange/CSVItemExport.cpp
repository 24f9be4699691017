#include "exchange/CSVItemExport.h"

#include "exchange/BufferedTextWriter.h"
#include "exchange/CSVFormulaGuard.h"
#include "exchange/ExportNames.h"
#include "model/DV_InventoryItem.h"
#include "model/KSCurrencyFormatter.h"
#include "model/KSData.h"
#include "model/KSP_Contact.h"
#include "model/KSP_Model.h"
#include "model/KSP_Tags.h"
#include "platform/AtomicFile.h"

#include <QFileDevice>
#include <QLocale>

#include <functional>

using ExportNames::nameOf;

namespace {

constexpr int ExportedTagColumns = 10;

// Line breaks of the long texts become spaces, so each item stays on one line.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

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
        if (m_started)
            m_text += QLatin1Char(',');
        m_started = true;
    }
    QString &m_text;
    bool m_started = false;
};

QString numberText(const Number &number)
{
    return number ? QString::number(*number, 'g', QLocale::FloatingPointShortest) : QString();
}

QString dateText(const QDateTime &date)
{
    return date.isNull() ? QString() : date.date().toString(Qt::ISODate);
}

QString label(const QString &custom, const char *fallback)
{
    return custom.isEmpty() ? QString::fromLatin1(fallback) : custom;
}

void appendItem(QString &text, const DV_InventoryItem &item, const KSData &store,
                const KSCurrencyFormatter &money)
{
    const auto amount = [&money](const Number &value) {
        return value ? money.stringFromNumber(*value) : QString();
    };
    LineWriter line(text);
    line.quoted(item.Name);
    line.quotedOneLine(item.desc);
    line.plain(item.serialNumber);
    line.plain(numberText(item.quantity));
    line.plain(numberText(item.yearBuilt));
    line.quoted(item.make);
    line.quoted(item.model);
    line.quoted(item.condition);
    line.quoted(item.warrantyIssuer);
    line.quoted(item.warrantyContract);
    line.plain(numberText(item.warrantyTerm));
    line.quoted(item.purchasedFrom);
    line.quoted(dateText(item.purchaseTS));
    line.quoted(amount(item.replacementCost));
    line.quoted(amount(item.purchasePrice));
    line.quoted(item.propertyAddress);
    line.quoted(item.managerInfo);
    line.plain(item.floorArea);
    line.plain(item.lotArea);
    line.quotedOneLine(item.notes);
    line.quoted(numberText(item.customA));
    line.quoted(numberText(item.customB));
    line.quoted(item.customC);
    line.quoted(item.customD);
    line.quoted(nameOf(store.getLocationFromID(item.locationID)));
    line.quoted(nameOf(store.getRoomFromID(item.roomID)));
    line.quoted(nameOf(store.getCollectionFromID(item.collectionID)));
    line.quoted(nameOf(store.getHeirFromID(item.heirID)));
    const QStringList &tags = item.tags.value_or(QStringList());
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

void CSVItemExport::appendCell(QString &out, const StoredText &value, CellForm form)
{
    // Most cells need neither a guard nor doubled quotes: their units are appended as stored.
    const bool appended = value.visit([&out, form](auto view) {
        qsizetype i = 0;
        while (i < view.size() && view.at(i).unicode() == u'\'')
            ++i;
        if (i < view.size() && CSVFormulaGuard::isFormulaSign(QChar(view.at(i).unicode())))
            return false;
        bool quotes = form == CellForm::Quoted;
        for (qsizetype k = 0; k < view.size(); ++k) {
            const char16_t unit = view.at(k).unicode();
            if (unit == u'"')
                return false;
            quotes |= unit == u',' || unit == u'\n' || unit == u'\r';
        }
        if (view.isEmpty())
            return true;
        if (quotes)
            out += QLatin1Char('"');
        out.append(view);
        if (quotes)
            out += QLatin1Char('"');
        return true;
    });
    if (!appended)
        appendCell(out, value.toString(), form);
}

void CSVItemExport::appendCell(QString &out, const QString &value, CellForm form)
{
    // Absent values stay bare, quoted or not.
    if (value.isEmpty())
        return;
    const QString cell = CSVFormulaGuard::guarded(value);
    if (form == CellForm::Plain && !needsQuotes(cell)) {
        out += cell;
        return;
    }
    out += QLatin1Char('"');
    if (cell.contains(QLatin1Char('"'))) {
        QString escaped = cell;
        escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
        out += escaped;
    } else {
        out += cell;
    }
    out += QLatin1Char('"');
}

QString CSVItemExport::moneyText(const Number &amount)
{
    if (!amount)
        return QString();
    const KSCurrencyFormatter money(StoredMoneyDecimals,
                                    KSCurrencyFormatter::parenthesesNegativeFormat);
    return money.stringFromNumber(*amount);
}

QString CSVItemExport::headerLine(const KSData &store)
{
    QString text = QStringLiteral(
        "DV_Name,Description,Serial number,Quantity,Year built,Make,Model,Condition,"
        "Warranty issuer,Warranty contract,Warranty term,Purchased from,Purchase date,"
        "Replacement cost,Price,Property address,Property manager,Floor area,Lot area,Notes");
    const KSP_Model *root = store.appData.get();
    const QString labels[] = {
        label(root ? root->customA.toString() : QString(), "Custom_A"),
        label(root ? root->customB.toString() : QString(), "Custom_B"),
        label(root ? root->customC.toString() : QString(), "Custom_C"),
        label(root ? root->customD.toString() : QString(), "Custom_D"),
    };
    // Of the header, only the labels the user typed may need quoting.
    for (const QString &custom : labels) {
        text += QLatin1Char(',');
        LineWriter(text).plain(custom);
    }
    text += QLatin1String(",Location,Room,Collection,Heir,Tag1,Tag2,Tag3,Tag4,Tag5,Tag6,Tag7,"
                          "Tag8,Tag9,Tag10\n");
    return text;
}

namespace {

// Each line of the export in order, header first; `line` is one buffer used again for each.
void forEachLine(const KSData &store, const std::function<void(const QString &line)> &take)
{
    take(CSVItemExport::headerLine(store));
    if (!store.appData)
        return;
    const KSCurrencyFormatter money(CSVItemExport::StoredMoneyDecimals,
                                    KSCurrencyFormatter::parenthesesNegativeFormat);
    QString line;
    line.reserve(1024);
    for (const std::shared_ptr<DV_InventoryItem> &item : listOrEmpty(store.appData->assetscat)) {
        if (!item)
            continue;
        line.clear();
        appendItem(line, *item, store, money);
        take(line);
    }
}

} // namespace

QString CSVItemExport::exportText(const KSData &store)
{
    QString text;
    if (store.appData)
        text.reserve(listOrEmpty(store.appData->assetscat).size() * 160);
    forEachLine(store, [&text](const QString &line) { text += line; });
    return text;
}

std::optional<QString> CSVItemExport::exportToCSV(const KSData &store, const QString &path)
{
    if (!store.appData)
        return QString();
    // Row by row through one buffer: the file's text is never held whole.
    return AtomicFile::writeStreamed(path, [&store](QFileDevice &file) {
        BufferedTextWriter out(file);
        forEachLine(store, [&out](const QString &line) { out.write(line); });
        return out.finish();
    });
}
