#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class CameraPreviewView;
class CameraBackend;
class QComboBox;
class QLabel;
class QPushButton;

// Takes a still picture with a camera and posts it on "use" for the opener, which passes it
// to the document dialog. The camera runs only while the dialog is shown.
class CameraCaptureDialog : public QWidget
{
    Q_OBJECT
public:
    explicit CameraCaptureDialog(std::unique_ptr<CameraBackend> backend, QWidget *parent = nullptr);
    ~CameraCaptureDialog() override;

    bool IsUpdatingExistingImage = false;
    bool IsForLocationImages = false;

    void cameraChangeAction();
    void resolutionChangeAction();
    void takeSnapAction();
    void useImageAction();
    void cancelAction();

    CameraBackend &backend() const { return *m_backend; }
    QImage snapshot() const { return m_snapshot; }

    // The picture fitted into exactly `size`, the bands left transparent; null for none.
    static QImage imageByScalingProportionallyToSize(const QSizeF &size, const QImage &source);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setupPreview();
    void startSelected();
    void showError(const QString &error);
    void stillCaptured(const QImage &picture);

    std::unique_ptr<CameraBackend> m_backend;
    QImage m_snapshot;
    bool m_wasShown = false;
    QComboBox *m_cameraCombo;
    QComboBox *m_resolutionCombo;
    CameraPreviewView *m_videoPreview;
    QLabel *m_snapImageView;
    QPushButton *m_takeSnapBtn;
    QPushButton *m_useImageBtn;
    QPushButton *m_cancelBtn;
    QLabel *m_errorStringCtl;
};
