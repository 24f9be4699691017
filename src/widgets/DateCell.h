#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

// A cell with one label, valueLabel, that its owner lays out and fills.
class DateCell : public QWidget
{
    Q_OBJECT
public:
    explicit DateCell(QWidget *parent = nullptr) : QWidget(parent) {}

    QLabel *valueLabel() const { return m_valueLabel; }
    void setValueLabel(QLabel *label) { m_valueLabel = label; }

private:
    QPointer<QLabel> m_valueLabel;
};
