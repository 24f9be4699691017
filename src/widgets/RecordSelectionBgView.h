#pragma once

#include <QWidget>

// The background of the selection list's family of master-detail views: an off-white fill
// and, while a record is selected, an orange connector from the list towards the detail side
// at the height given by RecordPosition.
class RecordSelectionBgView : public QWidget
{
    Q_OBJECT
public:
    explicit RecordSelectionBgView(QWidget *parent = nullptr);

    bool RecordSelected() const { return m_recordSelected; }
    void setRecordSelected(bool selected);
    float RecordPosition() const { return m_recordPosition; }
    void setRecordPosition(float position);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_recordSelected = false;
    float m_recordPosition = 0.0f;
};
