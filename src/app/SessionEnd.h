#pragma once

#include "platform/TerminationSignals.h"

#include <QObject>

#include <functional>

class QGuiApplication;
class QSessionManager;

// Ends the program the way Quit does when the system asks rather than the user: on SIGTERM,
// SIGHUP or SIGINT (a logout, a shutdown, kill, Ctrl+C in a terminal) and on the session
// manager's request to commit the data. A field being typed in hands over its text, the
// saves under way or waiting are written by the quit's own path, then the program ends. At a
// logout that lets the program ask, the question about open editors comes first, and the
// user may keep the session from ending.
class SessionEnd : public QObject
{
    Q_OBJECT
public:
    explicit SessionEnd(QGuiApplication &application, QObject *parent = nullptr);

    bool catchesSignals() const { return m_signals.isActive(); }
    // Asked at a logout that allows it; false keeps the session and the program running.
    void setQuestion(std::function<bool()> mayEnd) { m_mayEnd = std::move(mayEnd); }

signals:
    // Sent as the program ends without asking: nothing may wait for an answer any more.
    void endingWithoutQuestion();

private:
    void end();
    void commitData(QSessionManager &manager);

    TerminationSignals m_signals;
    std::function<bool()> m_mayEnd;
    bool m_ending = false;
};
