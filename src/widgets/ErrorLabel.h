#pragma once

#include <QLabel>

// The red error line of an editor that opens in a popover. The popover keeps the size it
// opened with, so the line keeps a line's room while hidden: an error that appears later
// squeezes none of the fields above it.
class ErrorLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ErrorLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    int lineHeight() const;
};
