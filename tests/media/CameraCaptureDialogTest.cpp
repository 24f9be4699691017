// The camera dialog on the fake camera, and the real cameras where there are none.
#include "media/CameraCaptureDialog.h"
#include "media/CameraBackend.h"
#include "media/CameraPreviewView.h"
#include "media/MediaTestFiles.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QCameraDevice>
#include <QComboBox>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the camera dialog through its action methods and checks its child widgets, its snapshot
// and the notifications it posts. camera() scripts a fake backend and gives it to a new dialog,
// and fake() reaches that backend again later. SetUp observes four capture notifications, so
// posted and pictures tell which one was sent and with what picture. The stored captureImageSize
// is removed before and after each test, because a chosen size outlives its dialog. The last test
// uses the Qt backend and shares its checks with the fake that has no cameras.
class CameraCaptureDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserDefaults::standard().removeObjectForKey(QStringLiteral("captureImageSize"));
        for (const NotificationName name :
             {Notifications::imageCaptureDone, Notifications::imageCaptureModifyDone,
              Notifications::imageLocCaptureDone, Notifications::imageLocCaptureModifyDone})
            NotificationCenter::defaultCenter().addObserver(
                &m_listener, name, [this](const Notification &n) {
                    // Both lists grow together, so an index in one matches the same index in the
                    // other.
                    posted.append(n.name());
                    pictures.append(*n.object<std::shared_ptr<QImage>>());
                });
    }
    void TearDown() override
    {
        UserDefaults::standard().removeObjectForKey(QStringLiteral("captureImageSize"));
    }

    // A camera dialog on a fake with `count` cameras, "cam1" the default.
    std::unique_ptr<CameraCaptureDialog> camera(int count, const QList<QImage> &frames,
                                                const QStringList &failing = {})
    {
        auto backend = std::make_unique<FakeCameraBackend>();
        // Ids count from zero: a count of 3 gives cam0, cam1 and cam2.
        for (int i = 0; i < count; ++i)
            backend->deviceList.append(
                {QStringLiteral("cam%1").arg(i), QStringLiteral("Camera %1").arg(i)});
        // Set whatever the count, so with a single camera the default names a device that is not
        // in the list.
        backend->defaultID = QStringLiteral("cam1");
        backend->frames = frames;
        backend->failingDevices = failing;
        // The dialog owns the backend from here on, so tests must go through fake() to change it.
        return std::make_unique<CameraCaptureDialog>(std::move(backend));
    }
    static FakeCameraBackend &fake(CameraCaptureDialog &dialog)
    {
        // The cast is unchecked and holds only for dialogs made by camera(), not for one on
        // QtCameraBackend.
        return static_cast<FakeCameraBackend &>(dialog.backend());
    }
    template <typename T> static T *child(CameraCaptureDialog &dialog, const char *name)
    {
        return dialog.findChild<T *>(QLatin1String(name));
    }

    QObject m_listener;
    QStringList posted;
    QList<QImage> pictures;
};

TEST_F(CameraCaptureDialogTest, SelectsTheOnlyCameraOrTheDefaultAndStartsIt)
{
    const QImage frame = MediaTestFiles::filled(QSize(1280, 720), Qt::darkGreen);
    // The list holds cam0 alone while the default is cam1, so the dialog must fall back to the
    // camera it has.
    auto one = camera(1, {frame});
    EXPECT_EQ(child<QComboBox>(*one, "cameraCombo")->currentText(), QStringLiteral("Camera 0"));
    EXPECT_EQ(fake(*one).startedDevice, QStringLiteral("cam0"));
    EXPECT_EQ(child<CameraPreviewView>(*one, "videoPreview")->frame(), frame);
    auto three = camera(3, {frame});
    EXPECT_EQ(child<QComboBox>(*three, "cameraCombo")->currentIndex(), 1);
    EXPECT_EQ(fake(*three).startedDevice, QStringLiteral("cam1"));
}

