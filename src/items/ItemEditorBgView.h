#pragma once

#include <QWidget>

// The background of the item editor: an almost white fill under the form.
class ItemEditorBgView : public QWidget
{
    Q_OBJECT
public:
    explicit ItemEditorBgView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
