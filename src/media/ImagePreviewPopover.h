#pragma once

#include <QWidget>

class DragDropImageView;

// The content of the small popover that shows one picture larger than a list can, with a
// button that closes it.
class ImagePreviewPopover : public QWidget
{
    Q_OBJECT
public:
    // The picture's room in the popover, in points.
    static constexpr QSize PreviewSize{400, 400};

    explicit ImagePreviewPopover(QWidget *parent = nullptr);

    DragDropImageView *previewImageV() const { return m_previewImageV; }
    // Closes the popover that holds the view.
    void closeClick();

private:
    DragDropImageView *m_previewImageV = nullptr;
};
