/*
 * Runs an editing session on one document's picture. setDocument names the document, presentOver
 * fades the editor in and showImage then loads the file into the canvas, which the tools change. A
 * save hands a copy of the finished picture to ProgressOverlay and continues in saveFinished, with
 * m_saving set until closeAfterSave or saveFailed clears it. Closing, with or without a save, goes
 * through finishClose, which blanks the canvas and starts the fade-out. The total angle, the
 * slider's share of it and the part already in the picture are kept apart.
 */
#include "media/ImageEditor.h"

#include "media/DocumentFileScheme.h"
#include "media/ImageAdjustPanel.h"
#include "media/ImageCanvas.h"
#include "media/ImageEditorAnimator.h"
#include "media/ImageEditorFiles.h"
#include "media/RowImageLoader.h"
#include "model/CheckedDocumentFile.h"
#include "model/ItemDocument.h"
#include "platform/CheckedSourceFile.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/DataSaver.h"
#include "widgets/GoneRecordRefusal.h"
#include "widgets/ImageEditAskClose.h"
#include "widgets/Popover.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kTestStep = 5.0;
// The edit panel opens this far from the editor window's left edge, and its top this far
// below the top of the editor.
constexpr int kPanelLeft = 20;
constexpr int kPanelDrop = 450;

QPushButton *button(const char *name, const QString &text, bool checkable = false)
{
    auto result = new QPushButton(text);
    result->setObjectName(QLatin1String(name));
    result->setCheckable(checkable);
    // The buttons are reached by Tab, but a click on one does not move the keyboard focus to it.
    result->setFocusPolicy(Qt::TabFocus);
    return result;
}

