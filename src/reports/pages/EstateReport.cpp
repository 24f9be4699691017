/*
 * Lays out the items left to each heir, or just the heirs' contact cards, as a flat list of texts,
 * rules and pictures with fixed positions. The constructor collects items by heir, picks the
 * heirs, and walks a Placer down the pages, which appends to m_placed. Drawing a page then only
 * looks up that page's entries and paints them. This relies on the entries being in page order,
 * which holds because the Placer's page number never goes down.
 */
#include "reports/pages/EstateReport.h"

#include "model/Contact.h"
#include "model/ItemDocument.h"
#include "model/Location.h"
#include "model/Room.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/ReportPicture.h"
#include "reports/pages/ReportValueIndex.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QString trEstate(const char *text)
{
    return QCoreApplication::translate("EstateReport", text);
}

constexpr double itemH = 16, itemSpacing = 2, contactInfoRowH = 14, locationInfoRowH = 11,
                 heirBottomMargin = 15, imageVSpacing = 4, maxImageH = 100;

// Room first, then location: "Kitchen" in "House" gives "Kitchen - House". If only one of them is
// set and found, it stands alone; with neither the text is empty. Both names go into one arg call,
// so a "%1" typed in a name is not taken for a placeholder.
QString locationRow(const Store &store, const InventoryItem &item)
{
    QString text;
    if (!item.locationID.isEmpty()) {
        if (const auto location = store.getLocationFromID(item.locationID))
            text = location->name.toString();
    }
    if (!item.roomID.isEmpty()) {
        if (const auto room = store.getRoomFromID(item.roomID))
            text = text.isEmpty()
                       ? room->name.toString()
                       : QStringLiteral("%1 - %2").arg(ReportText::isolated(room->name.toString()),
                                                       ReportText::isolated(text));
    }
    return text;
}

// Places the report's lines down the pages, starting each page at y 25.
class Placer
{
public:
    Placer(double pageHeight, std::vector<EstateReport::Placed> &out)
        : m_pageHeight(pageHeight), m_out(out)
    {
    }
    // Content begins on page 1, because page 0 is the title page and carries page details only.
    int page = 1;
    double y = 25;

    // The page-advance rule; true when it started a new page.
    bool check()
    {
        // On a page 800 high, y 780 still fits and 781 moves on. A new page sets y back to 25, so
        // spacing added before the check is lost there.
        if (y + 20 > m_pageHeight) {
            newPage();
            return true;
        }
        return false;
    }
    void newPage()
    {
        ++page;
        y = 25;
    }
    void text(double x, double width, const QString &text, EstateReport::Look look)
    {
        m_out.push_back({EstateReport::Placed::Kind::Text, page, x, y, width, 0, text, look, {}});
    }
    // Takes its own y, because rules are drawn above or below the current line without moving it.
    void rule(double x, double width, double atY)
    {
        m_out.push_back({EstateReport::Placed::Kind::Rule, page, x, atY, width, 0, {}, {}, {}});
    }
    void picture(double x, double width, double height, const ItemDocument &document)
    {
        // The document's path travels in the text field, where drawReport reads it for pictures.
        m_out.push_back({EstateReport::Placed::Kind::Picture,
                         page,
                         x,
                         y,
                         width,
                         height,
                         document.path.toString(),
                         {},
                         document.thumbnail.toString()});
    }

private:
    double m_pageHeight;
    std::vector<EstateReport::Placed> &m_out;
};

} // namespace

// Replaces each line break on a copy, leaving the argument alone. "1 Main St\nTown" becomes "1
// Main St, Town", and an empty line in between leaves two commas.
QString EstateReport::flatLine(const QString &text)
{
    QString flat = text;
    return flat.replace(QLatin1Char('\n'), QStringLiteral(", "));
}

