/*
 * Creates an empty widget whose only setup is its parent.
 */
#include "groups/PackingViewController.h"

PackingViewController::PackingViewController(QWidget *parent) : QWidget(parent) {}
