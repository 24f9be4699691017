/*
 * Returns the installed openers, or a shared MediaDialogs made on first use; the installed pointer
 * is not owned.
 */
#include "media/MediaOpeners.h"

#include "media/MediaDialogs.h"

namespace {

MediaOpeners *installedMediaOpeners = nullptr;

} // namespace

MediaOpeners &MediaOpeners::current()
{
    static MediaDialogs dialogs;
    return installedMediaOpeners ? *installedMediaOpeners : dialogs;
}

void MediaOpeners::setCurrent(MediaOpeners *openers)
{
    installedMediaOpeners = openers;
}
