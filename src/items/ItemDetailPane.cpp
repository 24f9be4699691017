#include "items/ItemDetailPane.h"

#include "items/ItemDetailTexts.h"
#include "model/KSData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor archivedRed(Qt::red);

QColor tertiaryLabelColor(const QPalette &palette)
{
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(0.5f);
    return color;
}

QString numberText(const Number &value)
{
    return value ? QLocale().toString(*value, 'f', 2) : QString();
}

} // namespace

ItemDetailPane::ItemDetailPane(QWidget *parent)
    : QWidget(parent),
      m_nameLabel(new QLabel(tr("Name"), this)),
      m_nameCtl(new QLineEdit(this)),
      m_trackValue(new QCheckBox(tr("Track the value"), this)),
      m_openInSafariBtn(new QToolButton(this))
{
    setObjectName(QStringLiteral("itemDetailPane"));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);

    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameCtl->setObjectName(QStringLiteral("nameCtl"));
    m_nameCtl->setReadOnly(true);
    m_nameCtl->setFrame(false);
    QFont nameFont = m_nameCtl->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
    nameFont.setBold(true);
    m_nameCtl->setFont(nameFont);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameCtl, 0, 1, 1, 3);

    addField(grid, "descriptionCtl", tr("Description"), 1, 0, 3);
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
    int row = 2;
    for (const auto &pair : pairs) {
        addField(grid, pair.left, tr(pair.leftCaption), row, 0, 1);
        addField(grid, pair.right, tr(pair.rightCaption), row, 2, 1);
        ++row;
    }
    m_openInSafariBtn->setObjectName(QStringLiteral("openInSafariBtn"));
    m_openInSafariBtn->setText(tr("Open"));
    m_openInSafariBtn->setToolTip(tr("Open the web page in the browser"));
    m_openInSafariBtn->hide();
    connect(m_openInSafariBtn, &QToolButton::clicked, this,
            &ItemDetailPane::openInSafariRequested);
    grid->addWidget(m_openInSafariBtn, row - 1, 4);

    addField(grid, "noteCtl", tr("Notes"), row++, 0, 3);
    const char *const customValues[] = {"customAValue", "customBValue", "customCValue",
                                        "customDValue"};
    for (int i = 0; i < 4; ++i) {
        m_customLabels[i] = new QLabel(this);
        m_customLabels[i]->setObjectName(QStringLiteral("custom%1Label").arg(QChar('A' + i)));
        const int r = row + i / 2;
        const int c = (i % 2) * 2;
        grid->addWidget(m_customLabels[i], r, c);
        addField(grid, customValues[i], QString(), r, c, 1);
    }
    row += 2;
    m_trackValue->setObjectName(QStringLiteral("trackValue"));
    m_trackValue->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_trackValue->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_trackValue, row++, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);
    outer->addLayout(grid);
    clearInventoryDetails();
}

QLineEdit *ItemDetailPane::addField(QGridLayout *grid, const char *objectName,
                                    const QString &caption, int row, int column, int span)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(objectName));
    edit->setReadOnly(true);
    edit->setFrame(false);
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        grid->addWidget(label, row, column);
    }
    grid->addWidget(edit, row, column + 1, 1, span);
    m_fields.append(edit);
    return edit;
}

QLineEdit *ItemDetailPane::field(const char *name) const
{
    return findChild<QLineEdit *>(QLatin1String(name));
}

void ItemDetailPane::clearInventoryDetails()
{
    QPalette palette = m_nameLabel->palette();
    palette.setColor(QPalette::WindowText, tertiaryLabelColor(this->palette()));
    m_nameLabel->setPalette(palette);
    m_nameCtl->clear();
    for (QLineEdit *edit : std::as_const(m_fields)) {
        edit->clear();
        edit->setToolTip(QString());
    }
    for (QLabel *label : m_customLabels)
        label->clear();
    m_trackValue->setChecked(false);
    m_openInSafariBtn->hide();
}

void ItemDetailPane::setCustomLabels()
{
    const auto &appData = KSData::shared().appData;
    const QString names[] = {appData ? appData->customA : QString(),
                             appData ? appData->customB : QString(),
                             appData ? appData->customC : QString(),
                             appData ? appData->customD : QString()};
    for (int i = 0; i < 4; ++i)
        m_customLabels[i]->setText(ItemDetailTexts::customLabel(names[i]));
}

void ItemDetailPane::apPSettingsChanged()
{
    setCustomLabels();
}

void ItemDetailPane::setInventoryDetails(const DV_InventoryItem *item)
{
    clearInventoryDetails();
    const auto &appData = KSData::shared().appData;
    if (!item || !appData)
        return;
    const ItemDetailTexts texts = ItemDetailTexts::forItem(*item, *appData);
    m_trackValue->setChecked(texts.trackValues);

    m_nameCtl->setText(texts.name);
    QPalette namePalette = m_nameCtl->palette();
    namePalette.setColor(QPalette::Text,
                         texts.archived ? archivedRed : palette().color(QPalette::Text));
    m_nameCtl->setPalette(namePalette);
    QPalette labelPalette = m_nameLabel->palette();
    labelPalette.setColor(QPalette::WindowText,
                          texts.archived ? archivedRed : tertiaryLabelColor(palette()));
    m_nameLabel->setPalette(labelPalette);

    setCustomLabels();
    field("customAValue")->setText(numberText(texts.customAValue));
    field("customBValue")->setText(numberText(texts.customBValue));
    field("customCValue")->setText(texts.customCValue);
    field("customDValue")->setText(texts.customDValue);
    m_openInSafariBtn->setVisible(!texts.zillowURL.isEmpty());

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
    for (const auto &[name, text] : values) {
        QLineEdit *edit = field(name);
        edit->setText(text);
        edit->setCursorPosition(0);
    }
    field("descriptionCtl")->setToolTip(texts.desc);
    field("noteCtl")->setToolTip(texts.notes);
}
