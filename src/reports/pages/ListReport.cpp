/*
 * Lists the selected items by location and room, with an optional quantity, a third column and
 * totals. The constructor turns each selected item into a row of ready texts, files the row's
 * number and amount into the groups, sorts the numbers within each room and then starts the
 * inherited layout. That layout calls back for headings, room texts and location totals, and
 * drawing later looks up rows by number. Row texts, sums and total wording all depend on the same
 * options, so a change to how an amount is chosen has to be carried through all of them.
 */
#include "reports/pages/ListReport.h"

#include "model/Store.h"
#include "model/StoreRoot.h"
#include "reports/pages/ReportItemSelection.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/ReportValueIndex.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QString trList(const char *text)
{
    return QCoreApplication::translate("ListReport", text);
}

// One level for all three channels, from 0 for black to 1 for white, fully opaque.
QColor listGrey(double g)
{
    return QColor::fromRgbF(g, g, g, 1.0);
}

} // namespace

ListReport::ListReport(const ReportRequest &request, const Store &store)
    : GroupedListReport(request, PageHeightRule::A4Adjusted),
      m_options(std::get<ItemListOptions>(request.options))
{
    // The labels are copied here because drawing has no access to the store; without data they
    // stay empty.
    if (store.appData) {
        const StoreRoot &model = *store.appData;
        m_customLabels[0] = model.customA.toString();
        m_customLabels[1] = model.customB.toString();
        m_customLabels[2] = model.customC.toString();
        m_customLabels[3] = model.customD.toString();
    }
    m_columnNameAttr = ReportText::style(ReportFace::Italic, 9, listGrey(0.45));
    m_columnNameAttrRight = ReportText::style(ReportFace::Italic, 9, listGrey(0.45), Qt::AlignRight);

    const QList<SelectedItem> selected = ReportItemSelection::select(store, request.filters);
    // An empty root serves as the source when the store has no data. It is declared before the
    // index so that it outlives it.
    const StoreRoot noData;
    const ReportValueIndex values(store.appData ? *store.appData : noData);
    m_rows.reserve(std::size_t(selected.size()));
    for (const SelectedItem &entry : selected) {
        const InventoryItem &item = *entry.item;
        const double amount = reportAmount(item, m_options, values);
        // The row's number is its position in m_rows. The groups keep that number and not the row,
        // so m_rows must not be reordered after this loop.
        const int row = int(m_rows.size());
        m_rows.push_back(
            {item.Name, QString::number(intValue(item.quantity)), thirdColumnText(item, amount)});
        // The amount filed here feeds the totals. Its choice between replacement cost and amount
        // matches the one in thirdColumnText, so shown amounts and sums agree.
        mutableGroups().add(entry.LocationName, entry.RoomName, row,
                            usesReplacement() ? replacementValue(item) : amount);
    }
    m_rows.shrink_to_fit();

    for (auto &[key, location] : mutableGroups().locationDictionary()) {
        for (auto &[roomKey, room] : location.roomDictionary) {
            // Compares the rows behind two numbers, so sorting moves the numbers in the room's
            // list and leaves m_rows in place.
            auto byName = [this](int a, int b) {
                return m_rows[std::size_t(a)].name.compare(m_rows[std::size_t(b)].name,
                                                           Qt::CaseInsensitive) < 0;
            };
            if (m_options.isAscending)
                std::stable_sort(room.itemDictionary.begin(), room.itemDictionary.end(), byName);
            else
                std::stable_sort(room.itemDictionary.begin(), room.itemDictionary.end(),
                                 [&byName](int a, int b) { return byName(b, a); });
        }
    }
    // Must come after filing and sorting, because the placed lines copy the row numbers in their
    // present order. It calls this class's virtual texts, which works here since the base class
    // part is complete and the members they read are set; from the base constructor those
    // functions would still be pure virtual.
    layOutGroups();
}

// Custom fields 0 and 1 are numbers and replace the item's value, with a missing one counted as 0.
// Fields 2 and 3 are texts that cannot be summed, so the ordinary report value is used for them.
double ListReport::reportAmount(const InventoryItem &item, const ItemListOptions &options,
                                const ReportValueIndex &values)
{
    if (options.includeCustom && options.customValueID == 0)
        return item.customA.value_or(0.0);
    if (options.includeCustom && options.customValueID == 1)
        return item.customB.value_or(0.0);
    return values.reportValue(item);
}

// A missing or negative cost counts as 0, so it cannot lower a total: -5 gives 0 and 12.5 stays
// 12.5.
double ListReport::replacementValue(const InventoryItem &item)
{
    const double cost = item.replacementCost.value_or(0.0);
    return cost > 0 ? cost : 0.0;
}

// True for the two numeric custom fields. It selects plain decimals over currency and the wording
// of the grand total.
bool ListReport::customIsNumber() const
{
    return m_options.includeCustom &&
           (m_options.customValueID == 0 || m_options.customValueID == 1);
}

// A custom column shows and totals the field itself: replacement costs would contradict its
// heading and its totals wording.
bool ListReport::usesReplacement() const
{
    return m_options.replacementValues && !m_options.includeCustom;
}

bool ListReport::hasThirdColumn() const
{
    return m_options.includeSN || m_options.includeValue || m_options.includeCustom;
}

// The 165 units make room for the third column. With a content width of 500 the result is 335, or
// 490 when no third column is chosen.
double ListReport::nameColumnWidth() const
{
    return contentWidth() - (hasThirdColumn() ? 165 : 10);
}

