/*
 * Builds the window's fixed frame, a title bar above a row of sidebar and screen container, and
 * leaves filling it to others through the accessors. At run time it does two things: it keeps a
 * cover view fitted below the title bar, by watching the central widget's size, and it lets a
 * callback decide whether a close goes ahead. The cover is held by a guarded pointer, so deleting
 * it is enough to end the covering.
 */
#include "app/MainWindow.h"

#include "app/SidebarView.h"
#include "app/TitleBarView.h"
#include "widgets/ColorCatalog.h"
#include "widgets/TitleBarButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

namespace {

void addShellColors()
{
    ColorCatalog &colors = ColorCatalog::shared();
    const auto add = [&colors](const char *name, const QColor &light, const QColor &dark) {
        // A name already in the shared catalogue keeps its colours, so building another window
        // changes nothing.
        if (!colors.contains(QLatin1String(name)))
            colors.insert(QLatin1String(name), light, dark);
    };
    add("TitleBarBG1", QColor(0xf4, 0xf4, 0xf5), QColor(0x3a, 0x3a, 0x3d));
    add("TitleBarBG2", QColor(0xe2, 0xe2, 0xe4), QColor(0x30, 0x30, 0x33));
    add("TitleBarLine", QColor(0xc4, 0xc4, 0xc8), QColor(0x1c, 0x1c, 0x1e));
    add("SidebarBG", QColor(0xe9, 0xe9, 0xeb), QColor(0x26, 0x26, 0x29));
    add("SidebarLine", QColor(0xcc, 0xcc, 0xd0), QColor(0x1a, 0x1a, 0x1c));
}

// Serves both as the floor of the content and as the lower bound of the first size.
constexpr QSize smallest(900, 620);

// The window's floor sits on its content as a hint rather than on the window as a fixed
// minimum, so that a screen whose controls need more (a wordier language) widens the window
// instead of overlapping them.
class FloorWidget : public QWidget
{
public:
    FloorWidget(QSize floor, QWidget *parent) : QWidget(parent), m_floor(floor) {}
    QSize minimumSizeHint() const override
    {
        // Takes the larger value on each axis: a layout needing 960 x 500 gets 960 x 620.
        return QWidget::minimumSizeHint().expandedTo(m_floor);
    }

private:
    QSize m_floor;
};

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    addShellColors();
    setWindowTitle(QApplication::applicationDisplayName());
    auto *root = new FloorWidget(smallest, this);
    // The first frame fits a smaller screen too.
    QSize size(1200, 780);
    // The order matters: cut to the screen first, then raised to the floor. An available area of
    // 1366 x 728 gives 1200 x 728, while one of 800 x 600 gives 900 x 620, as the floor wins.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize()).expandedTo(smallest);
    resize(size);

    auto *rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->setSpacing(0);
    m_titleBarView = new TitleBarView(root);
    rootLayout->addWidget(m_titleBarView, 0, Qt::AlignTop);

    m_windowContentView = new QWidget(root);
    auto *contentLayout = new QHBoxLayout(m_windowContentView);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    m_sidebarView = new SidebarView(m_windowContentView);
    contentLayout->addWidget(m_sidebarView);
    m_mainView = new QWidget(m_windowContentView);
    // The stretch hands spare width to the screen container rather than to the sidebar.
    contentLayout->addWidget(m_mainView, 1);
    rootLayout->addWidget(m_windowContentView, 1);

    auto *mainLayout = new QHBoxLayout(m_mainView);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    m_contentView = new QWidget(m_mainView);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    mainLayout->addWidget(m_contentView);

    auto *sidebarLayout = new QVBoxLayout(m_sidebarView);
    sidebarLayout->setContentsMargins(0, 10, 1, 10);
    sidebarLayout->setSpacing(4);
    // Names count from 1 and the list from 0; sideBarBtn() takes the difference off again.
    for (int number = 1; number <= SidebarButtonCount; ++number) {
        auto *button = new TitleBarButton(m_sidebarView);
        button->setObjectName(QStringLiteral("sideBarBtn_%1").arg(number));
        button->setFixedSize(40, 40);
        button->setKeyboardFocusable(true);
        sidebarLayout->addWidget(button, 0, Qt::AlignHCenter);
        m_sidebarButtons.append(button);
    }
    sidebarLayout->addStretch(1);

    m_backupMenu = new QMenu(this);
    // The cover is measured by the central widget, whose size can change apart from the window's,
    // so its resize events are watched instead of the window's own.
    root->installEventFilter(this);
    setCentralWidget(root);
}

MainWindow::~MainWindow() = default;

TitleBarButton *MainWindow::sideBarBtn(int number) const
{
    // Numbers such as 0 or 13 give null, so callers with a computed number must check the result.
    if (number < 1 || number > m_sidebarButtons.size())
        return nullptr;
    return m_sidebarButtons.at(number - 1);
}

void MainWindow::setCoverView(QWidget *cover)
{
    // A null cover only makes the window forget the current one; it neither hides nor deletes it.
    m_coverView = cover;
    if (!cover)
        return;
    // The parent comes first because layoutCover() works in the central widget's coordinates, and
    // setParent() hides a widget, so show() has to follow.
    cover->setParent(centralWidget());
    layoutCover();
    cover->show();
    cover->raise();
}

void MainWindow::layoutCover()
{
    if (m_coverView) {
        const QRect area = centralWidget()->rect();
        m_coverView->setGeometry(area.adjusted(0, TitleBarView::Height, 0, 0));
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        layoutCover();
    // The resize is only observed; passing it on lets the central widget's own layout still react.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A second Quit while the question is open waits for its answer.
    if (m_asking) {
        event->ignore();
        return;
    }
    // With no question set, the window closes without asking.
    if (m_mayClose) {
        // The callback may run an event loop of its own, in which another close can arrive; the
        // flag is up for just that time.
        m_asking = true;
        const bool mayClose = m_mayClose();
        m_asking = false;
        if (!mayClose) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}
