/*
 * Shows one item as captions and read-only values in a grid that has two arrangements. The
 * constructor creates the widgets and records each with its place in m_entries, and arrange lays
 * them out from that list, again whenever a resize crosses the width limit. setInventoryDetails
 * clears the pane, has ItemDetailTexts turn the item into display texts and writes them into
 * fields found by object name. The object names are therefore the link between the constructor and
 * the filling code, and m_archived is the state that both name colours are drawn from.
 */
#include "items/ItemDetailPane.h"

#include "items/ItemDetailTexts.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "widgets/ColorCatalog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor archivedRed(Qt::red);
// The narrowest a value may get while the pairs stand side by side.
constexpr int kSideBySideFieldWidth = 150;
constexpr int kHorizontalSpacing = 10;

QColor tertiaryLabelColor(const QPalette &palette)
{
    // Dimmed, yet readable on the dark window as on the light one.
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(ColorCatalog::shared().isDark() ? 0.65f : 0.5f);
    return color;
}

// An absent number gives an empty text. A present one gets two decimals in the user's locale, so
// 12.5 reads "12.50" where the decimal sign is a point.
QString numberText(const Number &value)
{
    return value ? LocaleProvider::current().locale().toString(*value, 'f', 2) : QString();
}

} // namespace

// The order of the addEntry and addField calls matters: it is the order of the rows when the pane
// is stacked. Both calls only record a widget, and nothing is in the grid until arrange runs at
// the end.
ItemDetailPane::ItemDetailPane(QWidget *parent)
    : QWidget(parent), m_nameLabel(new QLabel(tr("Name"), this)), m_nameCtl(new QLineEdit(this)),
      m_trackValue(new QCheckBox(tr("Track the value"), this)),
      m_openInSafariBtn(new QToolButton(this)), m_valueLogBtn(new QToolButton(this)),
      m_grid(new QGridLayout)
{
    setObjectName(QStringLiteral("itemDetailPane"));
    m_grid->setHorizontalSpacing(kHorizontalSpacing);
    m_grid->setVerticalSpacing(5);

    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameCtl->setObjectName(QStringLiteral("nameCtl"));
    m_nameLabel->setBuddy(m_nameCtl);
    m_nameCtl->setReadOnly(true);
    m_nameCtl->setFrame(false);
    // Read-only text is for reading and copying; it takes no focus by Tab, so that opening
    // the screen never selects the item's name.
    m_nameCtl->setFocusPolicy(Qt::ClickFocus);
    QFont nameFont = m_nameCtl->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
    nameFont.setBold(true);
    m_nameCtl->setFont(nameFont);
    // A recorded column is that of the caption; the value goes one column further right. Span 3
    // lets the name cover grid columns 1 to 3, above both values of a pair. The name is in
    // m_entries but not in m_fields, so clearing and filling handle it separately.
    addEntry(m_nameLabel, m_nameCtl, 0, 0, 3);

    addField("descriptionCtl", tr("Description"), 1, 0, 3);
    const struct
    {
        const char *left;
        const char *leftCaption;
        const char *right;
        const char *rightCaption;
    } pairs[] = {
        {"quantityCtl", QT_TR_NOOP("Quantity"), "serialCtl", QT_TR_NOOP("Serial number")},
        {"makeCtl", QT_TR_NOOP("Make"), "modelCtl", QT_TR_NOOP("Model")},
        {"yearmadeCtl", QT_TR_NOOP("Year made"), "conditionCtl", QT_TR_NOOP("Condition")},
        {"purchaseDateCtl", QT_TR_NOOP("Purchase date"), "purchasedFromCtl",
         QT_TR_NOOP("Purchased from")},
        {"purchasepriceCtl", QT_TR_NOOP("Purchase price"), "replacementCostCtl",
         QT_TR_NOOP("Replacement cost")},
        {"currentValueGenTab", QT_TR_NOOP("Current value"), "warrantyIssuerCtl",
         QT_TR_NOOP("Warranty issuer")},
        {"warrantyTermCtl", QT_TR_NOOP("Warranty term"), "warrantyContractCtl",
         QT_TR_NOOP("Warranty contract")},
        {"locationCtl", QT_TR_NOOP("Location"), "roomCtl", QT_TR_NOOP("Room")},
        {"collectionCtl", QT_TR_NOOP("Collection"), "heirLabel", QT_TR_NOOP("Heir")},
        {"propertyAddressCtl", QT_TR_NOOP("Property address"), "propertyManager",
         QT_TR_NOOP("Manager")},
        {"floorArea", QT_TR_NOOP("Floor area"), "lotArea", QT_TR_NOOP("Lot area")},
        {"zillowIDCtl", QT_TR_NOOP("Property ID"), "zillowURLCtl", QT_TR_NOOP("Web page")},
    };
    // The twelve pairs take rows 2 to 13, and row is 14 after the loop. The web page is the right
    // half of the last pair, so row - 1 below puts its button on row 13, in grid column 4.
    int row = 2;
    for (const auto &pair : pairs) {
        addField(pair.left, tr(pair.leftCaption), row, 0, 1);
        addField(pair.right, tr(pair.rightCaption), row, 2, 1);
        ++row;
    }
    m_openInSafariBtn->setObjectName(QStringLiteral("openInSafariBtn"));
    m_openInSafariBtn->setText(tr("Open"));
    m_openInSafariBtn->setToolTip(tr("Open the web page in the browser"));
    m_openInSafariBtn->hide();
    connect(m_openInSafariBtn, &QToolButton::clicked, this, &ItemDetailPane::openInSafariRequested);
    // Next to the web page in either arrangement.
    addEntry(nullptr, m_openInSafariBtn, row - 1, 3, 1);

    addField("noteCtl", tr("Notes"), row++, 0, 3);
    const char *const customValues[] = {"customAValue", "customBValue", "customCValue",
                                        "customDValue"};
    for (int i = 0; i < 4; ++i) {
        m_customLabels[i] = new QLabel(this);
        m_customLabels[i]->setObjectName(QStringLiteral("custom%1Label").arg(QChar('A' + i)));
        // The four fields form two rows of two: i / 2 picks the row and (i % 2) * 2 the caption
        // column, so field C (i = 2) starts the second row. The empty caption makes addField
        // create no label of its own.
        m_customFields[i] = addField(customValues[i], QString(), row + i / 2, (i % 2) * 2, 1);
        // Attaches the label made above to the entry that addField has just appended. No other
        // entry may be added between the two lines, or the label would go to the wrong field.
        m_entries.last().caption = m_customLabels[i];
        nameCustomField(i);
    }
    row += 2;
    m_trackValue->setObjectName(QStringLiteral("trackValue"));
    // The box only displays a state. Ignoring the mouse and refusing focus keeps the user from
    // changing it without the greyed look of a disabled box.
    m_trackValue->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_trackValue->setFocusPolicy(Qt::NoFocus);
    addEntry(nullptr, m_trackValue, row, 0, 1);
    m_valueLogBtn->setObjectName(QStringLiteral("valueLogBtn"));
    m_valueLogBtn->setText(tr("Value Log"));
    m_valueLogBtn->setToolTip(tr("Show the item's value in every monthly value record"));
    m_valueLogBtn->hide();
    connect(m_valueLogBtn, &QToolButton::clicked, this, &ItemDetailPane::valueLogRequested);
    addEntry(nullptr, m_valueLogBtn, row, 2, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);
    outer->addLayout(m_grid);
    outer->addStretch(1);
    // The first arrangement puts the widgets into the grid. The clearing after it gives the name
    // label its colour and the custom fields their accessible names, so that a pane without an
    // item is complete.
    arrange(true);
    clearInventoryDetails();
}

