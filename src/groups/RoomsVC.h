#pragma once

#include <QWidget>

// The rooms screen; an empty view until the screen itself is built.
class RoomsVC : public QWidget
{
    Q_OBJECT
public:
    explicit RoomsVC(QWidget *parent = nullptr);

    // Read when the screen builds its controls, so they are set right after creation.
    bool CanSort() const { return m_canSort; }
    void setCanSort(bool canSort) { m_canSort = canSort; }
    bool CanReorder() const { return m_canReorder; }
    void setCanReorder(bool canReorder) { m_canReorder = canReorder; }

private:
    bool m_canSort = false;
    bool m_canReorder = false;
};
