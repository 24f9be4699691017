/*
 * Turns dashboard records into painted table rows. A delegate's fillCell finds the record behind
 * an index and copies its texts and pictures into a cell object that the delegate reuses for each
 * row; the cell's paint then lays those fields out in the row's rectangle. Because the cell is
 * shared, it has to be cleared before each fill, or a row without a note or picture would show
 * that of the row drawn before. Painting works from the filled fields alone and does not go back
 * to the store.
 */
#include "dashboard/DashboardCells.h"

#include "dashboard/DashboardModels.h"
#include "items/ItemDetailTexts.h"
#include "media/RowImageLoader.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"

#include <QPainter>

namespace {

// Gives null when the index has no model, belongs to a model that is not a RecordTableModel, or
// holds a record of another type, so callers test the result.
template <typename T> std::shared_ptr<T> recordOf(const QModelIndex &index)
{
    const auto *model = qobject_cast<const RecordTableModel *>(index.model());
    return model ? std::dynamic_pointer_cast<T>(model->recordAt(index.row())) : nullptr;
}

} // namespace

void MonthlyValuesCell::fill(const MonthlyValues &record)
{
    clear();
    // A missing amount counts as 0.0, so a record with assets alone still shows a net value.
    ksField.text =
        DashboardLists::netValueText(record.assets.value_or(0.0), record.liabilities.value_or(0.0));
    const int year = intValue(record.year);
    const int month = intValue(record.month);
    // A month such as 0 or 13 makes the date invalid; the month label then stays empty while the
    // year is still shown.
    if (QDate(year, month, 1).isValid())
        monthField.text = DashboardLists::upperMonth(QDate(year, month, 1));
    yearField.text = QString::number(year);
    if (!record.note.isEmpty())
        commentField.text = commentField.toolTip = record.note.toString();
}

void MonthlyValuesCell::paint(QPainter *painter, const QRect &cell, const QPalette &palette) const
{
    const QRect calendar(cell.left() + kMargin, cell.top() + 6, kCalendarWidth + 6,
                         cell.height() - 8);
    // The empty TextField fills the calendar's middle place, which this row does not use.
    paintCalendar(painter, calendar, calendarImageView, monthField, TextField(), yearField,
                  palette);
    const int left = calendar.right() + 12;
    const QRect text(left, cell.top() + 4, cell.right() - kMargin - left, cell.height() - 8);
    // The value gets three fifths of the height and the note the rest: a 48 pixel row leaves 40,
    // split into 24 and 16.
    paintText(painter, QRect(text.left(), text.top(), text.width(), text.height() * 3 / 5), ksField,
              palette, Qt::AlignLeft | Qt::AlignVCenter, true, 1.35);
    // Coloured on a copy, because paint is const and the colour depends on the palette passed in.
    TextField note = commentField;
    note.textColor = palette.color(QPalette::PlaceholderText);
    paintText(
        painter,
        QRect(text.left(), text.top() + text.height() * 3 / 5, text.width(), text.height() * 2 / 5),
        note, palette, Qt::AlignLeft | Qt::AlignTop, false, 0.9);
}

QList<RecordCell::Tip> MonthlyValuesCell::tips(const QRect &cell) const
{
    // The tip covers the note's side, not the calendar. Its offset is written separately from the
    // layout in paint, so check both when either changes.
    return {{QRect(cell.left() + kCalendarWidth + 26, cell.top(), cell.width(), cell.height()),
             commentField.toolTip}};
}

void MonthlyValuesCellDelegate::fillCell(const QModelIndex &index) const
{
    m_cell.clear();
    if (const auto record = recordOf<MonthlyValues>(index))
        m_cell.fill(*record);
}

// Picks red for a past event that is not acknowledged, light grey for a past acknowledged one and
// darker grey for a coming one, acknowledged or not. Repeating and undated events get an invalid
// QColor, meaning no colour of their own.
QColor DashboardEventCellDelegate::nameColor(const ItemEvent &event)
{
    if (event.repeats || !event.date.isValid())
        return {};
    const bool past = event.date < Clock::current().now();
    if (event.acked)
        return past ? QColor::fromRgbF(0.652, 0.652, 0.652) : QColor::fromRgbF(0.424, 0.424, 0.424);
    return past ? QColor::fromRgbF(1.0, 0.383, 0.391) : QColor::fromRgbF(0.424, 0.424, 0.424);
}