QLineEdit *ItemDetailPane::addField(const char *objectName, const QString &caption, int row,
                                    int column, int span)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(objectName));
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::ClickFocus);
    QLabel *label = nullptr;
    if (!caption.isEmpty()) {
        label = new QLabel(caption, this);
        label->setBuddy(edit);
    }
    addEntry(label, edit, row, column, span);
    m_fields.append(edit);
    return edit;
}

void ItemDetailPane::addEntry(QLabel *caption, QWidget *field, int row, int column, int span)
{
    m_entries.append({caption, field, row, column, span});
}

// Side by side: caption, value, caption, value on a row, as the pairs were made. Stacked:
// one caption and value a row, in the same order, for a pane too narrow for two values.
void ItemDetailPane::arrange(bool sideBySide)
{
    // Every widget is taken out of the grid before being placed anew. removeWidget ends only the
    // layout's hold on it; the widget stays a child of the pane and keeps its text. In the first
    // call there is nothing to remove.
    m_sideBySide = sideBySide;
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.caption)
            m_grid->removeWidget(entry.caption);
        m_grid->removeWidget(entry.field);
    }
    int stackedRow = -1;
    for (const Entry &entry : std::as_const(m_entries)) {
        if (sideBySide) {
            if (entry.caption)
                m_grid->addWidget(entry.caption, entry.row, entry.column);
            m_grid->addWidget(entry.field, entry.row, entry.column + 1, 1, entry.span);
            continue;
        }
        // The button stays on the row of its web page.
        const bool button = entry.field == m_openInSafariBtn;
        // The button does not advance the row, so it shares that of the entry before it and must
        // directly follow the web page in m_entries. With name and description on rows 0 and 1,
        // the 24 paired values take rows 2 to 25; the web page and the button are both on 25, and
        // the notes follow on 26.
        if (!button)
            ++stackedRow;
        if (entry.caption)
            m_grid->addWidget(entry.caption, stackedRow, 0);
        // Values reach the right edge, but for the web page, which leaves room for its button.
        const bool besideButton = entry.field == field("zillowURLCtl");
        // Stacked values start in column 1 and span columns 1 and 2. The web page keeps to column
        // 1, which leaves column 2 for the button.
        m_grid->addWidget(entry.field, stackedRow, button ? 2 : 1, 1,
                          button || besideButton ? 1 : 2);
    }
    m_grid->setColumnStretch(1, 1);
    // Column 3 holds the right-hand values only when the pairs stand side by side. Stacked, it is
    // empty and must take no share of the width.
    m_grid->setColumnStretch(3, sideBySide ? 1 : 0);
}

