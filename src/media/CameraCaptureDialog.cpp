/*
 * Lets the user choose a camera, watch its preview, take a still and hand it on. The constructor
 * connects the backend's signals and then starts the selected camera; hiding stops it and showing
 * again restarts it. A still is requested by the button, arrives later in stillCaptured(), is
 * scaled to the chosen size and kept as the snapshot. Using it posts a notification that carries
 * the picture, with a name chosen by two flags the owner sets. Start failures and failures of a
 * running camera both end in showError().
 */
#include "media/CameraCaptureDialog.h"

#include "media/CameraBackend.h"
#include "media/CameraPreviewView.h"
#include "media/ProportionalScaling.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/Popover.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Holds the position in the size list, not a size in pixels.
const QString kSizeKey = QStringLiteral("captureImageSize");

} // namespace

CameraCaptureDialog::CameraCaptureDialog(std::unique_ptr<CameraBackend> backend, QWidget *parent)
    : QWidget(parent), m_backend(std::move(backend)), m_cameraCombo(new QComboBox(this)),
      m_resolutionCombo(new QComboBox(this)), m_videoPreview(new CameraPreviewView(this)),
      m_snapImageView(new QLabel(this)), m_takeSnapBtn(new QPushButton(tr("Take Snapshot"), this)),
      m_useImageBtn(new QPushButton(tr("Use"), this)),
      m_cancelBtn(new QPushButton(tr("Cancel"), this)), m_errorStringCtl(new QLabel(this))
{
    setObjectName(QStringLiteral("CameraCaptureVC"));
    m_cameraCombo->setObjectName(QStringLiteral("cameraCombo"));
    m_resolutionCombo->setObjectName(QStringLiteral("resolutionCombo"));
    // The order is fixed by other code: stillCaptured() switches on these positions, and the user
    // defaults store them.
    m_resolutionCombo->addItems({tr("320 × 240"), tr("640 × 480"), tr("Camera size")});
    m_snapImageView->setObjectName(QStringLiteral("snapImageView"));
    m_snapImageView->setFixedSize(320, 240);
    m_snapImageView->setAlignment(Qt::AlignCenter);
    m_snapImageView->setFrameShape(QFrame::StyledPanel);
    m_videoPreview->setFixedSize(320, 240);
    m_takeSnapBtn->setObjectName(QStringLiteral("takeSnapBtn"));
    m_useImageBtn->setObjectName(QStringLiteral("useImageBtn"));
    // Stays disabled until stillCaptured() has a picture to offer.
    m_useImageBtn->setEnabled(false);
    m_errorStringCtl->setObjectName(QStringLiteral("errorStringCtl"));
    m_errorStringCtl->setStyleSheet(QStringLiteral("color: #c0392b;"));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(tr("Camera:"), this));
    choices->addWidget(m_cameraCombo, 1);
    choices->addWidget(new QLabel(tr("Size:"), this));
    choices->addWidget(m_resolutionCombo);
    layout->addLayout(choices, 0, 0, 1, 2);
    layout->addWidget(m_videoPreview, 1, 0);
    layout->addWidget(m_snapImageView, 1, 1);
    layout->addWidget(m_errorStringCtl, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_takeSnapBtn);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_useImageBtn);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(m_backend.get(), &CameraBackend::frameAvailable, m_videoPreview,
            &CameraPreviewView::showFrame);
    connect(m_backend.get(), &CameraBackend::stillCaptured, this,
            &CameraCaptureDialog::stillCaptured);
    connect(m_backend.get(), &CameraBackend::errorOccurred, this, &CameraCaptureDialog::showError);
    // Comes after the backend's connections, because starting a camera can emit its first frame at
    // once, and that frame would be lost.
    setupPreview();
    connect(m_cameraCombo, &QComboBox::activated, this, &CameraCaptureDialog::cameraChangeAction);
    connect(m_resolutionCombo, &QComboBox::activated, this,
            &CameraCaptureDialog::resolutionChangeAction);
    connect(m_takeSnapBtn, &QPushButton::clicked, this, &CameraCaptureDialog::takeSnapAction);
    connect(m_useImageBtn, &QPushButton::clicked, this, &CameraCaptureDialog::useImageAction);
    connect(m_cancelBtn, &QPushButton::clicked, this, &CameraCaptureDialog::cancelAction);
}

CameraCaptureDialog::~CameraCaptureDialog()
{
    // The dialog stops listening before the camera stops, so a late still or error does not reach
    // it during destruction.
    m_backend->disconnect(this);
    m_backend->stop();
}