QImage emptyImage()
{
    // One transparent pixel instead of a null image, so the canvas still holds a picture with a
    // size and a cache key of its own.
    QImage blank(QSize(1, 1), QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

} // namespace

ImageEditor::ImageEditor(QWidget *parent)
    : QWidget(parent), m_animationDuration(ImageEditorAnimator::DefaultDurationMs)
{
    // paintEvent fills a rounded rectangle itself; an automatic fill would colour the corners
    // outside it too.
    setAutoFillBackground(false);
    buildControls();
    auto dialog = std::make_unique<ImageEditAskClose>();
    // The plain pointer is kept because release() gives the dialog away to the popover, while the
    // observer below still needs it to recognise its own dialog's notification.
    m_askCloseDialog = dialog.get();
    m_askClosePopover = std::make_unique<Popover>(dialog.release());
    m_askClosePopover->setCanBecomeKey(true);
    // Only this editor's own question closes it: another screen's editor asks its own.
    NotificationCenter::defaultCenter().addObserver(
        this, Notifications::ImageCLoseConfirm, [this](const Notification &) { closeConfirmed(); },
        static_cast<ConfirmationDialog *>(m_askCloseDialog));
    answerKeys(this);
    hide();
}

// Defined here, where the types that the header only declares are complete, as the unique_ptr
// members need for deleting them.
ImageEditor::~ImageEditor() = default;

ImageEditor *ImageEditor::editorFor(QWidget *presenter)
{
    // findChild looks through children at every depth, so an editor nested deeper under the
    // presenter is found as well and no second one is made.
    if (auto existing = presenter->findChild<ImageEditor *>())
        return existing;
    return new ImageEditor(presenter);
}

void ImageEditor::buildControls()
{
    m_documentTitle = new QLabel;
    m_documentTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_documentTitle->font();
    titleFont.setBold(true);
    m_documentTitle->setFont(titleFont);
    m_canvas = new ImageCanvas;
    m_closeBtn = button("closeButton", tr("Close"));
    m_cropButton = button("cropButton", tr("Crop"), true);
    m_cropConfirmButton = button("cropConfirmButton", tr("Apply"));
    m_cropCancelButton = button("cropCancelButton", tr("Cancel"));
    m_rotateBtn = button("rotateButton", tr("Rotate"), true);
    m_editPanelButton = button("adjustButton", tr("Adjust"), true);
    m_saveBtn = button("saveButton", tr("Save"));
    m_sliderCtl = new QSlider(Qt::Horizontal);
    m_sliderCtl->setRange(-180, 180);
    m_sliderCtl->setMinimumWidth(240);
    m_sliderCtl->setToolTip(tr("Angle"));

    auto bar = new QHBoxLayout;
    bar->addWidget(m_cropButton);
    bar->addWidget(m_rotateBtn);
    bar->addWidget(m_editPanelButton);
    bar->addSpacing(12);
    bar->addWidget(m_sliderCtl);
    bar->addWidget(m_cropConfirmButton);
    bar->addWidget(m_cropCancelButton);
    bar->addStretch();
    bar->addWidget(m_saveBtn);
    bar->addWidget(m_closeBtn);
    // The widgets are made without a parent. Putting this layout on the editor makes the editor
    // the parent of those in the column and in the bar, and Qt deletes them with it.
    auto layout = new QVBoxLayout(this);
    layout->addWidget(m_documentTitle);
    layout->addWidget(m_canvas, 1);
    layout->addLayout(bar);
    setCropControlsVisible(false, false);

    connect(m_cropButton, &QPushButton::clicked, this, &ImageEditor::cropStartAction);
    connect(m_cropConfirmButton, &QPushButton::clicked, this, &ImageEditor::cropConfirmAction);
    connect(m_cropCancelButton, &QPushButton::clicked, this, &ImageEditor::cropCancelAction);
    connect(m_rotateBtn, &QPushButton::clicked, this, &ImageEditor::rotateBtnAction);
    connect(m_sliderCtl, &QSlider::valueChanged, this, &ImageEditor::rotateAction);
    connect(m_editPanelButton, &QPushButton::clicked, this, &ImageEditor::editPanelAction);
    connect(m_closeBtn, &QPushButton::clicked, this, &ImageEditor::closeButtonHandler);
    connect(m_saveBtn, &QPushButton::clicked, this, &ImageEditor::saveButtonHandler);
    connect(m_canvas, &ImageCanvas::imageDidChange, this, &ImageEditor::imageDidChange);
}

// Sets the record and the title only. The picture is read by showImage, so the document has to be
// set before the fade-in ends; a null document clears the title.
void ImageEditor::setDocument(std::shared_ptr<ItemDocument> document)
{
    m_document = std::move(document);
    m_documentTitle->setText(m_document ? m_document->name.toString() : QString());
}

void ImageEditor::presentOver(QWidget *presenter)
{
    if (m_presented || !presenter)
        return;
    // Set before the fade starts, so that a second call during the fade returns at once instead of
    // making another animator.
    m_presented = true;
    m_animator = new ImageEditorAnimator(m_animationDuration, this);
    m_animator->animatePresentation(this, presenter, [this] { showImage(); });
}

void ImageEditor::dismiss()
{
    // The editor of another screen may be told to close while it is not shown.
    if (!m_presented || !m_animator)
        return;
    // Cleared before the fade-out, so a second dismiss during it does nothing.
    m_presented = false;
    // The callback keeps its own pointer to this presentation's animator, because m_animator may
    // already belong to a newer presentation when the fade ends. The pointer turns null if the
    // animator goes first, and deleteLater lets the animator's running code return before it is
    // destroyed.
    const QPointer<ImageEditorAnimator> animator = m_animator;
    animator->animateDismissal([animator] {
        if (animator)
            animator->deleteLater();
    });
}

ImageEditorAnimator *ImageEditor::animator() const
{
    return m_animator;
}

QString ImageEditor::temporaryFolder() const
{
    return m_temporaryFolder ? m_temporaryFolder->path() : QString();
}

void ImageEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeImageView();
}

void ImageEditor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(rounded, palette().color(QPalette::Window));
}

// ---------------------------------------------------------------------------------------------
// Picture