// The least width for two captions and two values, with room for the button, the margins and the
// four gaps between five columns. If the widest caption measured is 120 and the button 40, that is
// 16 + 16 + 2 * (120 + 150) + 40 + 4 * 10 = 652. It is worked out anew at each resize, as custom
// captions change with the user's names for them.
int ItemDetailPane::sideBySideWidth() const
{
    int caption = 0;
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.caption && entry.span == 1)
            caption = qMax(caption, entry.caption->sizeHint().width());
    }
    const QMargins margins = layout()->contentsMargins();
    return margins.left() + margins.right() + 2 * (caption + kSideBySideFieldWidth) +
           m_openInSafariBtn->sizeHint().width() + 4 * kHorizontalSpacing;
}

void ItemDetailPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool sideBySide = width() >= sideBySideWidth();
    // The grid is rebuilt only when the limit is crossed. The limit does not depend on the present
    // arrangement, so the two cannot alternate at one width.
    if (sideBySide != m_sideBySide)
        arrange(sideBySide);
}

void ItemDetailPane::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A switch of the appearance recolours what was coloured for the other one.
    if (event->type() == QEvent::PaletteChange) {
        // The colours are set on the child widgets, so the palette changes made here go to them
        // and do not call this handler again. An empty name needs no colour, since
        // setInventoryDetails sets one along with the next text.
        showNameLabelColour();
        if (!m_nameCtl->text().isEmpty())
            showNameColour();
    }
}

void ItemDetailPane::showNameColour()
{
    // Starting from the control's own palette changes just the one role. The normal colour comes
    // from the pane, because the control's own may still be the red of an archived item shown
    // before.
    QPalette namePalette = m_nameCtl->palette();
    namePalette.setColor(QPalette::Text,
                         m_archived ? archivedRed : palette().color(QPalette::Text));
    m_nameCtl->setPalette(namePalette);
}

void ItemDetailPane::showNameLabelColour()
{
    QPalette labelPalette = m_nameLabel->palette();
    labelPalette.setColor(QPalette::WindowText,
                          m_archived ? archivedRed : tertiaryLabelColor(palette()));
    m_nameLabel->setPalette(labelPalette);
}

// Finds a line edit by its object name, the name field included, and gives null when there is
// none. The callers here use the result unchecked, so a name they pass must match one given in the
// constructor.
QLineEdit *ItemDetailPane::field(const char *name) const
{
    return findChild<QLineEdit *>(QLatin1String(name));
}

void ItemDetailPane::clearInventoryDetails()
{
    // Must come before the label is recoloured, since showNameLabelColour reads it; otherwise the
    // caption would stay red after an archived item.
    m_archived = false;
    showNameLabelColour();
    m_nameCtl->clear();
    for (QLineEdit *edit : std::as_const(m_fields)) {
        edit->clear();
        edit->setToolTip(QString());
    }
    for (int i = 0; i < 4; ++i) {
        m_customLabels[i]->clear();
        nameCustomField(i);
    }
    m_trackValue->setChecked(false);
    m_openInSafariBtn->hide();
    m_valueLogBtn->hide();
}

