/*
 * Stacks a fixed-size image view, closed to drag and drop, above a Close button. The picture is
 * set from outside through previewImageV(), and closing is left to the Popover that contains this
 * widget.
 */
#include "media/ImagePreviewPopover.h"

#include "media/DragDropImageView.h"
#include "widgets/Popover.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ImagePreviewPopover::ImagePreviewPopover(QWidget *parent) : QWidget(parent)
{
    // A child widget paints its palette's Window colour only with this on; the white set below
    // would otherwise not show.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_previewImageV = new DragDropImageView(this);
    m_previewImageV->setAllowDrag(false);
    m_previewImageV->setAllowDrop(false);
    m_previewImageV->setAcceptDrops(false);
    m_previewImageV->setFixedSize(PreviewSize);

    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &ImagePreviewPopover::closeClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_previewImageV);
    layout->addLayout(buttons);
}

void ImagePreviewPopover::closeClick()
{
    Popover::closeWindowContaining(this);
}
