#include "groups/TagsViewController.h"

TagsViewController::TagsViewController(QWidget *parent) : QWidget(parent) {}