EstateReport::EstateReport(const ReportRequest &request, const Store &store)
    : TitlePageReport(request, PageHeightRule::A4Adjusted),
      m_roomInfoAttr(ReportText::style(ReportFace::Regular, 13)),
      m_itemAttr(ReportText::style(ReportFace::Thin, 11)),
      m_snAttr(ReportText::style(ReportFace::Thin, 11, Qt::black, Qt::AlignRight)),
      m_locationInfoAttr(ReportText::style(ReportFace::Thin, 10, Qt::darkGray))
{
    const auto &options = std::get<EstateOptions>(request.options);
    setFilterLineWithoutTitle(options.heirName.isNull() ? QLatin1String("") : options.heirName);
    if (!store.appData)
        return;
    const StoreRoot &model = *store.appData;

    // Every heir's items in the store's order, found in one pass over the items.
    QHash<QString, QList<std::shared_ptr<InventoryItem>>> itemsOfHeir;
    // Archived items are left out here, so an heir who has nothing but archived items does not
    // appear in the report.
    for (const auto &item : listOrEmpty(model.items)) {
        if (item && !item->heirID.isEmpty() && !item->archived)
            itemsOfHeir[item->heirID].append(item);
    }
    QList<std::shared_ptr<Contact>> heirs;
    // Going through the contacts keeps the heirs in the store's order. Items whose heir ID matches
    // no contact are not printed.
    for (const auto &contact : listOrEmpty(model.contacts)) {
        if (!contact || !itemsOfHeir.contains(contact->ID))
            continue;
        if (options.heirID.isEmpty()) {
            heirs.append(contact);
        } else if (contact->ID == options.heirID) {
            heirs.append(contact);
            break;
        }
    }
    // Set before the early return, since hasContent depends on it.
    m_heirCount = int(heirs.size());
    if (heirs.isEmpty())
        return;

    const ReportValueIndex values(model);
    const bool withItems = options.variant == EstateVariant::HeirsWithItems;
    const double x0 = headerStartX;
    const double w1 = pageWidth() - 2 * x0 - 15 - (withItems ? 120 : 155);
    // An item name starts at x0 + 31 and is w1 wide, so the amounts at x0 + w1 + 36 begin 5 to the
    // right of its end.
    const double xv = w1 + x0 + 36;
    const double maxImageW = pageWidth() - 4 * x0;
    Placer at(pageHeight(), m_placed);

    for (qsizetype h = 0; h < heirs.size(); ++h) {
        const Contact &heir = *heirs[h];
        at.y += heirBottomMargin;
        at.text(x0, w1, heir.name.toString(), Look::Name);
        if (!withItems) {
            const QString rows[] = {flatLine(heir.address.toString()), heir.phone.toString(),
                                    heir.email.toString()};
            // An empty address, phone or email still takes its row, so all cards have the same
            // height unless a page break falls inside.
            for (const QString &row : rows) {
                at.y += itemH + itemSpacing;
                at.check();
                at.text(x0, w1, row, Look::Contact);
            }
            // With the last row at y 120, the rule is drawn at 136 and y moves to 144; the next
            // heir's margin of 15 then puts the name at 159.
            at.rule(0, pageWidth(), std::trunc(at.y + itemH));
            at.y += 4 * itemSpacing + itemH;
            at.check();
            continue;
        }
        // With items, each heir begins with y at 25, so this block needs no page checks: the name
        // is at 40, the contact rows at 54, 68 and 82, the list title at 104 and the first item at
        // 122.
        at.y += contactInfoRowH;
        at.text(x0 + 10, w1, trEstate("Address: %1").arg(flatLine(heir.address.toString())),
                Look::Contact);
        at.y += contactInfoRowH;
        at.text(x0 + 10, w1, trEstate("Phone:   %1").arg(flatLine(heir.phone.toString())),
                Look::Contact);
        at.y += contactInfoRowH;
        at.text(x0 + 10, w1, trEstate("Email:   %1").arg(flatLine(heir.email.toString())),
                Look::Contact);
        at.y += 3 * itemSpacing + itemH;
        at.text(x0 + 10, w1 - 10, trEstate("Item list:"), Look::Name);
        at.y += itemH + itemSpacing;

        double total = 0;
        int n = 1;
        for (const auto &item : std::as_const(itemsOfHeir[heir.ID])) {
            const double value = values.reportValue(*item);
            // Wide enough for three digits, which would be cut at the narrower width.
            at.text(x0 + 15, 16, QString::number(n), Look::Contact);
            at.text(x0 + 31, w1, item->Name.toString(), Look::Contact);
            at.text(xv, 110, ReportNumbers::currency(value), Look::Amount);
            // The first item's location goes at 133, and without a photo the next item follows at
            // 153.
            at.y += locationInfoRowH;
            at.check();
            at.text(x0 + 31, w1 - 16, locationRow(store, *item), Look::Location);
            if (options.showItemPhoto) {
                if (const auto picture =
                        store.getAnyOrMainDocumentForItemID(item->ID, item->PrimaryDocumentID)) {
                    // The usual check asks for only 20 free units, but a picture needs 128 with
                    // its spacing. On a page 800 high it stays on the page up to y 672.
                    if (at.y + 20 + 2 * imageVSpacing + maxImageH > pageHeight())
                        at.newPage();
                    at.y += imageVSpacing;
                    at.picture(x0 + 15, maxImageW, maxImageH, *picture);
                    at.y += imageVSpacing + maxImageH;
                    at.check();
                }
            }
            at.y += 2 * itemSpacing + itemH;
            at.check();
            ++n;
            total += value;
        }
        // After the last item y has already moved to where another would start. If that is 153,
        // the rule lands at 139, between the last location line and the total at 153.
        at.rule(xv, 110, std::trunc(at.y - itemH + itemSpacing));
        at.text(x0 + 10, w1, trEstate("Heir signature:"), Look::Contact);
        at.text(xv - 70, 70, trEstate("Total:"), Look::Contact);
        at.text(xv, 110, ReportNumbers::currency(total), Look::Amount);
        at.y += itemH + itemSpacing;
        // The next heir starts a page of its own, unless the last row already began one.
        if (!at.check() && h + 1 < heirs.size())
            at.newPage();
    }
    // Adds the title page: content ending on page 3 makes 4 pages.
    setPageCount(at.page + 1);
}

