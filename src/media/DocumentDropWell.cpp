/*
 * Builds a drop view and a hint label stacked in one grid cell, and hands both back with the
 * layout.
 */
#include "media/DocumentDropWell.h"

#include "media/DocumentFileHandler.h"
#include "media/DragDropImageView.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

DocumentDropWell DocumentDropWell::make(QWidget *parent)
{
    auto *imageView = new DragDropImageView(parent);
    imageView->setObjectName(QStringLiteral("imageView"));
    // 150 x 210 and the 12 added each way make a well of 162 x 222.
    imageView->setFixedSize(DocumentFileHandler::DefaultThumbnailSize.toSize() + QSize(12, 12));
    auto *dropLabel = new QLabel(
        QCoreApplication::translate("DocumentDropWell", "Drop a file or a picture here"), parent);
    dropLabel->setObjectName(QStringLiteral("dropLabel"));
    dropLabel->setAlignment(Qt::AlignCenter);
    dropLabel->setWordWrap(true);
    // The label lies over the view and would otherwise take the mouse events meant for it.
    dropLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    dropLabel->setForegroundRole(QPalette::PlaceholderText);
    auto *layout = new QGridLayout;
    layout->addWidget(imageView, 0, 0, Qt::AlignCenter);
    layout->addWidget(dropLabel, 0, 0, Qt::AlignCenter);
    // The layout has no parent yet; the caller has to install it.
    return {imageView, dropLabel, layout};
}
