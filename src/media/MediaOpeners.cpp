#include "media/MediaOpeners.h"

#include "media/MediaDialogs.h"

namespace {

MediaOpeners *installed = nullptr;

} // namespace

MediaOpeners &MediaOpeners::current()
{
    static MediaDialogs dialogs;
    return installed ? *installed : dialogs;
}

void MediaOpeners::setCurrent(MediaOpeners *openers)
{
    installed = openers;
}
