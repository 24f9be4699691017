/*
 * Builds a small warning widget with a wrapped text above a right-aligned OK button, whose click
 * asks the enclosing popover to close.
 */
#include "dashboard/NoItemsWarningPopover.h"

#include "widgets/Popover.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NoItemsWarningPopover::NoItemsWarningPopover(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NoCategoriesWarningViewController"));
    // The label, the button and the layout are all given this widget as parent, so Qt deletes them
    // with it and no pointers need keeping.
    auto *text = new QLabel(tr("There is nothing to value yet.\nAdd an inventory item or a "
                               "liability category first, then add a value record."),
                            this);
    text->setWordWrap(true);
    auto *close = new QPushButton(tr("OK"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &NoItemsWarningPopover::closeHandler);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(text);
    layout->addWidget(close, 0, Qt::AlignRight);
    setMinimumWidth(300);
}

void NoItemsWarningPopover::closeHandler()
{
    Popover::closeWindowContaining(this);
}
