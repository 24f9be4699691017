/*
 * Passes the parent to QWidget and adds no content itself.
 */
#include "dashboard/BigPieChartViewController.h"

BigPieChartViewController::BigPieChartViewController(QWidget *parent) : QWidget(parent) {}