void ImageEditor::showImage()
{
    m_canvas->setCurrentToolMode(ImageCanvas::ToolMode::None);
    // a file without a picture leaves the canvas blank, which is the answer
    (void)m_canvas->setImageWithURL(
        m_document ? CheckedDocumentFile::open(m_document->path.toString()) : std::nullopt);
    m_appliedAngle = 0.0;
    // Read after the load: the key identifies this very picture object, and hasUnsavedChanges
    // compares later pictures with it without looking at pixels.
    m_loadedImage = m_canvas->image().cacheKey();
    m_filesWrittenUnsaved = false;
    m_canvas->zoomImageToFit();
}

void ImageEditor::showEmptyImage()
{
    m_canvas->setCurrentToolMode(ImageCanvas::ToolMode::None);
    m_canvas->setImage(emptyImage());
    m_appliedAngle = 0.0;
    // The blank becomes the reference picture, so that it does not itself count as an unsaved
    // change.
    m_loadedImage = m_canvas->image().cacheKey();
    m_filesWrittenUnsaved = false;
}

void ImageEditor::resizeImageView()
{
    m_canvas->zoomImageToFit();
}

void ImageEditor::imageDidChange()
{
    resizeImageView();
    // A picture that changes during a crop ends the crop through cropCancelAction, which resets
    // the tool mode, the button and the flag together. A rotation in progress is left on.
    if (m_isCropping)
        cropCancelAction();
}

// ---------------------------------------------------------------------------------------------
// Crop and rotation

void ImageEditor::setCropControlsVisible(bool visible, bool withSlider)
{
    m_cropConfirmButton->setVisible(visible);
    m_cropCancelButton->setVisible(visible);
    m_sliderCtl->setVisible(withSlider);
}

void ImageEditor::cropStartAction()
{
    // The Crop button works as a switch: pressing it during a crop cancels the crop.
    if (m_isCropping) {
        cropCancelAction();
        return;
    }
    m_canvas->setCurrentToolMode(ImageCanvas::ToolMode::Crop);
    m_isCropping = true;
    // Set explicitly because this method is public and can run without a click that would have
    // checked the button.
    m_cropButton->setChecked(true);
    setCropControlsVisible(true, false);
}

// One Apply button serves both tools, and the mode flags tell which is meant. A crop is cut in the
// canvas directly, while a turn goes through a temporary file in rotateFinalize.
void ImageEditor::cropConfirmAction()
{
    m_imageChanged = true;
    if (m_isCropping) {
        m_canvas->crop();
        // The kept picture holds the rotation so far.
        m_appliedAngle = m_currentRotationAngle;
        m_canvas->setCurrentToolMode(ImageCanvas::ToolMode::None);
        m_cropButton->setChecked(false);
        m_isCropping = false;
        setCropControlsVisible(false, false);
    } else if (m_isRotating) {
        m_isRotating = false;
        m_rotateBtn->setChecked(false);
        setCropControlsVisible(false, false);
        rotateFinalize();
    }
}

void ImageEditor::cropCancelAction()
{
    if (m_isCropping) {
        m_canvas->setCurrentToolMode(ImageCanvas::ToolMode::None);
        m_cropButton->setChecked(false);
        m_isCropping = false;
        setCropControlsVisible(false, false);
    } else if (m_isRotating) {
        undoRotation();
        m_isRotating = false;
        m_rotateBtn->setChecked(false);
        setCropControlsVisible(false, false);
    }
}

void ImageEditor::rotateBtnAction()
{
    if (m_isRotating) {
        cropCancelAction();
        return;
    }
    m_isRotating = true;
    m_rotateBtn->setChecked(true);
    setCropControlsVisible(true, true);
}

// Turns the canvas by what its picture does not yet contain. With a total of 50 degrees and 30 of
// them already in the picture, the canvas is turned by 20 degrees, about 0.349 radians.
void ImageEditor::turnCanvas()
{
    m_canvas->setRotationAngle((m_currentRotationAngle - m_appliedAngle) * M_PI / 180.0);
    m_canvas->zoomImageToFit();
}

