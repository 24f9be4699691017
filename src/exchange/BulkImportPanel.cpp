/*
 * Runs the import of a folder's photos from the choice of the folder to the saved records. A scan
 * fills the model, clicks on its cells open an item picker or a preview, and importClick then
 * plans on the main thread, prepares files on a worker, and commits and saves back on the main
 * thread. The closures of an import hold copies of the rows, a shared cancel flag and a guarded
 * pointer to the panel, because the panel may be gone before they run. Pickers answer through the
 * notification center, so each answer is matched to the panel's own popover first.
 */
#include "exchange/BulkImportPanel.h"

#include "exchange/BulkImportEngine.h"
#include "exchange/BulkImportModel.h"
#include "media/DragDropImageView.h"
#include "media/ImagePreviewPopover.h"
#include "model/InventoryItem.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "platform/CheckedSourceFile.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/DataSaver.h"
#include "widgets/GenericSelectionRecord.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionPopover.h"
#include "widgets/TableView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int RowHeight = 48;
// Milliseconds between two updates of the progress bar.
constexpr int ProgressInterval = 100;

// What the worker hands over to the main thread. The files in it exist by then, so the receiver
// has to either commit or discard them.
struct Prepared
{
    QList<BulkImportEngine::PreparedFile> files;
};

} // namespace

BulkImportPanel::BulkImportPanel(QWidget *parent) : QWidget(parent)
{
    auto *title = new QLabel(tr("Import Photos from a Folder"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);

    auto *folderButton = new QPushButton(tr("Folder…"));
    m_selectedFolderPath = new QLabel;
    m_selectedFolderPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_selectedFolderPath->setMinimumWidth(300);
    m_selectedFolderPath->setWordWrap(true);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folderButton);
    folderRow->addWidget(m_selectedFolderPath, 1);

    m_automaticNamingBtn = new QCheckBox(tr("Name items automatically"));
    m_namingTypeLabel = new QLabel(tr("Naming:"));
    m_sameName = new QRadioButton(tr("After the file name"));
    m_newItemEach = new QRadioButton(tr("A new item for each photo"));
    // The group makes the two radio buttons one exclusive choice, and checking the first below
    // means there is always an answer for importClick to read.
    auto *namingGroup = new QButtonGroup(this);
    namingGroup->addButton(m_sameName);
    namingGroup->addButton(m_newItemEach);
    m_sameName->setChecked(true);
    auto *namingRow = new QHBoxLayout;
    namingRow->addWidget(m_automaticNamingBtn);
    namingRow->addSpacing(12);
    namingRow->addWidget(m_namingTypeLabel);
    namingRow->addWidget(m_sameName);
    namingRow->addWidget(m_newItemEach);
    namingRow->addStretch();

    m_model = new BulkImportModel(this);
    m_mainTableView = new TableView(this);
    m_mainTableView->setAccessibleName(tr("Photos to import"));
    m_mainTableView->setModel(m_model);
    m_mainTableView->setUniformRowHeight(RowHeight);
    m_mainTableView->setIconSize(BulkImportModel::PictureSize);
    m_mainTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers matter for the name column alone, since the model's flags make no other
    // column editable. A click on a picture or item cell is handled by the clicked connection
    // below.
    m_mainTableView->setEditTriggers(QAbstractItemView::SelectedClicked |
                                     QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed);
    m_mainTableView->horizontalHeader()->setSectionResizeMode(BulkImportModel::NameColumn,
                                                              QHeaderView::Stretch);
    // The icon width plus 16 pixels of room: 80 + 16 = 96.
    m_mainTableView->setColumnWidth(BulkImportModel::PictureColumn,
                                    BulkImportModel::PictureSize.width() + 16);
    m_mainTableView->setMinimumSize(560, 360);

    m_messageLabel = new QLabel;
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setVisible(false);

    m_importBtn = new QPushButton(tr("Import"));
    m_importBtn->setDefault(true);
    auto *cancelButton = new QPushButton(tr("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(m_importBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(folderRow);
    layout->addLayout(namingRow);
    layout->addWidget(m_mainTableView, 1);
    layout->addWidget(m_messageLabel);
    layout->addLayout(buttons);

    connect(folderButton, &QPushButton::clicked, this,
            &BulkImportPanel::selectImportFolderBtnClick);
    connect(m_automaticNamingBtn, &QCheckBox::toggled, this, &BulkImportPanel::importTYpeChanged);
    connect(m_importBtn, &QPushButton::clicked, this, &BulkImportPanel::importClick);
    connect(cancelButton, &QPushButton::clicked, this, &BulkImportPanel::cancelClick);
    connect(m_mainTableView, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == BulkImportModel::PictureColumn)
            imageViewMouseClicked(index.row());
        else if (index.column() == BulkImportModel::ItemColumn)
            selectInventoryItem(index.row());
    });

    // These notifications reach the panel from other pickers too, so both handlers start with
    // isOwnPicker.
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, Notifications::GenericSelectSelected,
                       [this](const Notification &n) { genericSelect_Selected(n); });
    center.addObserver(this, Notifications::GenericSelectClosed,
                       [this](const Notification &n) { genericSelect_Closed(n); });
    // The checkbox starts unchecked and has sent no toggled signal yet, so the first state is set
    // by hand: naming choices disabled, and the model's hint for no automatic naming. The model
    // and both radio buttons have to exist by now.
    importTYpeChanged();
}

