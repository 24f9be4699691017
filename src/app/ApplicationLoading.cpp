#include "app/Application.h"

#include "app/MainWindow.h"
#include "app/ProgressPacing.h"
#include "items/InventoryScreen.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/ProgressOverlay.h"
#include "records/DocumentsTab.h"
#include "widgets/ImageCatalog.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEvent>
#include <QStyle>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

// Should the window never paint (hidden, or a platform without windows), the read starts
// after this anyway.
constexpr int FirstPaintWaitMs = 300;

// Runs `action` once, when the widget it watches first paints: at once, before the widget's
// own paint, or once that paint has been handled.
class FirstPaintWatcher : public QObject
{
public:
    enum class When { BeforePaint, AfterPaint };

    FirstPaintWatcher(QWidget *widget, When when, std::function<void()> action)
        : QObject(widget), m_when(when), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            if (m_when == When::BeforePaint)
                m_action();
            else
                QTimer::singleShot(0, parent(), m_action);
            deleteLater();
        }
        return false;
    }

private:
    When m_when;
    std::function<void()> m_action;
};

} // namespace

ProgressOverlay *Application::loadingOverlay() const
{
    return m_loadingOverlay;
}

void Application::startLoading()
{
    if (m_unlocked)
        showLoadingOverlay();
    // The loading overlay lies over the whole shell and paints last: the read begins as the
    // shell's first paint ends, not after what that paint left queued.
    if (m_loadingOverlay) {
        new FirstPaintWatcher(m_loadingOverlay, FirstPaintWatcher::When::BeforePaint,
                              [this] { beginRead(); });
    }
    new FirstPaintWatcher(m_window.get(), FirstPaintWatcher::When::AfterPaint,
                          [this] { beginRead(); });
    QTimer::singleShot(FirstPaintWaitMs, this, [this] { beginRead(); });
}

void Application::showLoadingOverlay()
{
    if (m_loadingOverlay || m_dataLoaded)
        return;
    m_loadingOverlay = ProgressOverlay::cover(m_window.get(), tr("Loading ..."));
    m_loadingOverlay->setProgress(m_bytesRead, m_fileSize);
}

void Application::beginRead()
{
    if (m_readStarted)
        return;
    m_readStarted = true;
    emit dataLoadStarted();
    m_reading = QtConcurrent::run([this] {
        QElapsedTimer clock;
        clock.start();
        // Called on this worker only.
        const auto progress = [this, clock, pacing = ProgressPacing()](qint64 read,
                                                                       qint64 size) mutable {
            if (!pacing.shouldSend(read, size, clock.nsecsElapsed()))
                return;
            QMetaObject::invokeMethod(
                this,
                [this, read, size] {
                    m_bytesRead = read;
                    m_fileSize = size;
                    if (m_loadingOverlay)
                        m_loadingOverlay->setProgress(read, size);
                },
                Qt::QueuedConnection);
        };
        auto loaded = std::make_shared<LoadedData>(Store::shared().readApplicationData(progress));
        Store::prepareLookups(*loaded);
        QMetaObject::invokeMethod(
            this, [this, loaded] { finishLoading(std::move(*loaded)); }, Qt::QueuedConnection);
    });
    // The main thread has nothing else to do while the file is read: what every first screen
    // needs is made now, one piece per turn of the event loop so that the data, once read,
    // waits for one piece at most.
    QTimer::singleShot(0, this, [this] {
        if (m_dataLoaded)
            return;
        // The first image a process reads loads Qt's image plugins, which takes longer than
        // making a screen; the search fields' clear buttons read one.
        QApplication::style()->standardIcon(QStyle::SP_LineEditClearButton).pixmap(16, 16);
        m_warmUpImages = ImageCatalog::names();
        QTimer::singleShot(0, this, &Application::warmUpWhileReading);
    });
}

void Application::warmUpWhileReading()
{
    if (m_dataLoaded || m_warmUpImages.isEmpty())
        return;
    ImageCatalog::icon(m_warmUpImages.takeLast());
    QTimer::singleShot(0, this, &Application::warmUpWhileReading);
}

void Application::finishLoading(LoadedData loaded)
{
    Store &store = Store::shared();
    const quint64 noticesBefore = store.dataFileNoticesSet();
    const bool fileExists = loaded.fileExists;
    store.adoptApplicationData(std::move(loaded));
    // The start's last line in the log, after what it settled of an ended copy's work.
    if (fileExists)
        qInfo().noquote() << QStringLiteral("Read %1: %2 items, %3 documents")
                                 .arg(Store::dataFilePath())
                                 .arg(listOrEmpty(store.appData->items).size())
                                 .arg(listOrEmpty(store.appData->documents).size());
    else
        qInfo().noquote() << QStringLiteral("No data file at %1 yet").arg(Store::dataFilePath());
    // A notice left by an earlier start stays on the item screen; a new one is told now.
    m_dataReadWhole = store.dataFileNoticesSet() == noticesBefore;
    if (!m_dataReadWhole)
        m_launchNotice = store.dataFileNotice();
    m_dataLoaded = true;
    installNotifier();
    removeOrphanReminders();
    startNotifier();
    m_itemTextFolds = ItemTextFolds::foldInBackground(
        listOrEmpty(store.appData->items),
        ItemListFilter::foldSortedBy(InventoryScreen::savedSortKey()),
        InventoryScreen::savedSortAscending());
    DocumentsTab::prepareStoreOrder(store.appData.get());
    if (m_loadingOverlay)
        m_loadingOverlay->end();
    if (m_unlocked && !m_initializedAfterPwd)
        buildScreens();
    // The screens fill themselves when told that the data is there.
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    if (m_initializedAfterPwd)
        tellAboutUnreadableDataFile();
    registerObservers();
    startApplicationTimer();
    emit dataLoaded();
}