void ImageEditor::rotateAction()
{
    const double value = m_sliderCtl->value();
    // The slider reports a position, not a step, so the change since the last position is added.
    // Moving from 0 to 30 and then back to 25 adds 30 and then -5, which leaves 25.
    m_currentRotationAngle += value - m_sliderAngle;
    m_sliderAngle = value;
    turnCanvas();
    m_imageChanged = true;
}

// Takes the slider's share off the total and keeps the rest. After three test() steps and the
// slider at 30 the total is 45, and it falls back to 15.
void ImageEditor::undoRotation()
{
    m_currentRotationAngle -= m_sliderAngle;
    m_sliderAngle = 0.0;
    turnCanvas();
}

void ImageEditor::test()
{
    m_currentRotationAngle += kTestStep;
    turnCanvas();
    // Both angles are folded by whole turns, so their difference changes by multiples of 360 at
    // most and the picture looks the same. A total of 358 becomes 363 after the step and is stored
    // as 3.
    m_currentRotationAngle = std::fmod(m_currentRotationAngle, 360.0);
    m_appliedAngle = std::fmod(m_appliedAngle, 360.0);
}

void ImageEditor::rotateFinalize()
{
    if (!m_document)
        return;
    // Made with the first confirmed turn and reused by later ones until finishClose removes it.
    if (!m_temporaryFolder)
        m_temporaryFolder = std::make_unique<QTemporaryDir>();
    // A turn uncovers the corners of the picture. JPEG has no transparency, so they are filled
    // with white there and left transparent in the other formats.
    const bool jpeg = ImageEditorFiles::formatForPath(m_document->path.toString()) ==
                      ImageEditorFiles::FileFormat::JPEG;
    // Turned without the adjustments, which stay on the turned picture: applied once at the save.
    const QImage turned =
        m_canvas->turnedImage(jpeg ? QColor(Qt::white) : QColor(Qt::transparent));
    // Read before the turned picture is loaded and set again afterwards, so they carry over
    // whatever the load does to them.
    const ImageAdjustments adjustments = m_canvas->adjustments();
    const QString written =
        ImageEditorFiles::saveTempImage(turned, m_document->path.toString(), *m_temporaryFolder);
    // A failed write leaves the canvas as it was.
    if (written.isEmpty())
        return;
    const double angle = m_currentRotationAngle;
    // The applied angle moves up only when the turned file was loaded, because only then does the
    // canvas's picture contain the turn.
    if (m_canvas->setImageWithURL(CheckedSourceFile::open(written)))
        m_appliedAngle = angle;
    m_canvas->setAdjustments(adjustments);
}

// ---------------------------------------------------------------------------------------------
// Edit panel

void ImageEditor::editPanelAction()
{
    if (!m_editPanelDisplayed)
        showEditPanel();
    else
        closeEditPanel();
}

void ImageEditor::showEditPanel()
{
    m_editPanelDisplayed = true;
    m_imageChanged = true;
    m_editPanelButton->setChecked(true);
    if (!m_editPanel) {
        m_editPanel = std::make_unique<ImageAdjustPanel>(this);
        // The panel is a window of its own that can be shown or closed without the Adjust button.
        // These two signals keep the flag and the button in step with it.
        connect(m_editPanel.get(), &ImageAdjustPanel::shown, this, [this] {
            m_editPanelDisplayed = true;
            m_editPanelButton->setChecked(true);
        });
        connect(m_editPanel.get(), &ImageAdjustPanel::hidden, this, [this] {
            m_editPanelDisplayed = false;
            m_editPanelButton->setChecked(false);
        });
    }
    if (m_editPanel->isVisible())
        return;
    const QRect frame = window()->frameGeometry();
    // The size has to be settled first, as the position below is worked out from the panel's
    // height.
    m_editPanel->adjustSize();
    // The panel's top edge lies 450 below the top of the editor, less the panel's height.
    const int bottom = frame.bottom() - height() + kPanelDrop;
    // For a window whose frame ends at 899 and an editor 700 high, bottom is 899 - 700 + 450 =
    // 649, so a panel 300 high gets its top at 349.
    m_editPanel->move(frame.left() + kPanelLeft, bottom - m_editPanel->height());
    m_editPanel->setDataSource(m_canvas);
    m_editPanel->show();
    m_editPanel->raise();
    m_editPanel->activateWindow();
}

