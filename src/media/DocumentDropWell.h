#pragma once

class DragDropImageView;
class QGridLayout;
class QLabel;
class QWidget;

// The image well of the document editors: a drop view the size of a document thumbnail with
// the hint "Drop a file or a picture here" over it, in a layout for the caller's form.
struct DocumentDropWell
{
    DragDropImageView *imageView;
    QLabel *dropLabel;
    QGridLayout *layout;

    static DocumentDropWell make(QWidget *parent);
};
