#include "app/SessionEnd.h"

#include "model/Store.h"

#include <QApplication>
#include <QSessionManager>
#include <QWidget>
#include <QtDebug>

#include <utility>

SessionEnd::SessionEnd(QGuiApplication &application, QObject *parent) : QObject(parent)
{
    connect(&m_signals, &TerminationSignals::received, this, [this](int number) {
        qInfo().noquote() << QStringLiteral("Signal %1: ending as on Quit").arg(number);
        end();
    });
    connect(&application, &QGuiApplication::commitDataRequest, this, &SessionEnd::commitData,
            Qt::DirectConnection);
}

void SessionEnd::end()
{
    if (std::exchange(m_ending, true))
        return;
    emit endingWithoutQuestion();
    // Leaving the field is what hands its text to the record and starts the save.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // Quit closes the windows as the user's Quit would; a window that refused to close must
    // not keep a dying session alive, so the loop ends either way. What the quit does after
    // the loop (the saves, the window's frame) then runs as always.
    QCoreApplication::quit();
    QCoreApplication::exit(0);
}

void SessionEnd::commitData(QSessionManager &manager)
{
    if (m_mayEnd && !m_ending && manager.allowsInteraction()) {
        const bool mayEnd = m_mayEnd();
        manager.release();
        if (!mayEnd) {
            manager.cancel();
            return;
        }
    }
    end();
    // The session manager may end the process as soon as this returns: the data is on the
    // disk before it does.
    Store::shared().finishSaves();
}