// Without store data the names are empty and the four captions stay blank. Each label gets its
// text before nameCustomField runs, because that derives the accessible name from the label.
void ItemDetailPane::setCustomLabels()
{
    const auto &appData = Store::shared().appData;
    const QString names[] = {appData ? appData->customA.toString() : QString(),
                             appData ? appData->customB.toString() : QString(),
                             appData ? appData->customC.toString() : QString(),
                             appData ? appData->customD.toString() : QString()};
    for (int i = 0; i < 4; ++i) {
        m_customLabels[i]->setText(ItemDetailTexts::customLabel(names[i]));
        nameCustomField(i);
    }
}

// A custom field without a label of the user's shows no caption, yet a screen reader needs one.
void ItemDetailPane::nameCustomField(int i)
{
    m_customFields[i]->setAccessibleName(
        ItemDetailTexts::customFieldName(m_customLabels[i]->text(), i));
}

void ItemDetailPane::apPSettingsChanged()
{
    setCustomLabels();
}

// Clearing first means that a null item, or a store without data, leaves an empty pane and no
// remains of the previous item. The filling then relies on that state, for instance for the
// buttons, which start hidden.
void ItemDetailPane::setInventoryDetails(const InventoryItem *item)
{
    clearInventoryDetails();
    const auto &appData = Store::shared().appData;
    if (!item || !appData)
        return;
    const ItemDetailTexts texts = ItemDetailTexts::forItem(*item, *appData);
    m_trackValue->setChecked(texts.trackValues);

    m_nameCtl->setText(texts.name);
    m_nameCtl->setCursorPosition(0);
    // Set before the two colour methods, which take no argument and read the flag.
    m_archived = texts.archived;
    showNameColour();
    showNameLabelColour();

    setCustomLabels();
    // Custom fields A and B hold numbers and are formatted here; C and D hold plain text.
    field("customAValue")->setText(numberText(texts.customAValue));
    field("customBValue")->setText(numberText(texts.customBValue));
    field("customCValue")->setText(texts.customCValue);
    field("customDValue")->setText(texts.customDValue);
    m_openInSafariBtn->setVisible(!texts.zillowURL.isEmpty());
    m_valueLogBtn->show();

    // Pairs each object name from the constructor with its text. A new field needs an entry in
    // both places: left out here, it would stay empty, and a name unknown to the constructor would
    // make field return null in the loop below.
    const std::pair<const char *, QString> values[] = {
        {"currentValueGenTab", texts.currentValueText},
        {"descriptionCtl", texts.desc},
        {"quantityCtl", texts.quantity},
        {"serialCtl", texts.serialNumber},
        {"yearmadeCtl", texts.yearBuilt},
        {"conditionCtl", texts.condition},
        {"purchasepriceCtl", texts.purchasePrice},
        {"replacementCostCtl", texts.replacementCost},
        {"purchaseDateCtl", texts.purchaseDate},
        {"makeCtl", texts.make},
        {"modelCtl", texts.model},
        {"purchasedFromCtl", texts.purchasedFrom},
        {"warrantyIssuerCtl", texts.warrantyIssuer},
        {"warrantyTermCtl", texts.warrantyTerm},
        {"warrantyContractCtl", texts.warrantyContract},
        {"propertyAddressCtl", texts.propertyAddress},
        {"zillowIDCtl", texts.zillowID},
        {"zillowURLCtl", texts.zillowURL},
        {"noteCtl", texts.notes},
        {"propertyManager", texts.managerInfo},
        {"floorArea", texts.floorArea},
        {"lotArea", texts.lotArea},
        {"heirLabel", texts.heir},
        {"roomCtl", texts.room},
        {"collectionCtl", texts.collection},
        {"locationCtl", texts.location},
    };
    for (const auto &[name, text] : values)
        field(name)->setText(text);
    // A value wider than its field shows its beginning ("SN-9…"), not its end (".85").
    for (QLineEdit *edit : std::as_const(m_fields))
        edit->setCursorPosition(0);
    // Description and notes can be longer than one line edit shows, so the whole text is also a
    // tooltip. clearInventoryDetails takes it away again before the next item.
    field("descriptionCtl")->setToolTip(texts.desc);
    field("noteCtl")->setToolTip(texts.notes);
}
