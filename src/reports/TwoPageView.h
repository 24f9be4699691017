#pragma once

#include <QHash>
#include <QImage>
#include <QScrollArea>

class QPdfDocument;

// Pages two by two, left and right, one pair under the other. Pages are rendered when they
// come into view and kept until the scale or the document changes. The pairs are placed while
// the view is shown: a long report's pages are not measured for a view nobody sees.
class TwoPageView : public QScrollArea
{
    Q_OBJECT
public:
    explicit TwoPageView(QWidget *parent = nullptr);

    void setDocument(QPdfDocument *document);
    void setScale(double scale);
    // Scrolls so that the pair holding `page` is at the top.
    void showPage(int page);
    // The first page of the pair at the top of the view.
    int topPage() const;

    QSize pageSize(int page) const;
    int rowTop(int row) const;
    QImage renderedPage(int page);

signals:
    void topPageChanged(int page);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void relayout();
    // Places the pairs now when shown, else when next shown.
    void invalidateLayout();

    QPdfDocument *m_document = nullptr;
    double m_scale = 1.0;
    QList<int> m_rowTops;
    bool m_laidOut = false;
    QHash<int, QImage> m_rendered;
    static constexpr int spacing = 12;
};
