/*
 * Builds popover options from a palette. Each public function hands one shared helper its accent
 * strength and closing flags, and the border width and animation keep the defaults of the struct.
 */
#include "widgets/PopoverWindowPresets.h"

namespace {

PopoverWindowPresets::Properties preset(const QPalette &palette, qreal accentAlpha, bool escape,
                                        bool resign)
{
    PopoverWindowPresets::Properties properties;
    properties.borderColor = palette.color(QPalette::Highlight);
    properties.borderColor.setAlphaF(accentAlpha);
    properties.fillColor = palette.color(QPalette::Base);
    properties.closesOnEscape = escape;
    // One flag sets both options, so no preset can close on losing key status yet stay open when
    // the application becomes inactive.
    properties.closesWhenApplicationBecomesInactive = resign;
    properties.closesWhenPopoverResignsKey = resign;
    return properties;
}

} // namespace

PopoverWindowPresets::Properties
PopoverWindowPresets::setDefaultProperties(bool escape, bool resign, bool, const QPalette &palette)
{
    return preset(palette, 0.4, escape, resign);
}

PopoverWindowPresets::Properties
PopoverWindowPresets::setDefaultProperties_ItemEdit(const QPalette &palette)
{
    // Escape closes this one, but neither of the focus-related options is set.
    return preset(palette, 0.5, true, false);
}

PopoverWindowPresets::Properties
PopoverWindowPresets::setDefaultProperties_ItemWarning(const QPalette &palette)
{
    return preset(palette, 0.7, true, true);
}
