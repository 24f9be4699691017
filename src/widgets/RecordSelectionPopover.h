#pragma once

#include "platform/NotificationNames.h"
#include "widgets/GenericSelectionModel.h"

#include <QWidget>

class RecordSelectionDelegate;
class TableView;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The searchable list from which an editor picks one record or ticks several, shown in a
// Popover. The opener fills selectionRecords, sets the title, the placeholder image and the
// mode, calls reloadData() and learns the result from "GenericSelectSelected" and
// "GenericSelectClosed", both posted with this list as object: an opener observes them with
// its own list as sender and reads selectedRecords(). The list never closes its popover.
//
// The arrow keys only move the current row. Single selection: a click, a double click, Enter
// or Space on a row marks its record, appends it to selectedRecords and posts
// "GenericSelectSelected". Multiple selection: a click on a row or its check box, Enter or
// Space toggles the tick; Select appends every ticked record, in list order, and posts
// "GenericSelectSelected".
class RecordSelectionPopover : public QWidget
{
    Q_OBJECT
public:
    static constexpr NotificationName GenericSelectSelected = Notifications::GenericSelectSelected;
    static constexpr NotificationName GenericSelectClosed = Notifications::GenericSelectClosed;
    using RecordList = GenericSelectionModel::RecordList;

    explicit RecordSelectionPopover(QWidget *parent = nullptr);

    const RecordList &selectionRecords() const { return m_selectionRecords; }
    void setSelectionRecords(const RecordList &records) { m_selectionRecords = records; }
    // The chosen records, in the order chosen; records are appended, never removed.
    const RecordList &selectedRecords() const { return m_selectedRecords; }
    QString ViewTitle() const { return m_viewTitle; }
    void setViewTitle(const QString &title) { m_viewTitle = title; }
    // The image shown for a record without one; "Empty" hides every avatar.
    QString unknownImageName() const { return m_unknownImageName; }
    void setUnknownImageName(const QString &name) { m_unknownImageName = name; }
    // Avatars that come later than the choices (decoded in the background): see
    // GenericSelectionModel::ImageProvider. imagesChanged() draws the rows again.
    void setImageProvider(GenericSelectionModel::ImageProvider provider)
    {
        m_model->setImageProvider(std::move(provider));
    }
    void imagesChanged() { m_model->imagesChanged(); }
    bool multiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool multiSelect) { m_multiSelect = multiSelect; }
    bool selectionMade() const { return m_selectionMade; }
    // Kept for the openers; they do not change the drawing.
    float Radius() const { return m_radius; }
    void setRadius(float radius) { m_radius = radius; }
    float BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(float width) { m_borderWidth = width; }
    QString searchText() const { return m_searchText; }

    TableView *mainTableView() const { return m_mainTableView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLineEdit *searchField() const { return m_searchField; }
    QPushButton *selectBtn() const { return m_selectBtn; }
    QPushButton *closeBtn() const { return m_closeBtn; }
    QToolButton *closeBtn2() const { return m_closeBtn2; }
    GenericSelectionModel *model() const { return m_model; }
    RecordSelectionDelegate *cellView() const { return m_cellView; }

public slots:
    void reloadData();
    void searchAction(const QString &text);
    void objectDoubleClickHandler();
    // The check box of `row` was clicked into `checked` (multiple selection).
    void selectionCheckBoxHandler(int row, bool checked);
    void selectAndClose();
    void closeClick();
    void closeBtnClick();
    // Picks (or in multiple selection ticks) the current row.
    void handleNewContactSelection();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickRow(int row);
    int firstSelectedRow() const;
    bool checkBoxClick(const QPoint &viewportPos);
    void postToOpener(NotificationName name);

    RecordList m_selectionRecords;
    RecordList m_selectedRecords;
    QString m_viewTitle;
    QString m_unknownImageName;
    QString m_searchText;
    bool m_multiSelect = false;
    bool m_selectionMade = false;
    bool m_swallowRelease = false;
    float m_radius = 0.0f;
    float m_borderWidth = 2.0f;

    GenericSelectionModel *m_model;
    RecordSelectionDelegate *m_cellView;
    TableView *m_mainTableView;
    QLineEdit *m_searchField;
    QLabel *m_titleLabel;
    QToolButton *m_closeBtn2;
    QPushButton *m_closeBtn;
    QPushButton *m_selectBtn;
};
