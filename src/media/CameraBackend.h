#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// A camera of the computer as the capture dialog uses it: the devices, a live preview of
// frames and a still picture on request. The dialog needs nothing more, so tests and the
// screenshots run it on a fake.
class CameraBackend : public QObject
{
    Q_OBJECT
public:
    struct Device
    {
        QString id;
        QString name;
    };

    using QObject::QObject;

    virtual QList<Device> devices() const = 0;
    // The system's default camera; empty without one.
    virtual QString defaultDeviceID() const = 0;
    // Starts the preview of a device; the error text when it cannot be used.
    [[nodiscard]] virtual std::optional<QString> start(const QString &deviceID) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // Asks for a still picture; it arrives with stillCaptured(), or never when none came.
    virtual void captureStill() = 0;

signals:
    void frameAvailable(const QImage &frame);
    void stillCaptured(const QImage &picture);
    // The running device failed; the preview has stopped.
    void errorOccurred(const QString &error);
};

// The cameras Qt Multimedia finds.
class QtCameraBackend final : public CameraBackend
{
    Q_OBJECT
public:
    explicit QtCameraBackend(QObject *parent = nullptr);
    ~QtCameraBackend() override;

    QList<Device> devices() const override;
    QString defaultDeviceID() const override;
    std::optional<QString> start(const QString &deviceID) override;
    void stop() override;
    bool isActive() const override;
    void captureStill() override;

private:
    struct Session;
    std::unique_ptr<Session> m_session;
};

// Cameras that play a sequence of pictures, for tests and demonstrations. A device whose id
// is in `failingDevices` cannot be started.
class FakeCameraBackend final : public CameraBackend
{
    Q_OBJECT
public:
    explicit FakeCameraBackend(QObject *parent = nullptr) : CameraBackend(parent) {}

    QList<Device> deviceList;
    QString defaultID;
    QList<QString> failingDevices;
    QList<QImage> frames;

    QList<Device> devices() const override { return deviceList; }
    QString defaultDeviceID() const override { return defaultID; }
    std::optional<QString> start(const QString &deviceID) override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void captureStill() override;
    // Shows the next picture of the sequence as a preview frame.
    void nextFrame();
    // The running device breaks down.
    void fail(const QString &error);

    QString startedDevice;

private:
    bool m_active = false;
    int m_next = 0;
};
