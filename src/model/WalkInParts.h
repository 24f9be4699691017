#pragma once

#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

// A walk over a long store list waits on memory for almost every record, which lie scattered
// over the heap: shared out in parts walked side by side, the waits overlap. The parts must
// only read what they share.
struct PartRange
{
    qsizetype begin = 0;
    qsizetype end = 0;
};

// [0, count) in at most `mostParts` parts of `minimumPart` records or more; empty when count is
// 0.
inline std::vector<PartRange> partsOf(qsizetype count, qsizetype minimumPart, int mostParts = 4)
{
    std::vector<PartRange> parts;
    const qsizetype partSize = std::max(minimumPart, count / mostParts + 1);
    for (qsizetype begin = 0; begin < count; begin += partSize)
        parts.push_back({begin, std::min(count, begin + partSize)});
    return parts;
}

// Calls `walk(index, part)` for each part, side by side when there are several, and
// `gather(index)` on the calling thread for each part in order, once it is walked; returns when
// all are gathered.
//
// The calling thread walks parts itself from the start, and pooled threads take the parts it
// has not begun as they wake: waking one takes a good part of a millisecond on a busy machine,
// as long as walking a part. Between its parts and while it waits, the calling thread gathers
// those done, so that what is made of them in order is made while the others still walk. A
// helper that has not started when the parts are all taken is withdrawn instead of waited for.
template <typename Walk, typename Gather>
void walkParts(const std::vector<PartRange> &parts, Walk walk, Gather gather)
{
    const std::size_t count = parts.size();
    if (count == 1) {
        walk(std::size_t(0), parts.front());
        gather(std::size_t(0));
    }
    if (count <= 1)
        return;
    std::atomic<std::size_t> next{0};
    const auto walked = std::make_unique<std::atomic<bool>[]>(count);
    const auto takeParts = [&] {
        for (std::size_t index; (index = next.fetch_add(1)) < count;) {
            walk(index, parts[index]);
            walked[index].store(true);
            walked[index].notify_one();
        }
    };

    class Helper final : public QRunnable
    {
    public:
        explicit Helper(const decltype(takeParts) &takeParts) : m_takeParts(takeParts)
        {
            setAutoDelete(false);
        }
        void run() override
        {
            m_takeParts();
            m_done.store(true);
            m_done.notify_one();
        }
        void waitUntilDone() { m_done.wait(false); }

    private:
        const decltype(takeParts) &m_takeParts;
        std::atomic<bool> m_done{false};
    };
    QThreadPool *pool = QThreadPool::globalInstance();
    const std::size_t helperCount =
        std::min(count - 1, std::size_t(std::max(0, QThread::idealThreadCount() - 1)));
    std::vector<std::unique_ptr<Helper>> helpers;
    helpers.reserve(helperCount);
    for (std::size_t i = 0; i < helperCount; ++i) {
        helpers.push_back(std::make_unique<Helper>(takeParts));
        pool->start(helpers.back().get());
    }

    std::size_t gathered = 0;
    for (std::size_t index; (index = next.fetch_add(1)) < count;) {
        walk(index, parts[index]);
        walked[index].store(true);
        for (; gathered < count && walked[gathered].load(); ++gathered)
            gather(gathered);
    }
    for (; gathered < count; ++gathered) {
        walked[gathered].wait(false);
        gather(gathered);
    }
    for (const auto &helper : helpers) {
        if (!pool->tryTake(helper.get()))
            helper->waitUntilDone();
    }
}

// The same without gathering.
template <typename Walk> void walkParts(const std::vector<PartRange> &parts, Walk walk)
{
    walkParts(parts, walk, [](std::size_t) {});
}