// Raising the flag asks a running import to stop. Its closures own the flag jointly with the
// panel, so they can still read it after the panel is gone.
BulkImportPanel::~BulkImportPanel()
{
    *m_cancel = true;
    dropPicker();
    dropPreview();
}

// Builds the records anew from the store at each call, so a picker lists the items as they are
// when it opens. Without a loaded store the list is empty.
QList<std::shared_ptr<GenericSelectionRecord>> BulkImportPanel::prepareInventoryItemsList()
{
    QList<std::shared_ptr<GenericSelectionRecord>> records;
    const std::shared_ptr<StoreRoot> &root = Store::shared().appData;
    if (!root)
        return records;
    const auto &items = listOrEmpty(root->items);
    records.reserve(items.size());
    for (const auto &item : items) {
        auto record = std::make_shared<GenericSelectionRecord>();
        record->ID = item->ID;
        record->name = item->Name.toString();
        record->subtitle = item->desc.toString();
        records.append(record);
    }
    return records;
}

void BulkImportPanel::selectImportFolderBtnClick()
{
    const QString folder =
        FileDialogs::current().getExistingDirectory(this, tr("Select the import folder"), {});
    // An empty path means the dialog was cancelled; the present folder and rows then stay.
    if (!folder.isEmpty())
        scanFolder(folder);
}

void BulkImportPanel::scanFolder(const QString &folder)
{
    m_selectedFolderPath->setText(QDir::toNativeSeparators(folder));
    // Replaces the rows as a whole, so names typed and items chosen for the previous folder go
    // with them.
    m_model->setRows(BulkImportEngine::scanFolder(folder));
}

void BulkImportPanel::importTYpeChanged()
{
    // The radio buttons are disabled but keep their checked state, which is why importClick looks
    // at the checkbox as well.
    const bool automatic = m_automaticNamingBtn->isChecked();
    m_namingTypeLabel->setEnabled(automatic);
    m_sameName->setEnabled(automatic);
    m_newItemEach->setEnabled(automatic);
    m_model->setAutomaticNaming(automatic);
}

void BulkImportPanel::selectInventoryItem(int row)
{
    m_inventorySelectionRowIndex = row;
    dropPicker();
    auto *popover = new Popover(new RecordSelectionPopover, this);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    popover->setBehavior(ClosesOnOutsideClick);
    // Taken once here and captured by value, so the list is still there when the popover runs the
    // block.
    const auto records = prepareInventoryItemsList();
    popover->setWillShowBlock([records](Popover *shown) {
        auto *list = qobject_cast<RecordSelectionPopover *>(shown->contentWidget());
        if (!list)
            return;
        list->setSelectionRecords(records);
        list->setUnknownImageName(QLatin1String(""));
        // One record at most can be picked, which is why genericSelect_Selected reads just the
        // first.
        list->setMultiSelect(false);
        list->setViewTitle(tr("Select Item"));
        list->reloadData();
    });
    // Has to be set before the popover is shown: isOwnPicker compares against it, and an answer
    // that finds it empty is ignored.
    m_selectColumnPopover = popover;
    popover->showRelativeToRect(
        m_mainTableView->visualRect(m_model->index(row, BulkImportModel::ItemColumn)),
        m_mainTableView->viewport(), RightEdge);
}

