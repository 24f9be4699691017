/*
 * Builds the document form and the picture browser, fills the form from a record or from defaults,
 * and holds the pending source: a file URL, a snapshot or a dropped path. Taking a new source
 * clears the ones taken before, so the latest wins. The opener sets the public fields, then calls
 * setValues or setValuesForLocation, which also stores the baseline that hasUnsavedChanges
 * compares with. Cancel hands the unsaved writes and files to the give-up helpers before the
 * window closes.
 */
#include "media/DocumentDialog.h"

#include "media/DocumentDropWell.h"
#include "media/DocumentFileEdit.h"
#include "media/DocumentFileScheme.h"
#include "media/DragDropImageView.h"
#include "media/FilePreview.h"
#include "media/ImageBrowserItem.h"
#include "media/MediaBrowserModel.h"
#include "media/MediaSource.h"
#include "media/MediaSourceButton.h"
#include "model/DateUtilities.h"
#include "model/DocumentFiles.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/Location.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "platform/gui/FileDialogs.h"
#include "widgets/DataSaver.h"
#include "widgets/EditGiveUp.h"
#include "widgets/FormBuddy.h"
#include "widgets/ItemCalendarPopover.h"
#include "widgets/Popover.h"
#include "widgets/SegmentedControl.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The slider runs from 0 to 100, while the setting stores the zoom as a fraction from 0 to 1.
constexpr int kZoomSteps = 100;
constexpr int kSmallestIcon = 48;
constexpr int kLargestIcon = 256;
const QString kZoomKey = QStringLiteral("mediaImageZoomFactor");

} // namespace

// The model and both sources are created before the layout, because makeBrowser reads the sources'
// titles and gives the model to the list view.
DocumentDialog::DocumentDialog(QWidget *parent)
    : QWidget(parent), m_fileEdit(std::make_shared<DocumentFileEdit>()),
      m_logArray{QStringLiteral("initWithNibName")},
      m_browserModel(new MediaBrowserModel(this)),
      m_photosSource(new MediaSource(MediaSource::picturesFolder(), this)),
      m_photoBoothSource(new MediaSource(MediaSource::webcamFolder(), this))
{
    setObjectName(QStringLiteral("ImageBrowserVC"));
    // Replaces the line set by the initialiser list, so the copied trace begins with this one.
    m_logArray = {QStringLiteral("awakeFromNib")};
    // Set before fillCommon or one of the take functions asks the handler for a thumbnail.
    m_docHandler.thumbNailSize = DocumentFileHandler::DefaultThumbnailSize;

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(18);
    layout->addWidget(makeForm());
    layout->addWidget(makeBrowser(), 1);
    log(QStringLiteral("viewDidLoad"));

    m_imageView->setAllowDrag(false);
    m_imageView->setChooseFileTitle(tr("Add a document"));
    connect(m_imageView, &DragDropImageView::dropComplete, this, &DocumentDialog::dropComplete);
    answerKeys(this);
    // Only the source on show refills the browser. When the other one finishes loading, its
    // pictures wait until its button is clicked, which reloads the list.
    for (MediaSource *source : {m_photosSource, m_photoBoothSource})
        connect(source, &MediaSource::mediaObjectsLoaded, this, [this, source] {
            if (sourceFor(m_mediaSource) == source)
                reloadBrowser();
        });

    const UserDefaults &defaults = UserDefaults::standard();
    // Asking for the object first tells a stored zoom of 0 from a missing one, which gets
    // DefaultZoom. Stored values beyond the range are clamped, so 1.7 becomes 1.
    const double zoom = defaults.objectForKey(kZoomKey).isValid()
                            ? std::clamp(defaults.doubleForKey(kZoomKey), 0.0, 1.0)
                            : DefaultZoom;
    // The value is set before the signal is connected, so opening the dialog does not write the
    // setting back. That is why showZoom is called directly here; a zoom of 0.35 puts the slider
    // at 35.
    m_zoomSlider->setValue(qRound(zoom * kZoomSteps));
    showZoom(zoom);
    connect(m_zoomSlider, &QSlider::valueChanged, this, &DocumentDialog::setZoomFactor);

    // The source is chosen and the connections are made before load() starts, so a finished load
    // is heard and matched against the right source.
    photosClick();
    m_observing = true;
    m_photosSource->load();
    m_photoBoothSource->load();
}

