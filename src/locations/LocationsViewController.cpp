/*
 * Hands the parent to QWidget, which deletes the screen with it.
 */
#include "locations/LocationsViewController.h"

LocationsViewController::LocationsViewController(QWidget *parent) : QWidget(parent) {}
