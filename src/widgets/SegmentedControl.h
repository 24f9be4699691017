#pragma once

#include "widgets/AccessibleParts.h"

#include <QStringList>
#include <QWidget>

// A row of connected segments of which one is selected, like a group of radio buttons. A
// screen reader meets its segments as radio buttons named by their labels.
class SegmentedControl : public QWidget, public AccessibleParts
{
    Q_OBJECT
public:
    explicit SegmentedControl(QWidget *parent = nullptr);

    int segmentCount() const { return int(m_labels.size()); }
    void setSegmentCount(int count);
    QString label(int segment) const { return m_labels.value(segment); }
    void setLabel(const QString &label, int segment);
    // -1 while no segment is selected.
    int selectedSegment() const { return m_selected; }
    void setSelectedSegment(int segment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QRect segmentRect(int segment) const;
    int segmentAt(const QPoint &point) const;

    int accessiblePartCount() const override { return segmentCount(); }
    QString accessiblePartName(int part) const override { return label(part); }
    QRect accessiblePartRect(int part) const override { return segmentRect(part); }
    bool isAccessiblePartChosen(int part) const override { return part == m_selected; }
    void pressAccessiblePart(int part) override { choose(part); }

signals:
    // The user picked a segment; setSelectedSegment() does not emit it.
    void activated(int segment);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int naturalSegmentWidth(int segment) const;
    void choose(int segment);

    QStringList m_labels;
    int m_selected = -1;
};
