#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QWidget;

// A screen's reloads after a change of the data, while the screen is not shown, wait until it
// is shown again: a save then costs the window the reload of the screen in front alone, not of
// every screen made so far. Each kind of reload runs at most once however often it was asked
// for, in the order first asked.
class DeferredReloads : public QObject
{
public:
    explicit DeferredReloads(QWidget *screen);

    // Runs `reload` at once while the screen is shown, otherwise as the screen is next shown,
    // before it paints. `kind` tells reloads apart: a later request of a kind replaces the
    // one waiting.
    void request(int kind, std::function<void()> reload);
    bool hasPending() const { return !m_pending.empty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_screen;
    std::vector<std::pair<int, std::function<void()>>> m_pending;
};
