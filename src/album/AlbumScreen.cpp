/*
 * Puts a search field and an options button above the album grid and keeps the grid's model up to
 * date. Typed text, changed options, fetched data and showing the screen all end in
 * m_model->reload(), after any new setting has been put into the album. In the other direction, a
 * double click or menu request in the grid goes through slideFor() to a tile object that acts on
 * the document.
 */
#include "album/AlbumScreen.h"

#include "album/AlbumBackgrounds.h"
#include "album/AlbumGridModel.h"
#include "album/AlbumGridView.h"
#include "album/AlbumSearchOptions.h"
#include "album/AlbumTile.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/DeferredReloads.h"
#include "widgets/ImageCatalog.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

AlbumScreen::AlbumScreen(QWidget *parent)
    : QWidget(parent), m_model(new AlbumGridModel(this)), m_collectionView(new AlbumGridView(this)),
      m_searchField(new QLineEdit(this)), m_menuButton(new TitleBarButton(this))
{
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setAccessibleName(tr("Search photos and documents"));
    m_collectionView->setAccessibleName(tr("Photos and documents"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMaximumWidth(260);
    connect(m_searchField, &QLineEdit::textChanged, this, &AlbumScreen::searchAction);

    const QIcon normal = ImageCatalog::icon(QStringLiteral("MenuN"));
    // One picture serves four states of the button; only hovering shows another.
    m_menuButton->setImage(normal);
    m_menuButton->setPressedImage(normal);
    m_menuButton->setInactiveImage(normal);
    m_menuButton->setActiveNotKeyImage(normal);
    m_menuButton->setRolloverImage(ImageCatalog::icon(QStringLiteral("MenuH")));
    m_menuButton->setToolTip(tr("Search and sort options"));
    m_menuButton->updateTrackingAreas();
    connect(m_menuButton, &TitleBarButton::clicked, this, &AlbumScreen::filterButtonClick);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(10, 8, 10, 8);
    // The stretch takes the spare width and pushes the field and the button to the far end.
    bar->addStretch();
    bar->addWidget(m_searchField);
    bar->addWidget(m_menuButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    // The stretch factor gives the grid all the height the bar leaves.
    layout->addWidget(m_collectionView, 1);
    m_collectionView->setGridModel(m_model);
    connect(m_collectionView, &AlbumGridView::tileActivated, this,
            [this](const QModelIndex &index) {
                // No tile object exists until one is needed here, and an index without an entry
                // does nothing.
                if (AlbumTile *slide = slideFor(index))
                    slide->openImageFile();
            });
    connect(m_collectionView, &AlbumGridView::tileMenuRequested, this,
            [this](const QModelIndex &index, const QPoint &globalPos) {
                if (AlbumTile *slide = slideFor(index))
                    slide->makeMenu()->exec(globalPos);
            });

    auto &center = NotificationCenter::defaultCenter();
    // A hidden album is filled again as it is shown.
    auto *reloads = new DeferredReloads(this);
    center.addObserver(this, Notifications::dataReFetched, [this, reloads](const Notification &) {
        reloads->request(0, [this] { reloadCollectionViewData(); });
    });
    center.addObserver(this, Notifications::albumSearchSettingsChanged,
                       [this](const Notification &) { searchSettingsChangeNotificationHandler(); });

    // The settings go in before the first reload, so the first entries are already searched,
    // sorted and grouped by them.
    m_model->album().loadSearchSettings(UserDefaults::standard());
    m_model->reload();
}

AlbumScreen::~AlbumScreen() = default;

AlbumTile *AlbumScreen::slideFor(const QModelIndex &index)
{
    const DocumentViewItem *entry = m_model->entry(index);
    if (!entry)
        return nullptr;
    // One tile object is kept for each document ID, not for each row, so it is found again after
    // sorting or grouping moves the document. The reference lets the new tile be stored straight
    // in its slot.
    AlbumTile *&slide = m_slides[entry->documentID];
    if (!slide)
        slide = new AlbumTile(*this, *entry);
    else
        slide->setEntry(*entry);
    return slide;
}

void AlbumScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    reloadCollectionViewData();
}

void AlbumScreen::reloadCollectionViewData()
{
    m_model->reload();
}

void AlbumScreen::searchSettingsChangeNotificationHandler()
{
    // Waits for the next turn of the event loop, so the settings are read after the sender of the
    // notification has finished. With `this` as context, the call is dropped if the screen is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        // This leaves the typed search text alone, so new options apply to the search in progress.
        m_model->album().loadSearchSettings(UserDefaults::standard());
        reloadCollectionViewData();
    });
}

void AlbumScreen::searchAction()
{
    // An emptied field gives an empty text, which the album takes as no search.
    m_model->album().setSearchText(m_searchField->text());
    reloadCollectionViewData();
}

void AlbumScreen::filterButtonClick()
{
    // A second click on the button closes the open popover instead of opening another.
    // deleteLater() leaves the popover alive until control is back in the event loop.
    if (m_filterPopover && m_filterPopover->isShown()) {
        m_filterPopover->close();
        m_filterPopover->deleteLater();
        m_filterPopover = nullptr;
        return;
    }
    // A popover that is no longer shown is replaced, not reopened, so its options are built anew.
    if (m_filterPopover)
        m_filterPopover->deleteLater();
    m_filterPopover = new Popover(new AlbumSearchOptions, this);
    m_filterPopover->setForgottenWhenClosed(true);
    m_filterPopover->setCanBecomeKey(true);
    m_filterPopover->setBehavior(ClosesOnOutsideClick);
    m_filterPopover->showRelativeToRect(m_menuButton->rect(), m_menuButton, TopEdge);
}
