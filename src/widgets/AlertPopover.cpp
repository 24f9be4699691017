#include "widgets/AlertPopover.h"

#include <QLabel>
#include <QVBoxLayout>

AlertPopover::AlertPopover(QWidget *parent) : QWidget(parent), m_alertCtl(new QLabel(this))
{
    m_alertCtl->setWordWrap(true);
    m_alertCtl->setTextFormat(Qt::PlainText);
    m_alertCtl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(m_alertCtl);
    // The opener writes the message after the popover is shown, so room for a few lines is
    // kept from the start.
    setMinimumSize(360, 96);
    setMaximumWidth(420);
}
