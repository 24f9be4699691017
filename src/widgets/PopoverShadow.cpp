/*
 * Keeps a blurred image of a window's outline beneath that window. The event filter, setActive()
 * and the constructor's connection tie it to the window, and follow() alone decides whether and
 * where it shows. Painting renders the image on demand and reuses it until the outline or the
 * window's size changes.
 */
#include "widgets/PopoverShadow.h"

#include "platform/gui/SoftShadow.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

PopoverShadow::PopoverShadow(QWidget *window) : QWidget(window->parentWidget()), m_window(window)
{
    setObjectName(QStringLiteral("popoverShadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &QObject::deleteLater);
}

void PopoverShadow::setOutline(const QPainterPath &outline)
{
    if (outline == m_outline)
        return;
    m_outline = outline;
    // A null image never matches the size wanted in paintEvent(), so dropping it forces a new
    // render.
    m_image = QImage();
    update();
}

void PopoverShadow::setActive(bool on)
{
    m_on = on;
    follow();
}

bool PopoverShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PopoverShadow::follow()
{
    QWidget *window = m_window;
    // stackUnder() works only between siblings, so the parent must be matched first. Changing the
    // parent also hides this widget, which show() below makes up for.
    if (window && window->parentWidget() != parentWidget())
        setParent(window->parentWidget());
    if (!m_on || !window || !window->isVisible() || m_outline.isEmpty()) {
        hide();
        return;
    }
    // The margin is 3 * 7 + 3 = 24, so a 200 by 100 window gets an area of 248 by 151, the last 3
    // rows for the downward offset.
    const QRect area = window->geometry().adjusted(-Margin, -Margin, Margin, Margin + OffsetY);
    if (geometry() != area)
        setGeometry(area);
    stackUnder(window);
    show();
}

void PopoverShadow::paintEvent(QPaintEvent *event)
{
    if (m_outline.isEmpty() || !m_window)
        return;
    const QSize size = m_window->size() + QSize(2 * Margin, 2 * Margin);
    if (m_image.size() != size)
        m_image = SoftShadow::render(m_outline.translated(Margin, Margin), size,
                                     QColor(0, 0, 0, 90), BlurRadius);
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, OffsetY), m_image);
}