void ImageEditor::closeEditPanel()
{
    if (m_editPanel)
        m_editPanel->close();
    m_editPanelDisplayed = false;
    m_editPanelButton->setChecked(false);
}

// ---------------------------------------------------------------------------------------------
// Closing and saving

bool ImageEditor::hasUnsavedChanges() const
{
    // Whole turns count as none: 360 degrees gives 0, and 350 gives -10, hence the absolute value
    // below. The small tolerance absorbs the rounding of the conversion between radians and
    // degrees.
    const double turned = std::remainder(m_canvas->rotationAngle() * 180.0 / M_PI, 360.0);
    return m_filesWrittenUnsaved || m_canvas->image().cacheKey() != m_loadedImage ||
           std::abs(turned) > 1e-9 || !m_canvas->adjustments().isIdentity();
}

void ImageEditor::discardChanges()
{
    // A running save closes the editor itself when it succeeds and needs the session intact if it
    // fails, so a discard in the meantime does nothing.
    if (m_saving)
        return;
    m_imageChanged = false;
    if (m_askClosePopover->isShown())
        m_askClosePopover->close();
    finishClose();
}

QString ImageEditor::editorKind() const
{
    return tr("Image editor");
}

QString ImageEditor::recordName() const
{
    return m_document ? m_document->name.toString() : QString();
}

void ImageEditor::closeButtonHandler()
{
    // This flag records that a tool was used, not that the picture differs: opening the Adjust
    // panel is enough to bring up the question. hasUnsavedChanges compares the picture itself.
    if (!m_imageChanged) {
        finishClose();
        return;
    }
    // A second press of Close takes the question away again and leaves the editor open.
    if (m_askClosePopover->isShown()) {
        m_askClosePopover->close();
        return;
    }
    m_askClosePopover->setBehavior(ClosesWhenTold);
    m_askClosePopover->showRelativeToRect(m_closeBtn->rect(), m_closeBtn, TopEdge);
}

void ImageEditor::closeConfirmed()
{
    m_imageChanged = false;
    // Closing waits for the next turn of the event loop, so this handler has returned before the
    // popover that holds the asking dialog is closed. With the editor as context, the call is
    // dropped if the editor is deleted first.
    QTimer::singleShot(0, this, [this] {
        if (m_askClosePopover->isShown())
            m_askClosePopover->close();
        finishClose();
    });
}

void ImageEditor::finishClose()
{
    if (m_editPanelDisplayed)
        closeEditPanel();
    // The canvas gives up its picture before the folder that a confirmed turn was loaded from is
    // removed.
    showEmptyImage();
    // The rotation's temporary file goes with the editing session.
    m_temporaryFolder.reset();
    dismiss();
}

