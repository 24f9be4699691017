#pragma once

#include "widgets/NoiseGradientView.h"

class QHBoxLayout;
class TitleBarButton;

// The command bar of a list: the noise-gradient strip in the asset colours "CommandBarBG1" and
// "CommandBarBG2" with its 23 × 23 image buttons, placed from the right edge (or the left) in
// the order they are added. It follows the light and dark appearance by itself.
class CommandBar : public NoiseGradientView
{
    Q_OBJECT
public:
    enum class ButtonKind { Delete, Add, Edit, AddCamera };
    enum class Edge { Right, Left };

    // `margin` is the distance of the first button from the `edge`, `step` that from one
    // button to the next, `top` the distance of the buttons from the top.
    explicit CommandBar(QWidget *parent = nullptr, int height = 37, int top = 7, int margin = 20,
                        int step = 40, Edge edge = Edge::Right);

    // A button showing the kind's images ("DeleteN", "DeleteR", "DeleteH", "DeleteI", ...).
    TitleBarButton *addButton(ButtonKind kind, const QString &objectName, const QString &toolTip,
                              bool enabled);
    // Colours and grain for the current appearance.
    void updateLook();

protected:
    void changeEvent(QEvent *event) override;

private:
    QHBoxLayout *m_layout;
    int m_spacing;
    Edge m_edge;
};
