/*
 * Builds the filter panel and hands each picked row to the choices object, which holds the
 * selection. The constructor lays out and connects the widgets, then calls viewDidLoad() to load
 * the choices from the shared store and fill the pop-ups from their menus. After that a pick
 * travels as a bare row index, so the pop-up rows must stay in the order of the menu entries. A
 * pick reaches the choices at once, without waiting for OK.
 */
#include "items/ItemFilter.h"

#include "items/ItemFilterBox.h"
#include "model/Store.h"
#include "widgets/ImageCatalog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Used for both the label and the pixmap, so that the picture fits its label.
constexpr int kTagImageSize = 16;

} // namespace

ItemFilter::ItemFilter(QWidget *parent)
    : QWidget(parent), m_locNamesPopup(new QComboBox(this)), m_roomNamesPopup(new QComboBox(this)),
      m_collectionNamesPopup(new QComboBox(this)), m_tagNamesPopup(new QComboBox(this)),
      m_tagImage(new QLabel(this)), m_clearButton(new QPushButton(tr("Clear"), this)),
      m_okButton(new QPushButton(tr("OK"), this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("ItemFilter"));
    m_locNamesPopup->setObjectName(QStringLiteral("locNamesPopup"));
    m_roomNamesPopup->setObjectName(QStringLiteral("roomNamesPopup"));
    m_collectionNamesPopup->setObjectName(QStringLiteral("collectionNamesPopup"));
    m_tagNamesPopup->setObjectName(QStringLiteral("tagNamesPopup"));
    m_tagImage->setObjectName(QStringLiteral("tagImage"));
    m_tagImage->setFixedSize(kTagImageSize, kTagImageSize);
    // Qt gives a default button the Enter key only inside a dialog.
    m_okButton->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(m_locNamesPopup, 0, 0, 1, 2);
    grid->addWidget(m_roomNamesPopup, 1, 0, 1, 2);
    grid->addWidget(m_collectionNamesPopup, 2, 0, 1, 2);
    grid->addWidget(m_tagNamesPopup, 3, 0);
    grid->addWidget(m_tagImage, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_clearButton);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    // QComboBox emits activated only when the user picks an entry, even the current one again.
    // Rows set by code, as in viewDidLoad() and clearAction(), therefore do not run these
    // handlers.
    connect(m_locNamesPopup, &QComboBox::activated, this, &ItemFilter::locationChangeAction);
    connect(m_roomNamesPopup, &QComboBox::activated, this, &ItemFilter::roomChangeAction);
    connect(m_collectionNamesPopup, &QComboBox::activated, this,
            &ItemFilter::collectionChangeAction);
    connect(m_tagNamesPopup, &QComboBox::activated, this, &ItemFilter::tagChangeAction);
    connect(m_clearButton, &QPushButton::clicked, this, &ItemFilter::clearAction);
    connect(m_okButton, &QPushButton::clicked, this, &ItemFilter::okAction);
    connect(m_cancelButton, &QPushButton::clicked, this, &ItemFilter::cancelAction);

    viewDidLoad();
}

void ItemFilter::viewDidLoad()
{
    const auto &appData = Store::shared().appData;
    // Without store data the menus are built from an empty root, so the panel still opens. The
    // pop-ups are emptied before each fill, so calling this again replaces their rows instead of
    // adding to them.
    const StoreRoot empty;
    m_choices.load(appData ? *appData : empty);
    ItemFilterBox::fillPopup(m_locNamesPopup, m_choices.locListMenu().titles(),
                             m_choices.selectedLocMenuItem());
    ItemFilterBox::fillPopup(m_roomNamesPopup, m_choices.roomListMenu().titles(),
                             m_choices.selectedRoomMenuItem());
    ItemFilterBox::fillPopup(m_collectionNamesPopup, m_choices.collectionListMenu().titles(),
                             m_choices.selectedCollectionMenuItem());
    ItemFilterBox::fillPopup(m_tagNamesPopup, m_choices.tagListMenu().titles(),
                             m_choices.selectedTagMenuItem());
    showTagImage();
}

void ItemFilter::locationChangeAction()
{
    m_choices.chooseLocation(m_locNamesPopup->currentIndex());
}

void ItemFilter::roomChangeAction()
{
    m_choices.chooseRoom(m_roomNamesPopup->currentIndex());
}

void ItemFilter::collectionChangeAction()
{
    m_choices.chooseCollection(m_collectionNamesPopup->currentIndex());
}

void ItemFilter::tagChangeAction()
{
    m_choices.chooseTag(m_tagNamesPopup->currentIndex());
    // Must follow chooseTag(), since the image name is read from the choices and not from the
    // pop-up.
    showTagImage();
}

void ItemFilter::clearAction()
{
    // Setting the rows here does not reach the choices, so they are cleared in a step of their
    // own. Row 0 has to be the entry for no choice in each menu, or the pop-ups and the choices
    // would disagree. The image comes last because it reads the cleared choices.
    for (QComboBox *popup :
         {m_locNamesPopup, m_roomNamesPopup, m_collectionNamesPopup, m_tagNamesPopup})
        popup->setCurrentIndex(0);
    m_choices.clear();
    showTagImage();
}

void ItemFilter::okAction()
{
    // window() is the top-level widget around the panel, or the panel itself when it has no parent
    // window.
    window()->close();
}

void ItemFilter::cancelAction()
{
    window()->close();
}

void ItemFilter::showTagImage()
{
    const QString name = m_choices.tagImageName();
    // A pixmap does not carry the name it was made from; the property keeps it readable on the
    // label.
    m_tagImage->setProperty("imageName", name);
    m_tagImage->setPixmap(ImageCatalog::icon(name).pixmap(kTagImageSize, kTagImageSize));
}
