#pragma once

#include <QWidget>

// The value-history chart screen; an empty view until the screen itself is built.
class LineChartViewController : public QWidget
{
    Q_OBJECT
public:
    explicit LineChartViewController(QWidget *parent = nullptr);

    // The space above the chart, in points.
    int topConstraint() const { return m_topConstraint; }
    void setTopConstraint(int constant) { m_topConstraint = constant; }

    // Brings the chart up to date with the store.
    void refreshView();

private:
    int m_topConstraint = 0;
};