void ImageEditor::saveButtonHandler()
{
    if (m_saving || !m_document)
        return;
    // The file of a document taken out or replaced meanwhile is no longer this one's to write.
    if (const auto refusal = GoneRecordRefusal::forSave(m_document.get())) {
        saveFailed(*refusal, QString());
        return;
    }
    // Picture and paths are taken as values before the work starts. The work holds no pointer to
    // the editor, so later changes to the canvas or the document do not reach it.
    const QImage picture = m_canvas->currentImage();
    const QString path = m_document->path.toString();
    // A picture document made without a thumbnail gets one with its first save here.
    const QString madeThumbnail = m_document->thumbnail.isEmpty()
                                      ? DocumentFileScheme::thumbnailPath(m_document->ID)
                                      : QString();
    const QString thumbnail =
        madeThumbnail.isEmpty() ? m_document->thumbnail.toString() : madeThumbnail;
    m_saving = true;
    ProgressOverlay::run(
        window(), tr("Saving ..."),
        [picture, path, thumbnail] {
            return ImageEditorFiles::saveImage(picture, path, thumbnail);
        },
        [editor = QPointer<ImageEditor>(this),
         madeThumbnail](const std::optional<std::optional<QString>> &error,
                        const std::optional<QString> &workError) {
            // An error of the work as a whole comes before the one that saveImage returned; when
            // there is neither, the save succeeded. Nothing is done if the editor is gone by then.
            if (editor)
                editor->saveFinished(workError ? workError : error.value_or(std::nullopt),
                                     madeThumbnail);
        });
}

void ImageEditor::saveFinished(const std::optional<QString> &error, const QString &madeThumbnail)
{
    if (error) {
        saveFailed(tr("An error happened while trying to save your image! Your "
                      "image changes have not been saved."),
                   *error);
        return;
    }
    // An empty name means that the record already had a thumbnail, so the data file has nothing
    // new to store.
    if (madeThumbnail.isEmpty() || !m_document) {
        closeAfterSave();
        return;
    }
    // The record names its new thumbnail, and the data file has to as well.
    const StoredText named = m_document->thumbnail;
    // The record has to carry the name before the data file is saved; the old value is kept in
    // case that fails.
    m_document->thumbnail = madeThumbnail;
    // The document is held by the callback itself, so the name can be put back even when the
    // editor is gone or shows another document.
    DataSaver::saveBehindOverlay(window(),
                                 [editor = QPointer<ImageEditor>(this), document = m_document,
                                  named, madeThumbnail](const std::optional<QString> &saveError) {
                                     if (!saveError) {
                                         if (editor)
                                             editor->closeAfterSave();
                                         return;
                                     }
                                     // The data file does not name the thumbnail: nor does the
                                     // record, so that the next save makes it again and names it.
                                     if (document->thumbnail.toString() == madeThumbnail)
                                         document->thumbnail = named;
                                     if (editor) {
                                         // The file no longer holds the loaded picture, so
                                         // hasUnsavedChanges has to stay true even if every tool
                                         // is put back.
                                         editor->m_filesWrittenUnsaved = true;
                                         // The picture itself is the new one.
                                         editor->saveFailed(
                                             tr("Your picture was saved, but the data file that "
                                                "names its new thumbnail was not: %1")
                                                 .arg(*saveError),
                                             QString());
                                     }
                                 });
}

void ImageEditor::saveFailed(const QString &informativeText, const QString &details)
{
    // Cleared before the outcome is reported, so the editor already accepts a new save or a
    // discard by then. The editor stays open with its picture.
    m_saving = false;
    saveEnded(false);
    auto alert = new QMessageBox(QMessageBox::Critical, tr("Error saving the file."),
                                 tr("Error saving the file."), QMessageBox::Ok, this);
    alert->setInformativeText(informativeText);
    if (!details.isEmpty())
        alert->setDetailedText(details);
    // open() returns at once, so the alert has to outlive this method and deletes itself when it
    // is closed.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}

void ImageEditor::closeAfterSave()
{
    if (m_editPanelDisplayed)
        closeEditPanel();
    // Written under the names they had: every row showing them reads them again.
    if (m_document)
        NotificationCenter::defaultCenter().post(
            Notifications::DocumentFilesRewritten,
            {{RowImageLoader::rewrittenPathsKey(),
              QStringList{m_document->path.toString(), m_document->thumbnail.toString()}}});
    NotificationCenter::defaultCenter().post(Notifications::DocRecordSave);
    m_imageChanged = false;
    m_saving = false;
    // The flags are reset and the editor is closing before saveEnded reports success, so whoever
    // is told finds no save running and no change pending.
    finishClose();
    saveEnded(true);
}
