#pragma once

class MQNSImageView;

// Hears about every click on an MQNSImageView.
class MQNSImageViewDelegate
{
public:
    virtual ~MQNSImageViewDelegate() = default;

    virtual void imageViewMouseClicked(MQNSImageView *imageView) = 0;
};
