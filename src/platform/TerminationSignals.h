#pragma once

#include <QObject>

#include <csignal>
#include <memory>

class QSocketNotifier;

// Hears SIGTERM, SIGHUP and SIGINT on the main thread. The handler itself only writes the
// signal's number into a pipe; the event loop reads it there and emits received(), so that
// whatever the program does about it runs as ordinary code. One may be active at a time; the
// previous handlers come back when it is destroyed.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // False when the pipe could not be made or another one is active.
    bool isActive() const { return m_active; }

signals:
    void received(int signalNumber);

private:
    void readPipe();

    static constexpr int caught[] = {SIGTERM, SIGHUP, SIGINT};

    bool m_active = false;
    int m_readEnd = -1;
    int m_writeEnd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previous[std::size(caught)] = {};
};
