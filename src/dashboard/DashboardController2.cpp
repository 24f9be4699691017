/*
 * Passes the parent to QWidget and adds no content itself.
 */
#include "dashboard/DashboardController2.h"

DashboardController2::DashboardController2(QWidget *parent) : QWidget(parent) {}
