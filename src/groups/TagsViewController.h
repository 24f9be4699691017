#pragma once

#include <QWidget>

// The tags screen; an empty view until the screen itself is built.
class TagsViewController : public QWidget
{
    Q_OBJECT
public:
    explicit TagsViewController(QWidget *parent = nullptr);
};
