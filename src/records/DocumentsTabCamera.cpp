#include "records/DocumentsTab.h"

#include "media/MediaOpeners.h"
#include "platform/NotificationCenter.h"
#include "records/DocumentPreviewPane.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QImage>
#include <QToolButton>
#include <QUrl>

// The documents tab's camera: a picture taken adds a document or replaces the selected one's.

namespace {

// The picture a camera posts, as a shared image or a pointer to one.
QImage postedPicture(const Notification &notification)
{
    if (const auto shared = notification.object<std::shared_ptr<QImage>>())
        return *shared;
    if (const QImage *image = notification.object<QImage *>())
        return *image;
    return QImage();
}

} // namespace

void DocumentsTab::showCameraPopover(QWidget *sender, bool updatingExistingImage)
{
    if (m_cameraPopover && m_cameraPopover->isShown()) {
        closeCameraPopover();
        return;
    }
    closeCameraPopover();
    QWidget *camera = MediaOpeners::current().makeCameraDialog(
        updatingExistingImage, m_screen == RecordTabScreen::Locations);
    if (!camera)
        return;
    m_cameraPopover = new Popover(camera, this);
    m_cameraPopover->setCanBecomeKey(true);
    m_cameraPopover->setFillColor(Qt::white);
    m_cameraPopover->setBehavior(updatingExistingImage ? ClosesOnOutsideClick : ClosesWhenTold);
    m_cameraPopover->showRelativeToRect(sender->rect(), sender, TopEdge);
}

void DocumentsTab::closeCameraPopover()
{
    if (m_cameraPopover)
        m_cameraPopover->closeAndDeleteLater();
    m_cameraPopover.clear();
}

void DocumentsTab::addDOCFromCameraMenuHandler(QWidget *sender)
{
    if (owner().isValid() || (m_cameraPopover && m_cameraPopover->isShown()))
        showCameraPopover(sender ? sender : m_addCameraButton, false);
}

void DocumentsTab::imageCaptureNotifHandler(const Notification &notification)
{
    takeCameraPicture(notification, addButton(), true);
}

void DocumentsTab::imageCaptureModifyNotifHandler(const Notification &notification)
{
    takeCameraPicture(notification, m_pane->docReplaceFromCameraButton(), false);
}

void DocumentsTab::takeCameraPicture(const Notification &notification, QWidget *sender,
                                     bool isAdding)
{
    // Only the tab whose camera took the picture; another screen's camera is its own.
    if (!m_cameraPopover)
        return;
    const QImage picture = postedPicture(notification);
    closeCameraPopover();
    // A dialog still open gives way to one with the picture.
    if (editPopover() && editPopover()->isShown())
        openEditor(nullptr, nullptr, -1, false);
    if (!picture.isNull())
        addOrEditDocument(sender, false, QUrl(), picture, isAdding);
}
