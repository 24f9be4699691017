/*
 * Implements the camera interface twice: on Qt Multimedia and on a list of prepared pictures. In
 * both, start() first ends what was running and returns an error text or nothing, while frames and
 * stills arrive as signals. The Qt version keeps one capture session for its whole life and
 * exchanges only the camera attached to it.
 */
#include "media/CameraBackend.h"

#include <QCamera>
#include <QCoreApplication>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// Only marked for translation here; inputError() translates on each call and so follows the
// language installed at that time.
const char *const kInputError =
    QT_TRANSLATE_NOOP("CameraCaptureDialog", "Error: Couldn't initialize the capture input");

[[nodiscard]] QString inputError()
{
    return QCoreApplication::translate("CameraCaptureDialog", kInputError);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Qt Multimedia

struct QtCameraBackend::Session
{
    // Declared first and therefore destroyed last, after the sink, the still capture and the
    // camera attached to it.
    QMediaCaptureSession capture;
    QVideoSink sink;
    QImageCapture still;
    std::unique_ptr<QCamera> camera;
};

QtCameraBackend::QtCameraBackend(QObject *parent)
    : CameraBackend(parent), m_session(std::make_unique<Session>())
{
    // The outputs are attached once and stay attached when start() and stop() change the camera.
    m_session->capture.setVideoSink(&m_session->sink);
    m_session->capture.setImageCapture(&m_session->still);
    connect(&m_session->sink, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame &frame) { emit frameAvailable(frame.toImage()); });
    connect(&m_session->still, &QImageCapture::imageCaptured, this,
            [this](int, const QImage &picture) { emit stillCaptured(picture); });
}

QtCameraBackend::~QtCameraBackend()
{
    stop();
}

QList<CameraBackend::Device> QtCameraBackend::devices() const
{
    QList<Device> devices;
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        devices.append({QString::fromUtf8(device.id()), device.description()});
    return devices;
}

QString QtCameraBackend::defaultDeviceID() const
{
    return QString::fromUtf8(QMediaDevices::defaultVideoInput().id());
}

std::optional<QString> QtCameraBackend::start(const QString &deviceID)
{
    // The old preview ends even if the new device turns out to be unknown.
    stop();
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    // Ids are compared in the text form that devices() hands out.
    const auto device = std::find_if(inputs.begin(), inputs.end(), [&](const QCameraDevice &d) {
        return QString::fromUtf8(d.id()) == deviceID;
    });
    if (device == inputs.end())
        return inputError();
    auto camera = std::make_unique<QCamera>(*device);
    // The small preview size where the camera offers it; else its own.
    for (const QCameraFormat &format : device->videoFormats()) {
        if (format.resolution() == QSize(320, 240)) {
            camera->setCameraFormat(format);
            break;
        }
    }
    connect(camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error error, const QString &) {
                if (error == QCamera::NoError)
                    return;
                stop();
                emit errorOccurred(inputError());
            });
    m_session->capture.setCamera(camera.get());
    camera->start();
    // An error already known here is returned to the caller. The session must let go of the camera
    // first, because the local pointer deletes it on return.
    if (camera->error() != QCamera::NoError) {
        m_session->capture.setCamera(nullptr);
        return inputError();
    }
    // Stored only after these checks, so stop() and isActive() do not see a camera that was
    // refused.
    m_session->camera = std::move(camera);
    return std::nullopt;
}

void QtCameraBackend::stop()
{
    if (!m_session->camera)
        return;
    // Disconnected first, so an error raised while stopping is not reported as a failure of the
    // running device. The capture session is detached before the camera is deleted.
    m_session->camera->disconnect(this);
    m_session->camera->stop();
    m_session->capture.setCamera(nullptr);
    m_session->camera.reset();
}

bool QtCameraBackend::isActive() const
{
    return m_session->camera && m_session->camera->isActive();
}

void QtCameraBackend::captureStill()
{
    // A request made while the capture is not ready is dropped, not queued.
    if (m_session->camera && m_session->still.isReadyForCapture())
        m_session->still.capture();
}

// ---------------------------------------------------------------------------------------------
// Fake

std::optional<QString> FakeCameraBackend::start(const QString &deviceID)
{
    // Reset before the checks, so a refused device leaves the backend inactive with no started
    // device.
    m_active = false;
    startedDevice.clear();
    const bool known = std::any_of(deviceList.begin(), deviceList.end(),
                                   [&](const Device &device) { return device.id == deviceID; });
    if (!known || failingDevices.contains(deviceID))
        return inputError();
    m_active = true;
    startedDevice = deviceID;
    // The first frame is emitted before start() returns, so receivers must be connected by then.
    nextFrame();
    return std::nullopt;
}

void FakeCameraBackend::nextFrame()
{
    if (!m_active || frames.isEmpty())
        return;
    // The sequence wraps around: three pictures show as 0, 1, 2, 0. The position is kept across
    // stop() and start().
    emit frameAvailable(frames.at(m_next % frames.size()));
    ++m_next;
}

void FakeCameraBackend::captureStill()
{
    if (!m_active || frames.isEmpty())
        return;
    // nextFrame() has already moved on, so the picture on show is one back: with m_next at 2 it is
    // picture 1. Before any frame the index is held at 0.
    emit stillCaptured(frames.at(qMax(0, m_next - 1) % frames.size()));
}

void FakeCameraBackend::fail(const QString &error)
{
    // Cleared before the signal, so a slot that asks isActive() gets false.
    m_active = false;
    emit errorOccurred(error);
}
