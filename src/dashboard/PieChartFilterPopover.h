#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class Location;
class Collection;
class Room;
class Tag;
class QComboBox;
class QLabel;
class QPushButton;

// The pie chart's filter popover: one location, room, collection and tag to narrow the chart
// to, the chosen tag's colour badge, Clear, OK and Cancel. It only reports: every change
// posts "PieChartItemFilterChangeEvent" and the chart reads the four choices.
class PieChartFilterPopover : public QWidget
{
    Q_OBJECT
public:
    explicit PieChartFilterPopover(QWidget *parent = nullptr);

    // The chosen records; null is "all". The popover keeps them alive while it lives.
    std::shared_ptr<Location> selectedLocationRow() const { return m_locations.selected; }
    std::shared_ptr<Room> selectedRoomRow() const { return m_rooms.selected; }
    std::shared_ptr<Collection> selectedCollectionRow() const { return m_collections.selected; }
    std::shared_ptr<Tag> selectedTagRow() const { return m_tags.selected; }

    QComboBox *locNamesPopup() const { return m_locations.popup; }
    QComboBox *roomNamesPopup() const { return m_rooms.popup; }
    QComboBox *collectionNamesPopup() const { return m_collections.popup; }
    QComboBox *tagNamesPopup() const { return m_tags.popup; }
    QPushButton *clearButton() const { return m_clearButton; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    // The image name the tag badge shows.
    QString tagImageName() const { return m_tagImageName; }

    void locationChangeAction();
    void roomChangeAction();
    void collectionChangeAction();
    void tagChangeAction();
    void clearAction();
    void okAction();
    void cancelAction();

private:
    template <typename T> struct Choice
    {
        QComboBox *popup = nullptr;
        QList<std::shared_ptr<T>> records;
        std::shared_ptr<T> selected;
    };

    void buildView();
    void viewDidLoad();
    template <typename T>
    void fill(Choice<T> &choice, const QList<std::shared_ptr<T>> &records, const QString &allTitle,
              const QString &storedID);
    template <typename T> void take(Choice<T> &choice);
    void setTagImage(const QString &name);

    Choice<Location> m_locations;
    Choice<Room> m_rooms;
    Choice<Collection> m_collections;
    Choice<Tag> m_tags;
    QLabel *m_tagImage = nullptr;
    QString m_tagImageName;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
