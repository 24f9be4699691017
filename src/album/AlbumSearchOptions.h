#pragma once

#include <QWidget>

class QFormLayout;
class SegmentedControl;

// The album's search-and-sort options: what the search field searches, the sort key and
// order, and the grouping. Each change is stored at once and announced.
class AlbumSearchOptions : public QWidget
{
    Q_OBJECT
public:
    explicit AlbumSearchOptions(QWidget *parent = nullptr);

    SegmentedControl *searchSubject() const { return m_searchSubject; }
    SegmentedControl *sortCriteria() const { return m_sortCriteria; }
    SegmentedControl *sortOrder() const { return m_sortOrder; }
    SegmentedControl *groupBy() const { return m_groupBy; }

private:
    SegmentedControl *addControl(QFormLayout *form, const QString &title, const char *key,
                                 const QStringList &labels);

    SegmentedControl *m_searchSubject = nullptr;
    SegmentedControl *m_sortCriteria = nullptr;
    SegmentedControl *m_sortOrder = nullptr;
    SegmentedControl *m_groupBy = nullptr;
};
