#pragma once

#include "platform/TerminationSignals.h"

#include <QObject>

class QGuiApplication;
class QSessionManager;

// Ends the program the way Quit does when the system asks rather than the user: on SIGTERM,
// SIGHUP or SIGINT (a logout, a shutdown, kill, Ctrl+C in a terminal) and on the session
// manager's request to commit the data. A field being typed in hands over its text, the
// saves under way or waiting are written by the quit's own path, then the program ends.
class SessionEnd : public QObject
{
    Q_OBJECT
public:
    explicit SessionEnd(QGuiApplication &application, QObject *parent = nullptr);

    bool catchesSignals() const { return m_signals.isActive(); }

private:
    void end();
    void commitData(QSessionManager &manager);

    TerminationSignals m_signals;
    bool m_ending = false;
};
