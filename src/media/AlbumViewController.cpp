/*
 * Hands the parent to QWidget, which deletes the screen with it.
 */
#include "media/AlbumViewController.h"

AlbumViewController::AlbumViewController(QWidget *parent) : QWidget(parent) {}
