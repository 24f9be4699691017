/*
 * Builds a plain QWidget, passing on the parent and nothing else.
 */
#include "groups/ContactsVC.h"

ContactsVC::ContactsVC(QWidget *parent) : QWidget(parent) {}
