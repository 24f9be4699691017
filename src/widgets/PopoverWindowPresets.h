#pragma once

#include <QColor>
#include <QPalette>

// Appearance and closing options that the dashboard's value-record popover applies to itself.
class PopoverWindowPresets
{
public:
    enum class Animation { None = 0, Fade = 3 };

    struct Properties
    {
        QColor borderColor;
        QColor fillColor;
        qreal borderWidth = 2.0;
        Animation animation = Animation::Fade;
        bool closesOnEscape = true;
        bool closesWhenApplicationBecomesInactive = false;
        bool closesWhenPopoverResignsKey = false;
    };

    // `inactive` is accepted and has no effect: closing on an inactive application follows
    // `resign`.
    static Properties setDefaultProperties(bool escape, bool resign, bool inactive,
                                           const QPalette &palette = QPalette());
    static Properties setDefaultProperties_ItemEdit(const QPalette &palette = QPalette());
    static Properties setDefaultProperties_ItemWarning(const QPalette &palette = QPalette());
};