QString ListReport::formatAmount(double amount) const
{
    return customIsNumber() ? ReportNumbers::decimal(amount) : ReportNumbers::currency(amount);
}

// The first match wins: the serial number, then a custom text, then an amount. For a numeric
// custom field the amount passed in is already that field's value.
QString ListReport::thirdColumnText(const InventoryItem &item, double amount) const
{
    if (m_options.includeSN)
        return item.serialNumber.toString();
    if (m_options.includeCustom && (m_options.customValueID == 2 || m_options.customValueID == 3)) {
        const QString &text =
            m_options.customValueID == 2 ? item.customC.toString() : item.customD.toString();
        return text;
    }
    if (m_options.includeValue || customIsNumber())
        return formatAmount(usesReplacement() ? replacementValue(item) : amount);
    return QString();
}

QString ListReport::customLabel(int field) const
{
    // A field number outside 0 to 3 gives an empty label, and so no heading in drawColumnHeadings.
    return field >= 0 && field < 4 ? m_customLabels[field] : QString();
}

QString ListReport::locationHeading(const QString &key, const SummaryLocationInfo &info) const
{
    // Items without a location share one reserved key, which is shown as a translated phrase in
    // place of a name.
    const QString name = key == ReportGroups::undefinedKey()
                             ? trList("(items with unspecified location)")
                             : info.locationName;
    if (!m_options.includeQuantities)
        return name;
    // Counts list entries and not the items' quantities. An Attic with rooms of 2 and 3 rows reads
    // "Attic - 5 item(s)" in the untranslated text.
    int count = 0;
    for (const auto &[roomKey, room] : info.roomDictionary)
        count += int(room.itemDictionary.size());
    return QCoreApplication::translate("ListReport", "%1 - %n item(s)", nullptr, count)
        .arg(ReportText::isolated(name));
}

QString ListReport::roomText(const QString &key, const SummaryRoomInfo &info) const
{
    const QString name =
        key == ReportGroups::undefinedKey() ? trList("(room not specified)") : info.roomName;
    if (!m_options.includeQuantities)
        return name;
    return QCoreApplication::translate("ListReport", "%1 - %n item(s)", nullptr,
                                       int(info.itemDictionary.size()))
        .arg(ReportText::isolated(name));
}

std::optional<QString> ListReport::locationTotal(const SummaryLocationInfo &info) const
{
    // Returning nothing here makes the layout place no total line for the location.
    if (!m_options.includeTotalValue)
        return std::nullopt;
    return formatAmount(info.totalValue);
}

void ListReport::drawItemRow(QPainter &painter, int index, double y) const
{
    const Row &row = m_rows[std::size_t(index)];
    const double x0 = headerStartX;
    const double b = nameColumnWidth();
    // With a name column of b, the name ends at b - 65, the quantity runs from b - 60 to b + 15
    // and the third column starts at b + 20, which leaves gaps of 5. Without quantities the name
    // takes the space up to b + 15.
    if (m_options.includeQuantities) {
        ReportText::drawLine(painter, QPointF(x0 + 15, y), b - 80, row.name, m_itemAttr);
        ReportText::drawLine(painter, QPointF(x0 + b - 60, y), 75, row.quantity, m_snAttr);
    } else {
        ReportText::drawLine(painter, QPointF(x0 + 15, y), b, row.name, m_itemAttr);
    }
    if (!row.thirdColumn.isEmpty())
        ReportText::drawLine(painter, QPointF(x0 + b + 20, y), 150, row.thirdColumn, m_snAttr);
}

void ListReport::drawColumnHeadings(QPainter &painter, int page) const
{
    if (!m_options.showColumnNames)
        return;
    const double x0 = headerStartX;
    // The headings sit 7 below the top of the given page, in the absolute coordinates the rows use
    // too.
    const double yh = page * pageHeight() + 7;
    const double b = nameColumnWidth();
    ReportText::drawLine(painter, QPointF(x0 + 15, yh), 200, trList("Item name"), m_columnNameAttr);
    if (m_options.includeQuantities)
        ReportText::drawLine(painter, QPointF(x0 + b - 60, yh), 75, trList("Quantity"),
                             m_columnNameAttrRight);
    QString third;
    if (m_options.includeSN)
        third = trList("Serial #");
    else if (m_options.includeValue)
        third = trList("Value");
    else if (m_options.includeCustom)
        third = customLabel(m_options.customValueID);
    if (!third.isEmpty())
        ReportText::drawLine(painter, QPointF(x0 + contentWidth() - 165 + 15, yh), 150, third,
                             m_columnNameAttrRight);
    painter.save();
    painter.setPen(QPen(listGrey(0.5), 0.01));
    const double underline = std::trunc(yh + 2);
    painter.drawLine(QPointF(x0, underline), QPointF(pageWidth() - x0, underline));
    painter.restore();
}

// An empty title goes with the missing value in totalValueString. Custom text fields get the
// ordinary wording, since their sums are made of report values.
QString ListReport::totalsTitle() const
{
    if (!m_options.includeTotalValue)
        return QString();
    if (customIsNumber())
        return trList("Total value of custom item field: %1")
            .arg(customLabel(m_options.customValueID));
    if (usesReplacement())
        return trList("Total replacement value of listed items: ");
    return trList("Total value of listed items: ");
}

std::optional<QString> ListReport::totalValueString() const
{
    if (!m_options.includeTotalValue)
        return std::nullopt;
    // Formatted by the same rule as the location totals, so both show currency or both show plain
    // decimals.
    return formatAmount(groups().totalValue());
}
