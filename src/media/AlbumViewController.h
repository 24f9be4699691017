#pragma once

#include <QWidget>

// The photo and document album screen; an empty view until the screen itself is built.
class AlbumViewController : public QWidget
{
    Q_OBJECT
public:
    explicit AlbumViewController(QWidget *parent = nullptr);
};
