#pragma once

#include "records/RecordTab.h"

class EventEditor;
class EventsBgView;

// The events tab: the owner's events, on the light ground of event lists. Each row's
// acknowledge button moves a repeating event on to its next occurrence, or marks a one-off
// event done and back; a delete takes the event's reminder along.
class EventsTab : public RecordTab
{
    Q_OBJECT
public:
    explicit EventsTab(QWidget *parent = nullptr);

    EventEditor *editor() const;
    // Acknowledges the event of `row`; a row outside the rows does nothing.
    void ackButtonHandler(int row);

protected:
    QWidget *makeEditor() override;
    void fillEditor(QWidget *editor, const RecordPtr &record) override;
    ConfirmationDialog *makeDeleteDialog() override;
    void setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record) override;
    void removeRecord(const RecordPtr &record) override;
    void afterDeleteSaveStarted() override;
};