void DashboardEventCellDelegate::fillCell(const QModelIndex &index) const
{
    // Runs first, because the lines below overwrite the name and colour in the cell it fills.
    EventCellDelegate::fillCell(index);
    const auto event = recordOf<ItemEvent>(index);
    if (!event)
        return;
    EventCell &cell = mutableCell();
    // The owner is looked up among items, then among locations: "Service" on an item "Boiler"
    // becomes "Service (Boiler)". With no owner found, the base class's text stays.
    if (!event->name.isEmpty() && !event->itemID.isEmpty()) {
        const Store &store = Store::shared();
        QString owner;
        if (const auto item = store.getInventoryFromID(event->itemID))
            owner = item->Name.toString();
        else if (const auto location = store.getLocationFromID(event->itemID))
            owner = location->name.toString();
        if (!owner.isEmpty())
            cell.nameField.text = QStringLiteral("%1 (%2)").arg(event->name.toString(), owner);
    }
    cell.nameField.textColor = nameColor(*event);
}

void WarrantyCell::fill(const ExpireWarrantyClass &row)
{
    clear();
    nameField.text = row.inventoryName;
    expireTSField.text = ItemDetailTexts::mediumDateText(row.expireTS);
    descField.text = row.inventoryDescription;
    warrantyInfoField.text = row.warrantyInfo;
}

void WarrantyCell::paint(QPainter *painter, const QRect &cell, const QPalette &palette) const
{
    // The date takes a fixed 110 pixels at the right edge, and the name and description share what
    // is left, less a gap of 10.
    const int dateWidth = 110;
    const QRect date(cell.right() - kMargin - dateWidth, cell.top(), dateWidth, cell.height());
    const int left = cell.left() + kMargin;
    const QRect text(left, cell.top(), date.left() - 10 - left, cell.height());
    paintNameAndDesc(painter, text, nameField, descField, palette);
    const int half = cell.height() / 2;
    paintText(painter, QRect(date.left(), date.top() + 2, date.width(), half - 2), expireTSField,
              palette, Qt::AlignRight | Qt::AlignBottom, true);
    TextField info = warrantyInfoField;
    info.textColor = palette.color(QPalette::PlaceholderText);
    // Starts 60 pixels further left than the date, giving the warranty text a width of 170.
    paintText(painter, QRect(date.left() - 60, date.top() + half + 1, date.width() + 60, half - 3),
              info, palette, Qt::AlignRight | Qt::AlignTop, false, 0.9);
}

void WarrantyCellDelegate::fillCell(const QModelIndex &index) const
{
    m_cell.clear();
    // This model hands out rows through rowAt, so recordOf is not used; a foreign model or missing
    // row leaves the cell empty.
    const auto *model = qobject_cast<const WarrantyListModel *>(index.model());
    if (const ExpireWarrantyClass *row = model ? model->rowAt(index.row()) : nullptr)
        m_cell.fill(*row);
}

void DashboardLoanCell::paint(QPainter *painter, const QRect &cell, const QPalette &palette) const
{
    const QRect thumbnail(cell.right() - kMargin - ThumbnailSize,
                          cell.top() + (cell.height() - ThumbnailSize) / 2, ThumbnailSize,
                          ThumbnailSize);
    paintImage(painter, thumbnail, itemImageView);
    // The base class paints into a narrowed rectangle, so its texts end before the thumbnail.
    LoanCell::paint(painter, cell.adjusted(0, 0, -(ThumbnailSize + 6), 0), palette);
}

void DashboardLoanCellDelegate::fillCell(const QModelIndex &index) const
{
    m_cell.clear();
    const auto loan = recordOf<Loan>(index);
    if (!loan)
        return;
    const Store &store = Store::shared();
    // An empty ID skips the lookup, and fill accepts the resulting null borrower.
    const auto borrower =
        loan->loanedToID.isEmpty() ? nullptr : store.getHeirFromID(loan->loanedToID);
    RowImageLoader *cache = images();
    m_cell.fill(*loan, borrower.get(), [cache](const Contact &contact) {
        // The photo is requested at twice PhotoSize on each side.
        const int side = 2 * LoanCell::PhotoSize;
        return cache->base64Image(contact.ID, contact.photo, QSize(side, side),
                                  RowImageLoader::Base64Decoding::Strict);
    });
    // Reset after fill, so that its text, tool tip and colour all go: here the item's name takes
    // the first line and the loan's name the second.
    m_cell.nameField = RecordCell::TextField();
    m_cell.descField = RecordCell::TextField();
    m_cell.descField.text = loan->name.toString();
    // If the item no longer exists, the loan's name still appears, without item name or picture.
    if (const auto item = store.getInventoryFromID(loan->itemID)) {
        m_cell.nameField.text = item->Name.toString();
        m_cell.nameField.toolTip = item->desc.toString();
        const auto document = m_thumbnails.value(item->ID);
        if (document) {
            const int side = 2 * DashboardLoanCell::ThumbnailSize;
            m_cell.itemImageView.image = cache->firstFileImage(
                RowImageLoader::thumbnailFirst(document->thumbnail, document->path),
                QSize(side, side), FileOrigin::Record);
        }
    }
}