DocumentDialog::~DocumentDialog()
{
    // cancelClick may have ended the watching already; the flag avoids a second round.
    if (m_observing)
        removeAllObservers();
}

QWidget *DocumentDialog::makeForm()
{
    auto *form = new QWidget(this);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    m_titleLabel = new QLabel(form);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont heading = m_titleLabel->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    heading.setBold(true);
    m_titleLabel->setFont(heading);
    column->addWidget(m_titleLabel);

    const DocumentDropWell well = DocumentDropWell::make(form);
    m_imageView = well.imageView;
    m_dropLabel = well.dropLabel;
    column->addLayout(well.layout);

    auto *fields = new QFormLayout;
    m_tagNameCtl = new QLineEdit(form);
    m_tagNameCtl->setObjectName(QStringLiteral("tagNameCtl"));
    fields->addRow(tr("Name:"), m_tagNameCtl);
    m_tagDescCtl = new QLineEdit(form);
    m_tagDescCtl->setObjectName(QStringLiteral("tagDescCtl"));
    fields->addRow(tr("Description:"), m_tagDescCtl);
    m_dateField = new QLineEdit(form);
    m_dateField->setObjectName(QStringLiteral("dateField"));
    // Read-only because the real value is m_documentTSB, which also holds the time of day. The
    // field shows just its day and changes through the calendar.
    m_dateField->setReadOnly(true);
    m_calendarButton = new QToolButton(form);
    m_calendarButton->setObjectName(QStringLiteral("calendarButton"));
    m_calendarButton->setText(QStringLiteral("…"));
    m_calendarButton->setToolTip(tr("Pick the date in a calendar"));
    m_calendarButton->setAccessibleName(tr("Calendar"));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateField, 1);
    dateRow->addWidget(m_calendarButton);
    fields->addRow(tr("Date:"), dateRow);
    // A form row made from a layout gives its label no buddy, so the date field is named
    // explicitly.
    setRowBuddy(fields, dateRow, m_dateField);
    m_documentTypeCtl = new SegmentedControl(form);
    m_documentTypeCtl->setObjectName(QStringLiteral("documentTypeCtl"));
    // The segment index stands for the record's type number, 0 to 2, and fillCommon selects by it.
    // Reordering the segments would show existing documents under the wrong type.
    m_documentTypeCtl->setSegmentCount(3);
    m_documentTypeCtl->setLabel(tr("Photo"), 0);
    m_documentTypeCtl->setLabel(tr("Document"), 1);
    m_documentTypeCtl->setLabel(tr("Receipt"), 2);
    m_documentTypeCtl->setSelectedSegment(0);
    fields->addRow(tr("Type:"), m_documentTypeCtl);
    m_mainDocument = new QCheckBox(tr("Main document"), form);
    m_mainDocument->setObjectName(QStringLiteral("mainDocument"));
    fields->addRow(QString(), m_mainDocument);
    m_purchaseInvoice = new QCheckBox(tr("Purchase invoice or receipt"), form);
    m_purchaseInvoice->setObjectName(QStringLiteral("purchaseInvoice"));
    fields->addRow(QString(), m_purchaseInvoice);
    column->addLayout(fields);

    m_errorLabel = new QLabel(form);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color: #c0392b;"));
    m_errorLabel->hide();
    column->addWidget(m_errorLabel);
    column->addStretch(1);

    auto *buttons = new QHBoxLayout;
    m_logBtn = new QPushButton(tr("Log"), form);
    m_logBtn->setObjectName(QStringLiteral("logBtn"));
    m_logBtn->hide();
    m_cancelButton = new QPushButton(tr("Cancel"), form);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_saveButton = new QPushButton(tr("Save"), form);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setDefault(true);
    buttons->addWidget(m_logBtn);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_saveButton);
    column->addLayout(buttons);

    connect(m_calendarButton, &QToolButton::clicked, this, &DocumentDialog::calendarButtonClick);
    connect(m_logBtn, &QPushButton::clicked, this, &DocumentDialog::logBtnClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &DocumentDialog::cancelClick);
    connect(m_saveButton, &QPushButton::clicked, this, &DocumentDialog::saveClick);
    return form;
}

