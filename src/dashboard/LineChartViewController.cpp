/*
 * Constructs a plain widget and leaves refreshView without any effect.
 */
#include "dashboard/LineChartViewController.h"

LineChartViewController::LineChartViewController(QWidget *parent) : QWidget(parent) {}

void LineChartViewController::refreshView() {}
