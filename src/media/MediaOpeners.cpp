#include "media/MediaOpeners.h"

namespace {

MediaOpeners *installed = nullptr;

} // namespace

MediaOpeners &MediaOpeners::current()
{
    static MediaOpeners none;
    return installed ? *installed : none;
}

void MediaOpeners::setCurrent(MediaOpeners *openers)
{
    installed = openers;
}