// Contact leaves the switch and gets the item style, as would a value outside the enum.
const ReportTextStyle &EstateReport::styleOf(Look look) const
{
    switch (look) {
    case Look::Name:
        return m_roomInfoAttr;
    case Look::Amount:
        return m_snAttr;
    case Look::Location:
        return m_locationInfoAttr;
    case Look::Contact:
        break;
    }
    return m_itemAttr;
}

void EstateReport::drawReport(QPainter &painter, int page) const
{
    drawPageDetails(painter, page);
    if (page == 0)
        return;
    // Pages lie one below the other in the painter's coordinates: with a page height of 800, y 40
    // on page 2 is drawn at 1640.
    const double top = page * pageHeight();
    // Finds the page's first entry by binary search, so m_placed must stay sorted by page.
    auto from = std::lower_bound(m_placed.begin(), m_placed.end(), page,
                                 [](const Placed &p, int n) { return p.page < n; });
    for (; from != m_placed.end() && from->page == page; ++from) {
        const Placed &p = *from;
        switch (p.kind) {
        case Placed::Kind::Text:
            ReportText::drawLine(painter, QPointF(p.x, top + p.y), p.width, p.text,
                                 styleOf(p.look));
            break;
        case Placed::Kind::Rule:
            // Saved and restored so that the thin grey pen does not carry over to the entries
            // drawn next.
            painter.save();
            painter.setPen(QPen(QColor::fromRgbF(0.2, 0.2, 0.2, 1.0), 0.2));
            painter.drawLine(QPointF(p.x, top + p.y), QPointF(p.x + p.width, top + p.y));
            painter.restore();
            break;
        case Placed::Kind::Picture:
            ReportPicture::drawInBox(painter, p.text, QRectF(p.x, top + p.y, p.width, p.height),
                                     p.thumbnail);
            break;
        }
    }
}
