#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A signal handler can reach nothing but static state: the pipe's write end and the process
// that made it. A child forked to write the data file inherits the handler, and must neither
// end halfway through the file nor speak for its parent: it ignores the signal.
std::atomic<int> handlerPipe{-1};
std::atomic<pid_t> handlerOwner{0};

extern "C" void onTerminationSignal(int number)
{
    const int savedErrno = errno;
    const int fd = handlerPipe.load();
    if (fd >= 0 && ::getpid() == handlerOwner.load()) {
        const unsigned char byte = static_cast<unsigned char>(number);
        (void)!::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (handlerPipe.load() >= 0)
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    handlerOwner = ::getpid();
    handlerPipe = m_writeEnd;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(caught); ++i)
        ::sigaction(caught[i], &action, &m_previous[i]);
    m_active = true;
}

TerminationSignals::~TerminationSignals()
{
    if (!m_active)
        return;
    for (size_t i = 0; i < std::size(caught); ++i)
        ::sigaction(caught[i], &m_previous[i], nullptr);
    handlerPipe = -1;
    m_notifier.reset();
    ::close(m_readEnd);
    ::close(m_writeEnd);
}

void TerminationSignals::readPipe()
{
    unsigned char numbers[16];
    for (;;) {
        const ssize_t n = ::read(m_readEnd, numbers, sizeof numbers);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n; ++i)
            emit received(numbers[i]);
    }
}