void BulkImportPanel::imageViewMouseClicked(int row)
{
    if (row < 0 || row >= m_model->rows().size())
        return;
    // The file is opened and checked again at the click, as it may have changed or gone since the
    // scan. If it can't be opened or decoded, no preview appears and an open one keeps its
    // picture.
    const std::optional<CheckedSourceFile> file =
        CheckedSourceFile::open(m_model->rows().at(row).imagePath);
    if (!file)
        return;
    QImageReader reader(&file->file());
    // Applies the orientation stored in the photo, so that one taken with a turned camera shows
    // upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    // A preview already on screen just gets the new picture and stays where it is.
    if (m_imagePreviewPopover && m_imagePreviewPopover->isShown()) {
        if (auto *preview =
                qobject_cast<ImagePreviewPopover *>(m_imagePreviewPopover->contentWidget()))
            preview->previewImageV()->setImage(image);
        return;
    }
    // A popover that was closed but not yet deleted may still be held here; it is let go before
    // the pointer takes the new one.
    dropPreview();
    auto *popover = new Popover(new ImagePreviewPopover, this);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    popover->setBehavior(ClosesOnOutsideClick);
    popover->setWillShowBlock([image](Popover *shown) {
        if (auto *preview = qobject_cast<ImagePreviewPopover *>(shown->contentWidget()))
            preview->previewImageV()->setImage(image);
    });
    m_imagePreviewPopover = popover;
    popover->showRelativeToRect(
        m_mainTableView->visualRect(m_model->index(row, BulkImportModel::PictureColumn)),
        m_mainTableView->viewport(), LeftEdge);
}

void BulkImportPanel::importClick()
{
    // A name still being typed counts.
    if (QWidget *editor = m_mainTableView->indexWidget(m_mainTableView->currentIndex()))
        editor->clearFocus();
    // Leaving the cell belongs with ending the edit, and both come before the plan, which reads
    // the names from the rows.
    m_mainTableView->setCurrentIndex({});
    dropPreview();
    // The second value needs both controls: with automatic naming off and "A new item for each
    // photo" still checked, the result is {false, false}.
    const BulkNaming naming{m_automaticNamingBtn->isChecked(),
                            m_automaticNamingBtn->isChecked() && m_newItemEach->isChecked()};
    const QList<BulkImportEngine::PreparedFile> planned =
        BulkImportEngine::plan(m_model->rows(), naming);
    // A copy for the worker and the commit, so both see the same rows whatever happens to the
    // model in the meantime.
    const QList<BulkImportItem> rows = m_model->rows();
    QPointer<BulkImportPanel> self(this);
    // A flag of this import's own: a cancelled one must not stop the next.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    // The closures capture this local pointer and not the member, which the next import replaces
    // with a new flag.
    const std::shared_ptr<std::atomic_bool> cancel = m_cancel;
    // Written by the worker and read by the timer, hence atomic; shared, because both outlive this
    // function.
    const auto done = std::make_shared<std::atomic<qsizetype>>(0);
    // The first closure runs on the worker and touches no widget, just its own copies, the flag
    // and the counter. The second receives the result on the main thread, where the store may be
    // changed.
    ProgressOverlay *overlay = ProgressOverlay::run(
        this, tr("Saving ..."),
        [planned, rows, cancel, done] {
            return Prepared{BulkImportEngine::prepare(planned, rows, *cancel,
                                                      [done](qsizetype count) { *done = count; })};
        },
        [self, rows, naming, cancel](std::optional<Prepared> prepared,
                                     const std::optional<QString> &workError) {
            if (!prepared)
                return;
            // Tested before the work's error: after a cancel, or without a panel, the files are
            // taken back and no message is shown. This also covers a cancel that came after the
            // last file was copied.
            if (!self || *cancel) {
                BulkImportEngine::discard(prepared->files);
                return;
            }
            if (workError) {
                // An error can come along with files already prepared. They are discarded and
                // nothing is committed.
                BulkImportEngine::discard(prepared->files);
                self->showError(*workError);
                return;
            }
            // Uses the rows and the naming captured at the click, not what the controls say now.
            const BulkImportEngine::Outcome outcome =
                BulkImportEngine::commit(Store::shared(), rows, prepared->files, naming);
            // The records are in the store already; this writes them out. The panel may go during
            // the save, so the callback tests the guarded pointer again.
            DataSaver::saveBehindOverlay(
                self->window(), [self, outcome](const std::optional<QString> &error) {
                    if (!self)
                        return;
                    // Emitted before the error is looked at, so listeners hear of the end of a
                    // failed save too. The notification further down is posted after a successful
                    // save alone.
                    emit self->importFinished();
                    if (error) {
                        self->showError(*error);
                        return;
                    }
                    NotificationCenter::defaultCenter().post(
                        Notifications::BULKImporterImport,
                        {{filesSkippedKey, outcome.skipped}, {skippedReasonsKey, outcome.reasons}});
                });
        });
    // Cancel merely raises the flag. The worker reads it while preparing, and the closure above
    // discards what was copied.
    overlay->setCancelHandler([cancel] { *cancel = true; });
    // The worker only counts; the bar is moved from here, on the main thread.
    auto *ticker = new QTimer(overlay);
    // The timer is a child of the overlay and stops when the overlay is deleted, so the plain
    // overlay pointer is not used after that. With 3 of 12 planned files counted, the bar is set
    // to 3 of 12.
    connect(ticker, &QTimer::timeout, overlay,
            [overlay, done, total = planned.size()] { overlay->setProgress(*done, total); });
    ticker->start(ProgressInterval);
}

