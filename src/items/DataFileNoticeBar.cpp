/*
 * Shows a warning strip while the store holds a notice about its data file, and hides itself
 * otherwise. The store owns the notice; refresh() copies it into the widgets at construction,
 * after each refetch of the data and after a dismissal. The folder button works from the path
 * copied by the last refresh.
 */
#include "items/DataFileNoticeBar.h"

#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/UrlOpener.h"
#include "widgets/WarningBox.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

DataFileNoticeBar::DataFileNoticeBar(QWidget *parent)
    : QWidget(parent), m_message(new QLabel(this)),
      m_showInFolder(new QPushButton(tr("Show in folder"), this)),
      m_dismiss(new QPushButton(tr("Dismiss"), this))
{
    setObjectName(QStringLiteral("dataFileNoticeBar"));
    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize));
    m_message->setWordWrap(true);
    // Plain text keeps characters such as "<" in a message or path from being read as markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The bar keeps its light colour in the dark appearance too.
    QPalette text = m_message->palette();
    text.setColor(QPalette::WindowText, QColor(60, 45, 0));
    m_message->setPalette(text);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(m_message, 1);
    layout->addWidget(m_showInFolder, 0, Qt::AlignVCenter);
    layout->addWidget(m_dismiss, 0, Qt::AlignVCenter);
    connect(m_showInFolder, &QPushButton::clicked, this, &DataFileNoticeBar::showInFolder);
    connect(m_dismiss, &QPushButton::clicked, this, &DataFileNoticeBar::dismiss);
    // A load (and any later reading of the data file) may leave a new notice.
    NotificationCenter::defaultCenter().addObserver(this, Notifications::dataReFetched,
                                                    [this](const Notification &) { refresh(); });
    // Sets the first state, as a notice may have been left before the bar was made and the
    // observer hears only of later ones.
    refresh();
}

void DataFileNoticeBar::refresh()
{
    const std::optional<DataFileNotice> notice = Store::shared().dataFileNotice();
    if (!notice) {
        // Clears the path together with the notice, so that an old file is not shown later.
        m_keptPath.clear();
        setVisible(false);
        return;
    }
    m_keptPath = notice->keptPath;
    m_message->setText(notice->message);
    setVisible(true);
}

void DataFileNoticeBar::showInFolder()
{
    // A notice need not name a kept file; the folder of the data file itself is opened then.
    const QString file = m_keptPath.isEmpty() ? Store::shared().dataFilePath() : m_keptPath;
    const QString folder = QFileInfo(file).absolutePath();
    // If opening fails, the user still gets the path, written with the platform's own separators.
    if (!UrlOpener::current().openUrl(QUrl::fromLocalFile(folder))) {
        WarningBox::open(this, tr("The folder could not be opened. It is at:\n%1")
                                   .arg(QDir::toNativeSeparators(folder)));
    }
}

void DataFileNoticeBar::dismiss()
{
    // The notice is dropped in the store, not just hidden here, or the next refetch would bring it
    // back.
    Store::shared().dismissDataFileNotice();
    refresh();
}

void DataFileNoticeBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 243, 205));
    // Drawn after the fill, which would cover it; bottomLeft() lies on the last pixel row, inside
    // the widget.
    painter.setPen(QColor(230, 196, 110));
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}
