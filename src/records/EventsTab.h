#pragma once

#include "records/RecordTab.h"

class EventsBgView;

// The events tab: the owner's events, on the light ground of event lists. The event editor
// and the acknowledge button come with the event Parts.
class EventsTab : public RecordTab
{
    Q_OBJECT
public:
    explicit EventsTab(QWidget *parent = nullptr);

protected:
    ConfirmationDialog *makeDeleteDialog() override;
    void setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record) override;
    void removeRecord(const RecordPtr &record) override;
    void afterDeleteSaveStarted() override;
};