void BulkImportPanel::cancelClick()
{
    // The preview is a popover of its own and is closed first; hiding the panel is left to whoever
    // observes the notification.
    dropPreview();
    NotificationCenter::defaultCenter().post(Notifications::BULKImporterClose);
}

void BulkImportPanel::showError(const QString &text)
{
    // A later error replaces the text of an earlier one in the same label.
    m_messageLabel->setText(text);
    m_messageLabel->setStyleSheet(
        QStringLiteral("background-color: #d62d20; color: white; padding: 4px;"));
    m_messageLabel->setVisible(true);
}

bool BulkImportPanel::isOwnPicker(const Notification &notification) const
{
    // A picker's notifications carry its content widget as their object, so identity tells this
    // panel's picker from others. With no picker held, nothing matches.
    return m_selectColumnPopover &&
           notification.objectIdentity() == m_selectColumnPopover->contentWidget();
}

void BulkImportPanel::genericSelect_Selected(const Notification &notification)
{
    if (!isOwnPicker(notification))
        return;
    const auto *list =
        qobject_cast<RecordSelectionPopover *>(m_selectColumnPopover->contentWidget());
    // The row was remembered when the picker opened; chooseItem ignores it if it is -1 or past the
    // end of the list.
    if (list && !list->selectedRecords().isEmpty() && list->selectedRecords().first())
        m_model->chooseItem(m_inventorySelectionRowIndex, list->selectedRecords().first()->ID,
                            list->selectedRecords().first()->name);
    // Comes last, since the selection is read from the popover's content.
    dropPicker();
}

void BulkImportPanel::genericSelect_Closed(const Notification &notification)
{
    if (!isOwnPicker(notification))
        return;
    // No row is waiting for an answer any more; chooseItem rejects -1.
    m_inventorySelectionRowIndex = -1;
    dropPicker();
}

void BulkImportPanel::dropPicker()
{
    // Deletion is deferred, as this can run inside a notification sent by the popover's own
    // content. The pointer is cleared at once, so anything that popover still sends no longer
    // counts as the panel's own.
    if (m_selectColumnPopover)
        m_selectColumnPopover->closeAndDeleteLater();
    m_selectColumnPopover.clear();
}

void BulkImportPanel::dropPreview()
{
    if (m_imagePreviewPopover)
        m_imagePreviewPopover->closeAndDeleteLater();
    m_imagePreviewPopover.clear();
}

// Null when no picker is held or the popover has been deleted, as the guarded pointer then clears
// itself. The same goes for imagePreviewPopover.
Popover *BulkImportPanel::selectColumnPopover() const
{
    return m_selectColumnPopover;
}

Popover *BulkImportPanel::imagePreviewPopover() const
{
    return m_imagePreviewPopover;
}
