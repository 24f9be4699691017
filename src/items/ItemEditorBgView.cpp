#include "items/ItemEditorBgView.h"

#include "widgets/ColorCatalog.h"
#include "widgets/ColorUtils.h"

#include <QPaintEvent>
#include <QPainter>

ItemEditorBgView::ItemEditorBgView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}

void ItemEditorBgView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // White behind the light form; the dark form keeps the window's colour, on which its
    // light captions can be read.
    const QColor fill = ColorCatalog::shared().isDark()
                            ? palette().color(QPalette::Window)
                            : ColorUtils::colorFromHex(QStringLiteral("#FEFEFEff"));
    painter.fillRect(event->rect(), fill);
}