void CameraCaptureDialog::setupPreview()
{
    const QList<CameraBackend::Device> devices = m_backend->devices();
    const QString defaultID = m_backend->defaultDeviceID();
    // The first camera is chosen when the default id matches none in the list.
    int defaultPosition = 0;
    for (int i = 0; i < devices.size(); ++i) {
        m_cameraCombo->addItem(devices.at(i).name, devices.at(i).id);
        if (devices.at(i).id == defaultID)
            defaultPosition = i;
    }
    // A stored position outside the list, such as 7 with three entries, selects nothing; stills
    // then keep the camera's own size.
    const qsizetype stored = UserDefaults::standard().integerForKey(kSizeKey);
    m_resolutionCombo->setCurrentIndex(
        stored >= 0 && stored < m_resolutionCombo->count() ? int(stored) : -1);
    // Without a camera nothing is started. The error text set here also keeps showEvent() from
    // trying to start one later.
    if (devices.isEmpty()) {
        m_cameraCombo->setEnabled(false);
        m_takeSnapBtn->setEnabled(false);
        m_videoPreview->showMessage(tr("No camera found"));
        m_errorStringCtl->setText(tr("Error: Couldn't initialize the capture input"));
        return;
    }
    m_cameraCombo->setCurrentIndex(devices.size() < 2 ? 0 : defaultPosition);
    // The camera runs from construction on, before the dialog is first shown.
    startSelected();
}

void CameraCaptureDialog::startSelected()
{
    const int position = m_cameraCombo->currentIndex();
    // An empty camera list has no current entry, so there is nothing to start.
    if (position < 0)
        return;
    m_backend->stop();
    if (const std::optional<QString> error =
            m_backend->start(m_cameraCombo->itemData(position).toString()))
        showError(*error);
}

void CameraCaptureDialog::showError(const QString &error)
{
    // Also called when start() was refused, so the stop must do no harm on a backend that is not
    // running.
    m_backend->stop();
    m_videoPreview->showMessage(QString());
    m_errorStringCtl->setText(error);
}

// The first show starts nothing, as the constructor has done so. A dialog with an error text is
// not restarted either; the user has to pick a camera.
void CameraCaptureDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again after a hide: the camera that was stopped runs again.
    if (m_wasShown && !m_backend->isActive() && m_errorStringCtl->text().isEmpty())
        startSelected();
    m_wasShown = true;
}

void CameraCaptureDialog::hideEvent(QHideEvent *event)
{
    // The camera is not kept running for a dialog nobody sees.
    m_backend->stop();
    QWidget::hideEvent(event);
}

void CameraCaptureDialog::cameraChangeAction()
{
    startSelected();
}

void CameraCaptureDialog::resolutionChangeAction()
{
    UserDefaults &defaults = UserDefaults::standard();
    // Affects stills that arrive from now on; a snapshot already taken is not scaled again.
    defaults.setObject(kSizeKey, m_resolutionCombo->currentIndex());
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

void CameraCaptureDialog::takeSnapAction()
{
    // Only asks; the picture comes through stillCaptured(), and if none comes the earlier snapshot
    // stays.
    m_backend->captureStill();
}

void CameraCaptureDialog::stillCaptured(const QImage &picture)
{
    // A null picture leaves the previous snapshot and the Use button as they were.
    if (picture.isNull())
        return;
    // The size is read when the still arrives, not when the button was pressed. Position 2 and the
    // unselected -1 both reach the default and keep the full picture.
    switch (m_resolutionCombo->currentIndex()) {
    case 0:
        m_snapshot = imageByScalingProportionallyToSize(QSizeF(320, 240), picture);
        break;
    case 1:
        m_snapshot = imageByScalingProportionallyToSize(QSizeF(640, 480), picture);
        break;
    default:
        m_snapshot = picture;
        break;
    }
    QPixmap shown = QPixmap::fromImage(m_snapshot);
    // Only the copy on the label is fitted to 320 by 240; a snapshot of 640 by 480 is passed on at
    // its full size.
    m_snapImageView->setPixmap(
        shown.scaled(m_snapImageView->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_useImageBtn->setEnabled(true);
}

void CameraCaptureDialog::useImageAction()
{
    if (m_snapshot.isNull())
        return;
    m_backend->stop();
    // The flags are read at this moment, so the owner must set them before the user presses Use.
    // Location pictures and replacements of an existing picture each have their own names, four in
    // all.
    const NotificationName name =
        IsForLocationImages ? (IsUpdatingExistingImage ? Notifications::imageLocCaptureModifyDone
                                                       : Notifications::imageLocCaptureDone)
                            : (IsUpdatingExistingImage ? Notifications::imageCaptureModifyDone
                                                       : Notifications::imageCaptureDone);
    // The receiver gets its own QImage in shared ownership and does not depend on the dialog's
    // lifetime. Unlike cancelAction(), this method does not close the window itself.
    NotificationCenter::defaultCenter().post(name, std::make_shared<QImage>(m_snapshot));
}

void CameraCaptureDialog::cancelAction()
{
    m_backend->stop();
    Popover::closeWindowContaining(this);
}

QImage CameraCaptureDialog::imageByScalingProportionallyToSize(const QSizeF &size,
                                                               const QImage &source)
{
    // The shared helper takes the same two values in the opposite order, source first.
    return ProportionalScaling::imageByScalingProportionallyToSize(source, size);
}
