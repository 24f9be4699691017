/*
 * Creates an empty widget; both flags start out false.
 */
#include "groups/RoomsVC.h"

RoomsVC::RoomsVC(QWidget *parent) : QWidget(parent) {}
