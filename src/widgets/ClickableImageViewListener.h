#pragma once

class ClickableImageView;

// Hears about every click on an ClickableImageView.
class ClickableImageViewListener
{
public:
    virtual ~ClickableImageViewListener() = default;

    virtual void imageViewMouseClicked(ClickableImageView *imageView) = 0;
};
