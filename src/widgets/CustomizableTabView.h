#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QStackedLayout;
class QVBoxLayout;
class SegmentedControl;

// A tab view whose items are switched by a centred segmented control, one segment per item,
// lying on the edge of a sunken rounded panel with a soft shadow.
class CustomizableTabView : public QWidget
{
    Q_OBJECT
public:
    explicit CustomizableTabView(QWidget *parent = nullptr);

    // Takes ownership of `view`; the first item added becomes the selected one.
    void addTabViewItem(const QString &identifier, const QString &label, QWidget *view);
    // Deletes the item's view.
    void removeTabViewItem(int index);
    int numberOfTabViewItems() const { return int(m_items.size()); }
    QString identifierAt(int index) const;
    QString labelAt(int index) const;
    QWidget *viewAt(int index) const;
    int indexOfTabViewItemWithIdentifier(const QString &identifier) const;
    // -1 without items.
    int indexOfSelectedTabViewItem() const { return m_selected; }

    void selectTabViewItem(QWidget *view);
    void selectTabViewItemAtIndex(int index);
    void selectTabViewItemWithIdentifier(const QString &identifier);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    QColor windowBackgroundColor() const { return m_windowBackgroundColor; }
    void setWindowBackgroundColor(const QColor &color);
    QColor bezelColor() const { return m_bezelColor; }
    void setBezelColor(const QColor &color);

    SegmentedControl *segmentedControl() const;
    // Rebuilds the segmented control from the items.
    void rework();
    // Places the control now: centred at the top, no wider than its natural width or the
    // view's width less 32.
    void viewWillDraw();
    // The sunken panel and the area the selected item's view fills.
    QRectF panelRect() const;
    QRect contentRect() const;

signals:
    // The user switched to the item at `index` with the segmented control.
    void selectedTabChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Item
    {
        QString identifier;
        QString label;
        QPointer<QWidget> view;
    };

    void ctrlSelected(int segment);
    void selectInherited(int index);

    QList<Item> m_items;
    int m_selected = -1;
    QHBoxLayout *m_controlRow;
    QVBoxLayout *m_pageFrame;
    QStackedLayout *m_pages;
    QPointer<SegmentedControl> m_segmentedControl;
    QColor m_backgroundColor;
    QColor m_windowBackgroundColor;
    QColor m_bezelColor;
    QImage m_shadowCache;
    QString m_shadowKey;
};
