/*
 * Shows wrapped red text that starts hidden and asks for at least one line of height in each size
 * a layout may query.
 */
#include "widgets/ErrorLabel.h"

ErrorLabel::ErrorLabel(QWidget *parent) : QLabel(parent)
{
    setStyleSheet(QStringLiteral("color: #d0021b;"));
    setWordWrap(true);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    hide();
}

int ErrorLabel::lineHeight() const
{
    const QMargins margins = contentsMargins();
    return fontMetrics().height() + margins.top() + margins.bottom();
}

QSize ErrorLabel::sizeHint() const
{
    // The zero width leaves QLabel's own width as it is; only the height is raised.
    return QLabel::sizeHint().expandedTo(QSize(0, lineHeight()));
}

QSize ErrorLabel::minimumSizeHint() const
{
    return QLabel::minimumSizeHint().expandedTo(QSize(0, lineHeight()));
}

int ErrorLabel::heightForWidth(int width) const
{
    return qMax(QLabel::heightForWidth(width), lineHeight());
}
