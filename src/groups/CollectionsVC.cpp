/*
 * Defines the constructor, which only hands `parent` on to QWidget.
 */
#include "groups/CollectionsVC.h"

CollectionsVC::CollectionsVC(QWidget *parent) : QWidget(parent) {}
