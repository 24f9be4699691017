#include "model/SaveHold.h"

#include "model/SaveQueue.h"
#include "model/Store.h"

SaveHold::SaveHold(Store &store, SaveQueue &queue) : m_store(store), m_queue(&queue) {}

SaveHold::~SaveHold()
{
    if (m_released || !m_queue)
        return;
    // The queue lives on the main thread: a hold let go of elsewhere is released there.
    QMetaObject::invokeMethod(
        m_queue.data(),
        [queue = m_queue] {
            if (queue)
                queue->release();
        },
        Qt::AutoConnection);
}

std::optional<QString> SaveHold::save()
{
    return m_store.writeNow();
}

void SaveHold::saveInBackground(Completion completion)
{
    if (m_queue)
        m_queue->requestThroughHold(std::move(completion));
}

void SaveHold::release()
{
    if (std::exchange(m_released, true) || !m_queue)
        return;
    m_queue->release();
}