QWidget *DocumentDialog::makeBrowser()
{
    auto *browser = new QWidget(this);
    auto *column = new QVBoxLayout(browser);
    column->setContentsMargins(0, 0, 0, 0);
    auto *sources = new QHBoxLayout;
    // Each call adds its button to the row at once, so the order of the calls is the order on
    // screen.
    const auto sourceButton = [browser, sources](const QString &text, const char *picture,
                                                 const char *name) {
        auto *button = new MediaSourceButton(text, QLatin1String(picture), browser);
        button->setObjectName(QLatin1String(name));
        sources->addWidget(button, 0, Qt::AlignBottom);
        return button;
    };
    m_folderButton = sourceButton(tr("File…"), "FolderMediaD", "folderButton");
    m_photosButton = sourceButton(m_photosSource->title(), "PhotosMediaD", "photosButton");
    m_iPhotoButton = sourceButton(QString(), "iPhotoMediaD", "iPhotoButton");
    // Hidden and without a click handler, but deselectButton needs it as the button of
    // Source::IPhoto.
    m_iPhotoButton->hide();
    m_photoBoothButton =
        sourceButton(m_photoBoothSource->title(), "BoothMediaD", "photoBoothButton");
    m_pasteButton = new QPushButton(tr("Paste image"), browser);
    m_pasteButton->setObjectName(QStringLiteral("pasteButton"));
    sources->addWidget(m_pasteButton, 0, Qt::AlignBottom);
    sources->addStretch(1);
    column->addLayout(sources);

    m_imageBrowserView = new QListView(browser);
    m_imageBrowserView->setObjectName(QStringLiteral("imageBrowserView"));
    m_imageBrowserView->setAccessibleName(tr("Pictures to choose from"));
    m_imageBrowserView->setViewMode(QListView::IconMode);
    m_imageBrowserView->setResizeMode(QListView::Adjust);
    m_imageBrowserView->setMovement(QListView::Static);
    m_imageBrowserView->setWordWrap(true);
    m_imageBrowserView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lays the items out in batches, so that a folder with many pictures does not block the
    // window.
    m_imageBrowserView->setLayoutMode(QListView::Batched);
    m_imageBrowserView->setModel(m_browserModel);
    m_imageBrowserView->setMinimumSize(420, 360);
    column->addWidget(m_imageBrowserView, 1);

    m_zoomSlider = new QSlider(Qt::Horizontal, browser);
    m_zoomSlider->setAccessibleName(tr("Zoom"));
    m_zoomSlider->setObjectName(QStringLiteral("zoomSlider"));
    m_zoomSlider->setRange(0, kZoomSteps);
    column->addWidget(m_zoomSlider);

    connect(m_folderButton, &QPushButton::clicked, this, &DocumentDialog::folderClick);
    connect(m_photosButton, &QPushButton::clicked, this, &DocumentDialog::photosClick);
    connect(m_photoBoothButton, &QPushButton::clicked, this, &DocumentDialog::photoBoothClick);
    connect(m_pasteButton, &QPushButton::clicked, this, &DocumentDialog::pasteImage);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(m_imageBrowserView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DocumentDialog::imageBrowserSelectionDidChange);
    // Ctrl+V pastes a picture unless a text field takes it first.
    auto *paste = new QShortcut(QKeySequence::Paste, this);
    // The shortcut works while the focus is in the dialog or one of its children, not in the whole
    // window.
    paste->setContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, &DocumentDialog::pasteImage);
    return browser;
}

// Returns null for Folder and IPhoto, which have no MediaSource behind them; callers must allow
// for that, as reloadBrowser does by emptying the list.
MediaSource *DocumentDialog::sourceFor(Source source) const
{
    switch (source) {
    case Source::Photos:
        return m_photosSource;
    case Source::PhotoBooth:
        return m_photoBoothSource;
    case Source::Folder:
    case Source::IPhoto:
        break;
    }
    return nullptr;
}

void DocumentDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_tagNameCtl->setFocus(Qt::OtherFocusReason);
}

