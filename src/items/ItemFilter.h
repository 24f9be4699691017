#pragma once

#include "items/ItemFilterChoices.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// A small filter panel for item lists: one location, one room, one collection and one tag
// chosen in four pop-ups, the colour of the chosen tag beside them, and buttons that clear
// the choices and close the panel. It starts from the stored item filters and never writes
// them; whoever shows it reads the four chosen records.
class ItemFilter : public QWidget
{
    Q_OBJECT
public:
    explicit ItemFilter(QWidget *parent = nullptr);

    const ItemFilterChoices &choices() const { return m_choices; }
    std::shared_ptr<Location> selectedLocationRow() const
    {
        return m_choices.selectedLocationRow();
    }
    std::shared_ptr<Room> selectedRoomRow() const { return m_choices.selectedRoomRow(); }
    std::shared_ptr<Collection> selectedCollectionRow() const
    {
        return m_choices.selectedCollectionRow();
    }
    std::shared_ptr<Tag> selectedTagRow() const { return m_choices.selectedTagRow(); }

    QComboBox *locNamesPopup() const { return m_locNamesPopup; }
    QComboBox *roomNamesPopup() const { return m_roomNamesPopup; }
    QComboBox *collectionNamesPopup() const { return m_collectionNamesPopup; }
    QComboBox *tagNamesPopup() const { return m_tagNamesPopup; }
    QLabel *tagImage() const { return m_tagImage; }
    QPushButton *clearButton() const { return m_clearButton; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void viewDidLoad();
    void locationChangeAction();
    void roomChangeAction();
    void collectionChangeAction();
    void tagChangeAction();
    void clearAction();
    // Both close the window that holds the panel and change nothing.
    void okAction();
    void cancelAction();

private:
    void showTagImage();

    ItemFilterChoices m_choices;
    QComboBox *m_locNamesPopup;
    QComboBox *m_roomNamesPopup;
    QComboBox *m_collectionNamesPopup;
    QComboBox *m_tagNamesPopup;
    QLabel *m_tagImage;
    QPushButton *m_clearButton;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