TEST_F(CameraCaptureDialogTest, FitsTheSnapshotIntoTheChosenSizeWithTransparentBands)
{
    auto dialog = camera(1, {MediaTestFiles::filled(QSize(1280, 720), Qt::red)});
    EXPECT_EQ(child<QComboBox>(*dialog, "resolutionCombo")->currentIndex(), 0);
    // Without a snapshot there is nothing to hand over, so using the image must post nothing.
    dialog->useImageAction();
    EXPECT_TRUE(posted.isEmpty());
    dialog->takeSnapAction();
    ASSERT_EQ(dialog->snapshot().size(), QSize(320, 240));
    // 1280x720 scaled to fit 320x240 becomes 320x180, leaving bands of 30 rows above and below.
    // Row 10 lies in the upper band and row 120 in the picture.
    EXPECT_EQ(dialog->snapshot().pixelColor(160, 10).alpha(), 0);
    EXPECT_EQ(dialog->snapshot().pixelColor(160, 120), QColor(Qt::red));
    EXPECT_TRUE(child<QPushButton>(*dialog, "useImageBtn")->isEnabled());

    auto *sizes = child<QComboBox>(*dialog, "resolutionCombo");
    sizes->setCurrentIndex(2);
    dialog->resolutionChangeAction();
    // A new size applies from the next snapshot on; the one already taken keeps its 320x240.
    EXPECT_EQ(dialog->snapshot().size(), QSize(320, 240));
    dialog->takeSnapAction();
    EXPECT_EQ(dialog->snapshot().size(), QSize(1280, 720));
    // A second dialog opens at index 2, which shows that the choice was stored and not just held
    // by the first one.
    EXPECT_EQ(child<QComboBox>(*camera(1, {}), "resolutionCombo")->currentIndex(), 2);

    // The two flags together pick one of the four observed names: the location one for a changed
    // picture.
    dialog->IsUpdatingExistingImage = true;
    dialog->IsForLocationImages = true;
    dialog->useImageAction();
    EXPECT_EQ(posted, QStringList{QStringLiteral("imageLocCaptureModifyDone")});
    EXPECT_EQ(pictures.first().size(), QSize(1280, 720));
    EXPECT_FALSE(dialog->backend().isActive());
}

TEST_F(CameraCaptureDialogTest, AFailingCameraStopsThePreviewAndAnotherRestartsIt)
{
    // The default cam1 works and cam0 fails, so the preview is running before the failing camera
    // is chosen.
    auto dialog =
        camera(2, {MediaTestFiles::filled(QSize(320, 240), Qt::blue)}, {QStringLiteral("cam0")});
    EXPECT_TRUE(dialog->backend().isActive());
    auto *cameras = child<QComboBox>(*dialog, "cameraCombo");
    cameras->setCurrentIndex(0);
    dialog->cameraChangeAction();
    EXPECT_FALSE(dialog->backend().isActive());
    EXPECT_EQ(child<QLabel>(*dialog, "errorStringCtl")->text(),
              QStringLiteral("Error: Couldn't initialize the capture input"));
    EXPECT_TRUE(child<CameraPreviewView>(*dialog, "videoPreview")->frame().isNull());
    // The camera list must stay usable after a failure, or the user could not switch to a working
    // camera.
    EXPECT_TRUE(cameras->isEnabled());
    cameras->setCurrentIndex(1);
    dialog->cameraChangeAction();
    EXPECT_TRUE(dialog->backend().isActive());

    // This failure comes while the camera runs, not at its start, and its own text is shown
    // unchanged.
    fake(*dialog).fail(QStringLiteral("Camera unplugged"));
    EXPECT_FALSE(dialog->backend().isActive());
    EXPECT_EQ(child<QLabel>(*dialog, "errorStringCtl")->text(), QStringLiteral("Camera unplugged"));
}

TEST_F(CameraCaptureDialogTest, StopsWhenHiddenAndRunsAgainWhenShown)
{
    auto dialog = camera(1, {MediaTestFiles::filled(QSize(320, 240), Qt::blue)});
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->hide();
    EXPECT_FALSE(dialog->backend().isActive());
    dialog->show();
    // Checked without waiting, so the camera must have restarted by the time show() returns.
    EXPECT_TRUE(dialog->backend().isActive());
}

// Needs a dialog whose backend found no cameras, whichever backend that is.
void expectNoCameraState(CameraCaptureDialog &dialog)
{
    auto *cameras = dialog.findChild<QComboBox *>(QStringLiteral("cameraCombo"));
    EXPECT_EQ(cameras->count(), 0);
    EXPECT_FALSE(cameras->isEnabled());
    EXPECT_EQ(dialog.findChild<CameraPreviewView *>()->message(),
              QStringLiteral("No camera found"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("errorStringCtl"))->text(),
              QStringLiteral("Error: Couldn't initialize the capture input"));
    EXPECT_FALSE(dialog.findChild<QPushButton *>(QStringLiteral("takeSnapBtn"))->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton *>(QStringLiteral("useImageBtn"))->isEnabled());
}

TEST_F(CameraCaptureDialogTest, WithoutACameraTheDialogSaysSoAndCancelWorks)
{
    auto dialog = camera(0, {});
    expectNoCameraState(*dialog);
    dialog->cancelAction();
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(CameraCaptureDialogTest, TheRealCamerasGiveTheNoCameraStateWhereThereAreNone)
{
    // The outcome depends on the machine, so the test is skipped where a camera would be found.
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "a camera is attached";
    CameraCaptureDialog dialog(std::make_unique<QtCameraBackend>());
    expectNoCameraState(dialog);
}

} // namespace
