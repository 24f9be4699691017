/*
 * Hands the parent to QWidget and sets up nothing else.
 */
#include "reports/ReportsViewController.h"

ReportsViewController::ReportsViewController(QWidget *parent) : QWidget(parent) {}
