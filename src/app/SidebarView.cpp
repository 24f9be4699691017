#include "app/SidebarView.h"

#include "widgets/ColorCatalog.h"

#include <QPainter>

SidebarView::SidebarView(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(Width);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SidebarView::paintEvent(QPaintEvent *)
{
    const ColorCatalog &colors = ColorCatalog::shared();
    QPainter painter(this);
    painter.fillRect(rect(), colors.color(QStringLiteral("SidebarBG")));
    painter.fillRect(QRect(width() - 1, 0, 1, height()),
                     colors.color(QStringLiteral("SidebarLine")));
}