void DocumentDialog::hideEvent(QHideEvent *event)
{
    // The popover exists only after its first use. It is closed here so that it does not stay on
    // screen without the dialog.
    if (m_calendarPopover)
        m_calendarPopover->close();
    QWidget::hideEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Filling

void DocumentDialog::setValues()
{
    // Needs inventoryItemID, and documentRecord when editing. If the item is not found, or the
    // document is new, both boxes stay unchecked.
    m_parentItem = Store::shared().getInventoryFromID(inventoryItemID);
    m_purchaseInvoice->show();
    m_purchaseInvoice->setChecked(false);
    m_mainDocument->setChecked(false);
    if (documentRecord && m_parentItem) {
        m_purchaseInvoice->setChecked(m_parentItem->InvoiceDocumentID == documentRecord->ID);
        m_mainDocument->setChecked(m_parentItem->PrimaryDocumentID == documentRecord->ID);
    }
    fillCommon(documentRecord != nullptr, inventoryItemName);
    markFilled();
}

void DocumentDialog::setValuesForLocation()
{
    // Also decides which notification cancelClick posts. The invoice box is an item's matter, so
    // it is hidden and unchecked here, while setValues shows it again.
    isLocationDocument = true;
    m_purchaseInvoice->hide();
    m_purchaseInvoice->setChecked(false);
    m_mainDocument->setChecked(false);
    m_parentLocation = Store::shared().getLocationFromID(locationID);
    if (documentRecord && m_parentLocation)
        m_mainDocument->setChecked(m_parentLocation->PrimaryDocumentID == documentRecord->ID);
    fillCommon(documentRecord != nullptr, locationName);
    markFilled();
}

// The date comes from m_documentTSB and not from the field, so a change in the time alone counts
// as a difference too.
DocumentDialog::Shown DocumentDialog::shown() const
{
    return {m_tagNameCtl->text(),
            m_tagDescCtl->text(),
            m_documentTSB,
            m_documentTypeCtl->selectedSegment(),
            m_mainDocument->isChecked(),
            m_purchaseInvoice->isChecked()};
}

// Has to run after the form is filled, or the filling itself would count as a change.
void DocumentDialog::markFilled()
{
    m_filledWith = shown();
    m_pictureTaken = false;
}

QString DocumentDialog::editorKind() const
{
    return m_titleLabel->text();
}

QString DocumentDialog::recordName() const
{
    return m_tagNameCtl->text();
}

// Taking a picture alters none of the compared fields, hence the separate flag. A text typed back
// to its first value counts as unchanged again; a taken picture still counts.
bool DocumentDialog::hasUnsavedChanges() const
{
    return m_pictureTaken || !(shown() == m_filledWith);
}

// isEditing may be true only when documentRecord is set, since the record is used without a
// further check; both callers pass exactly that test. ownerName is the name proposed for a new
// document.
void DocumentDialog::fillCommon(bool isEditing, const QString &ownerName)
{
    if (isEditing) {
        ItemDocument &document = *documentRecord;
        m_titleLabel->setText(tr("Edit document"));
        const int type = document.type ? int(*document.type) : 0;
        // A missing type or one outside 0 to 2 selects the first segment: type 2 shows Receipt,
        // type 5 shows Photo.
        m_documentTypeCtl->setSelectedSegment(type >= 0 && type <= 2 ? type : 0);
        m_tagNameCtl->setText(document.name.toString());
        if (document.desc.isNull())
            document.desc = QStringLiteral("");
        // By now the record's own description has been turned from null into an empty text, not
        // just the field's.
        m_tagDescCtl->setText(document.desc.toString());
        m_documentTSB = document.dateAdded;
    } else {
        m_titleLabel->setText(tr("Add a new document"));
        m_tagNameCtl->setText(ownerName);
        m_tagDescCtl->setText(QStringLiteral(""));
        m_documentTSB = Clock::current().now();
        m_documentTypeCtl->setSelectedSegment(0);
    }
    // The well is emptied first, so filling again leaves no earlier picture behind. Then the first
    // match wins: the opener's file, then its snapshot, then the thumbnail stored with an edited
    // record.
    showInWell(QImage());
    if (!fileURL.isEmpty()) {
        m_isReplacingOldFile = isEditing;
        m_docHandler.cacheTheDocument(fileURL);
        showInWell(m_docHandler.thumbnail);
    } else if (!imageSnapshot.isNull()) {
        m_isReplacingOldFile = isEditing;
        m_docHandler.createThumbnail(imageSnapshot);
        showInWell(m_docHandler.thumbnail);
    } else if (isEditing && !documentRecord->thumbnail.isEmpty()) {
        showInWell(
            FilePreview::readImage(documentRecord->thumbnail.toString(), FileOrigin::Record));
    }
    showDate();
}

// The drop hint follows the image: a null image brings it back. A source that yields no thumbnail
// therefore needs the hint hidden afterwards.
void DocumentDialog::showInWell(const QImage &image)
{
    m_imageView->setImage(image);
    m_dropLabel->setVisible(image.isNull());
}

void DocumentDialog::showDate()
{
    m_dateField->setText(
        LocaleProvider::current().locale().toString(m_documentTSB.date(), QLocale::ShortFormat));
}

// ---------------------------------------------------------------------------------------------
// Sources

void DocumentDialog::selectSource(Source source)
{
    // deselectButton finds the old button through m_mediaSource, so callers run it before this
    // changes.
    m_mediaSource = source;
    m_folderButton->setChecked(source == Source::Folder);
    m_photosButton->setChecked(source == Source::Photos);
    m_photoBoothButton->setChecked(source == Source::PhotoBooth);
}

// Signals even when the source has no list and the browser ends up empty.
void DocumentDialog::reloadBrowser()
{
    const MediaSource *source = sourceFor(m_mediaSource);
    m_browserModel->setMediaObjects(source ? source->mediaObjects() : QList<QUrl>());
    emit mediaObjectsLoaded();
}

// Acts on the source still recorded, so it belongs before selectSource. Pictures ending in D go
// with the plain look, those ending in E with the selected one.
void DocumentDialog::deselectButton()
{
    switch (m_mediaSource) {
    case Source::Folder:
        animateClickSelect(m_folderButton, QStringLiteral("FolderMediaD"), false);
        break;
    case Source::Photos:
        animateClickSelect(m_photosButton, QStringLiteral("PhotosMediaD"), false);
        break;
    case Source::IPhoto:
        animateClickSelect(m_iPhotoButton, QStringLiteral("iPhotoMediaD"), false);
        break;
    case Source::PhotoBooth:
        animateClickSelect(m_photoBoothButton, QStringLiteral("BoothMediaD"), false);
        break;
    }
}

void DocumentDialog::animateClickSelect(MediaSourceButton *button, const QString &imageName,
                                        bool isSelected)
{
    button->animateClickSelect(imageName, isSelected);
}

void DocumentDialog::folderClick()
{
    deselectButton();
    selectSource(Source::Folder);
    reloadBrowser();
    animateClickSelect(m_folderButton, QStringLiteral("FolderMediaE"), true);
    // The source was switched before the panel opens. Cancelling the panel thus leaves Folder
    // selected with an empty browser, and the pending source as it was.
    const QString path =
        FileDialogs::current().getOpenFileName(this, tr("Add a document"), QString(), QString());
    if (path.isEmpty())
        return;
    takeFile(QUrl::fromLocalFile(path));
}

void DocumentDialog::photosClick()
{
    deselectButton();
    selectSource(Source::Photos);
    // The constructor's call comes before the sources are loaded, so it only sets the flag and
    // leaves the filling to mediaObjectsLoaded. Later clicks refill at once.
    if (m_initReloadFinished)
        reloadBrowser();
    else
        m_initReloadFinished = true;
    animateClickSelect(m_photosButton, QStringLiteral("PhotosMediaE"), true);
}

void DocumentDialog::photoBoothClick()
{
    deselectButton();
    selectSource(Source::PhotoBooth);
    reloadBrowser();
    animateClickSelect(m_photoBoothButton, QStringLiteral("BoothMediaE"), true);
}

// Makes the file the one pending source by clearing the snapshot, the dropped path and the library
// picture. takeMediaLibraryItem, takeSnapshot and dropComplete reset the same members, so a new
// kind of source has to be cleared in all four.
void DocumentDialog::takeFile(const QUrl &url)
{
    m_pictureTaken = true;
    fileURL = url;
    imageSnapshot = QImage();
    m_inputImagePathName.clear();
    m_isMediaLibraryImage = false;
    m_mediaLibraryImage = QImage();
    if (documentRecord)
        m_isReplacingOldFile = true;
    m_docHandler.cacheTheDocument(url);
    showInWell(m_docHandler.thumbnail);
    // showInWell brings the hint back when the file gave no thumbnail, but a file is pending all
    // the same.
    m_dropLabel->hide();
}

void DocumentDialog::takeMediaLibraryItem(const ImageBrowserItem &item)
{
    m_pictureTaken = true;
    // Read once, then both kept for the save and shown in the well, where it takes the place of
    // the thumbnail cached from the URL.
    const QImage picture = item.image();
    fileURL = item.URL();
    imageSnapshot = QImage();
    m_inputImagePathName.clear();
    m_isMediaLibraryImage = true;
    m_mediaLibraryImage = picture;
    if (documentRecord)
        m_isReplacingOldFile = true;
    m_docHandler.cacheTheDocument(fileURL);
    showInWell(picture);
    m_dropLabel->hide();
}

// For a picture that has no file: fileURL is emptied and the thumbnail is made from the image
// itself. The one caller here has already ruled out a null image.
void DocumentDialog::takeSnapshot(const QImage &image)
{
    m_pictureTaken = true;
    showInWell(image);
    m_isReplacingOldFile = true;
    imageSnapshot = image;
    fileURL = QUrl();
    m_inputImagePathName.clear();
    m_isMediaLibraryImage = false;
    m_mediaLibraryImage = QImage();
    m_docHandler.createThumbnail(image);
    m_dropLabel->hide();
}

void DocumentDialog::imageBrowserSelectionDidChange()
{
    const QModelIndexList selected = m_imageBrowserView->selectionModel()->selectedIndexes();
    // Losing the selection does not drop the source taken last. The view allows a single
    // selection, so the first index is enough.
    if (selected.isEmpty())
        return;
    takeMediaLibraryItem(m_browserModel->itemAtIndex(selected.first().row()));
}

// A drop arrives as a path and is kept in m_inputImagePathName, with fileURL emptied. Unlike
// takeFile, this neither caches the file nor sets the well's image.
void DocumentDialog::dropComplete(const QString &path)
{
    m_pictureTaken = true;
    m_inputImagePathName = path;
    m_dropLabel->hide();
    fileURL = QUrl();
    imageSnapshot = QImage();
    m_isMediaLibraryImage = false;
    m_mediaLibraryImage = QImage();
    // An empty path names no new file, so it does not mark the old one for replacing.
    if (documentRecord && !path.isEmpty())
        m_isReplacingOldFile = true;
}

// Returns false and leaves the pending source alone when there is no data, no image in it, or one
// that converts to a null QImage.
bool DocumentDialog::readSelectionFromPasteboard(const QMimeData *data)
{
    if (!data || !data->hasImage())
        return false;
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        return false;
    takeSnapshot(image);
    return true;
}

void DocumentDialog::pasteImage()
{
    readSelectionFromPasteboard(QApplication::clipboard()->mimeData());
}

void DocumentDialog::setZoomFactor(int sliderValue)
{
    // Position 35 of 0 to 100 gives 0.35. The slider's two ends must differ, or this would divide
    // by zero.
    const double zoom = double(sliderValue - m_zoomSlider->minimum()) /
                        double(m_zoomSlider->maximum() - m_zoomSlider->minimum());
    showZoom(zoom);
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(kZoomKey, zoom);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

void DocumentDialog::showZoom(double zoom)
{
    // Zoom 0 gives 48 pixels and zoom 1 gives 256; 0.35 gives 48 + 73 = 121. Model and view get
    // the same size, so the thumbnails fit the cells.
    const int side = kSmallestIcon + qRound(zoom * (kLargestIcon - kSmallestIcon));
    m_browserModel->setIconSize(QSize(side, side));
    m_imageBrowserView->setIconSize(QSize(side, side));
    // A fixed cell, so that a thumbnail still decoding takes the room it will have.
    const int text = m_imageBrowserView->fontMetrics().height();
    // At a side of 121 and a text height of 16 the cell is 137 by 149, which leaves room for one
    // line of text.
    m_imageBrowserView->setGridSize(QSize(side + 16, side + text + 12));
}

void DocumentDialog::removeAllObservers()
{
    log(QStringLiteral("    removeAllObservers:1"));
    if (!m_observing) {
        // Ended already: nothing is left to stop.
        log(QStringLiteral("    removeAllObservers:7"));
        return;
    }
    // Cleared before the disconnecting, so that any later call takes the early return above and
    // only adds trace lines.
    m_observing = false;
    for (MediaSource *source : {m_photosSource, m_photoBoothSource}) {
        // The null slot removes every connection from this signal to the dialog. The constructor
        // connected lambdas, which cannot be named here one by one.
        disconnect(source, &MediaSource::mediaObjectsLoaded, this, nullptr);
        log(QStringLiteral("    removeAllObservers:2"));
    }
    // These lines only complete the trace; no connection is touched here.
    for (int i = 0; i < 2; ++i)
        log(QStringLiteral("    removeAllObservers:4"));
    log(QStringLiteral("    removeAllObservers:6"));
}

// ---------------------------------------------------------------------------------------------
// Buttons

void DocumentDialog::cancelClick()
{
    // While a save is running its writes are not settled, so there is nothing definite to put back
    // and the click is ignored.
    if (m_saving)
        return;
    // The document's new file goes back with the file transaction the save started, first:
    // the put-back's save then removes the files the edit made. The record's writes go back
    // here, but for a field naming a file another editor put there since.
    DocumentFileEdit::GivenUp files = DocumentFileEdit::giveUpUntilSaved(m_fileEdit);
    files.leaveTakenFields(documentRecord, m_unsaved);
    // May be empty, and calling an empty std::function throws, hence the test before the direct
    // call further down.
    const std::function<void()> filesSavedBack = std::move(files.savedBack);
    // When this returns true, the put-back and its callbacks take over and the function stops
    // here. When it returns false, the steps below end the edit and close the window.
    const bool putBack = EditGiveUp::run(
        *this, m_unsaved,
        [this] {
            if (m_observing)
                removeAllObservers();
            // The name follows the kind of owner, so that the opener for items or the one for
            // locations hears that the records went back.
            NotificationCenter::defaultCenter().post(isLocationDocument
                                                         ? Notifications::LocDocRecordSave
                                                         : Notifications::DocRecordSave);
        },
        filesSavedBack);
    if (putBack)
        return;
    // No save of the edit's writes was kept: none can name its files.
    if (filesSavedBack)
        filesSavedBack();
    if (m_observing)
        removeAllObservers();
    Popover::closeWindowContaining(this);
}

// Puts each trace line on a line of its own and replaces whatever the clipboard held, including a
// picture meant for pasting.
void DocumentDialog::logBtnClick()
{
    QString text;
    for (const QString &line : std::as_const(m_logArray))
        text += line + QLatin1Char('\n');
    QApplication::clipboard()->setText(text);
}

void DocumentDialog::calendarButtonClick()
{
    // Created on the first click and then reused. The connection sits inside this branch so that
    // it is made once; otherwise each further click would add another and a picked day would be
    // handled several times.
    if (!m_calendarPopover) {
        m_calendarPopover = new ItemCalendarPopover(this);
        connect(m_calendarPopover, &ItemCalendarPopover::dateSelected, this,
                [this](const QDate &day) {
                    m_calendarPopover->close();
                    didSelectDate(DateUtilities::onDay(day, m_documentTSB));
                });
    }
    // A document without a valid date opens the calendar on the current day.
    m_calendarPopover->showAt(m_calendarButton, m_documentTSB.isValid()
                                                    ? m_documentTSB.date()
                                                    : Clock::current().now().date());
}

// Only m_documentTSB and the shown text change here, not the record. The new value counts as an
// unsaved change through shown().
void DocumentDialog::didSelectDate(const QDateTime &date)
{
    m_documentTSB = date;
    showDate();
}
