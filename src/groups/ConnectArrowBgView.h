#pragma once

#include <QWidget>

// The root view of a grouping screen. While a record is selected it draws the orange arrow from
// the selected master row (RecordPosition points below the top, as the screen hands it over)
// to the items table. Members differ in their row-bar and target drops; a member that draws
// no arrow keeps the two properties only.
class ConnectArrowBgView : public QWidget
{
    Q_OBJECT
public:
    bool RecordSelected() const { return m_recordSelected; }
    void setRecordSelected(bool selected) { m_recordSelected = selected; }
    double RecordPosition() const { return m_recordPosition; }
    void setRecordPosition(double position) { m_recordPosition = position; }

    // The arrow's colour: the catalogue's "OrangeConnectArrow", else 0xECB05860.
    static QColor arrowColor();

protected:
    // `draws` false: the member holds the properties and draws nothing.
    ConnectArrowBgView(double rowDrop, double targetDrop, bool draws, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;

private:
    double m_rowDrop;
    double m_targetDrop;
    bool m_draws;
    bool m_recordSelected = false;
    double m_recordPosition = 0;
};
