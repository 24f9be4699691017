/*
 * Keeps the two colour sources of the interface in step: one call sets the shared colour catalog
 * first and the application palette second. The dark palette is built here colour by colour, while
 * the light one is taken from the current style, so a QApplication must exist before the call.
 */
#include "app/AppearancePalette.h"

#include "widgets/ColorCatalog.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace AppearancePalette {

namespace {

QPalette darkPalette()
{
    QPalette palette;
    // Text areas (0x1e) lie darker than the window around them (0x2d); alternate rows (0x26) fall
    // between the two.
    const QColor window(0x2d, 0x2d, 0x30);
    const QColor base(0x1e, 0x1e, 0x20);
    const QColor text(0xe6, 0xe6, 0xe8);
    const QColor disabledText(0x80, 0x80, 0x86);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x29));
    palette.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3e));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3e));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    // The bevel shades must keep descending around the button's 0x3a: 0x4a, 0x3e, then 0x26, 0x18
    // and black.
    palette.setColor(QPalette::Light, QColor(0x4a, 0x4a, 0x4e));
    palette.setColor(QPalette::Midlight, QColor(0x3e, 0x3e, 0x42));
    palette.setColor(QPalette::Mid, QColor(0x26, 0x26, 0x29));
    palette.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1a));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0xd0, 0x74, 0x22));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0xf0, 0xa0, 0x50));
    // Has to follow the calls above: setColor without a group writes the disabled group too and
    // would overwrite this grey.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

} // namespace

void apply(Look look)
{
    // Goes before setPalette, whose change events may make widgets repaint with catalog colours.
    ColorCatalog::shared().setAppearance(look == Look::Dark ? ColorCatalog::Appearance::Dark
                                                            : ColorCatalog::Appearance::Light);
    QApplication::setPalette(look == Look::Dark ? darkPalette()
                                                : QApplication::style()->standardPalette());
}

} // namespace AppearancePalette
