#pragma once

#include <QLayout>
#include <QList>

// Lays its items out in a row and wraps what does not fit onto further rows, so that a header
// of a narrow pane (or one in a wordier language) keeps every control whole. The first item
// stays at the left; the others keep to the right edge of their row.
class FlowLayout : public QLayout
{
    Q_OBJECT
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    // Items of `layout` stay side by side: it wraps as one.
    void addLayout(QLayout *layout);
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in `rect` when `apply`; answers the height the rows take.
    int layOut(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
};
