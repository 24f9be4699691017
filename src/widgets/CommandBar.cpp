/*
 * Builds a strip whose layout holds one stretch and a run of image buttons packed against one
 * edge. Adding a button also rewires the Tab order of the whole row, so that focus moves through
 * the buttons from left to right. The colours and grain come from the shared ColorCatalog and are
 * fetched again when the palette or theme changes.
 */
#include "widgets/CommandBar.h"

#include "widgets/ColorCatalog.h"
#include "widgets/ImageCatalog.h"
#include "widgets/TitleBarButton.h"

#include <QEvent>
#include <QHBoxLayout>

namespace {

constexpr int kButtonSide = 23;

QIcon image(const QString &name)
{
    return ImageCatalog::icon(name);
}

} // namespace

// The step is measured from one button's start to the next, so the layout spacing is what remains
// after the button's width: 40 - 23 = 17 by default.
CommandBar::CommandBar(QWidget *parent, int height, int top, int margin, int step, Edge edge)
    : NoiseGradientView(parent), m_layout(new QHBoxLayout(this)), m_spacing(step - kButtonSide),
      m_edge(edge)
{
    setFixedHeight(height);
    if (edge == Edge::Right)
        m_layout->setContentsMargins(0, top, margin, 0);
    else
        m_layout->setContentsMargins(margin, top, 0, 0);
    m_layout->setSpacing(m_spacing);
    // The stretch takes the free space and stays the first item for Edge::Right and the last for
    // Edge::Left; the insert positions in addButton rely on this.
    m_layout->addStretch(1);
    updateLook();
}

TitleBarButton *CommandBar::addButton(ButtonKind kind, const QString &objectName,
                                      const QString &toolTip, bool enabled)
{
    struct Images
    {
        const char *normal, *rollover, *pressed, *inactive;
    };
    // The rows are indexed by the value of ButtonKind, so they must keep the order of the enum,
    // and a new kind needs its row here. Add and AddCamera reuse their normal image as the
    // inactive one.
    static const Images images[] = {
        {"DeleteN", "DeleteR", "DeleteH", "DeleteI"},
        {"AddN", "AddR", "AddH", "AddN"},
        {"EditN", "EditR", "EditH", "EditI"},
        {"AddCameraN", "AddCameraR", "AddCameraH", "AddCameraN"},
    };
    const Images &set = images[int(kind)];
    auto *button = new TitleBarButton(this);
    button->setObjectName(objectName);
    button->setButtonType(TitleBarButton::MomentaryChangeButton);
    button->setActiveImage(image(QLatin1String(set.normal)));
    button->setRolloverImage(image(QLatin1String(set.rollover)));
    button->setPressedImage(image(QLatin1String(set.pressed)));
    button->setInactiveImage(image(QLatin1String(set.inactive)));
    button->setActiveNotKeyImage(image(QLatin1String(set.inactive)));
    button->setToolTip(toolTip);
    button->setKeyboardFocusable(true);
    button->setFixedSize(kButtonSide, kButtonSide);
    button->updateTrackingAreas();
    button->setEnabled(enabled);
    // Each new button goes beside those before it, on the side away from the edge.
    m_layout->insertWidget(m_edge == Edge::Right ? 1 : m_layout->count() - 1, button, 0,
                           Qt::AlignTop);
    // Made after the list above it, a button would come last in the window on Tab: the
    // buttons follow the bar's own place, in the order they stand.
    QWidget *previous = previousInFocusChain();
    // Walks back past the bar's own children and widgets that take no focus, to the widget after
    // which the buttons should follow. If nothing else qualifies, the walk comes round to the bar
    // itself and the loop below leaves the order alone.
    while (previous != this && (previous->focusPolicy() == Qt::NoFocus || isAncestorOf(previous)))
        previous = previous->previousInFocusChain();
    // The stretch has no widget, so the cast gives null and it is skipped. With Edge::Right,
    // adding A and then B leaves B before A, both on screen and on Tab.
    for (int index = 0; index < m_layout->count() && previous != this; ++index) {
        if (auto *standing = qobject_cast<TitleBarButton *>(m_layout->itemAt(index)->widget())) {
            setTabOrder(previous, standing);
            previous = standing;
        }
    }
    return button;
}

void CommandBar::updateLook()
{
    const ColorCatalog &colors = ColorCatalog::shared();
    setBackgroundColor(colors.color(QStringLiteral("CommandBarBG1")));
    setAlternateBackgroundColor(colors.color(QStringLiteral("CommandBarBG2")));
    setNoiseBlendMode(NoiseGradientView::MultiplyBlend);
    setNoiseOpacity(colors.isDark() ? 0.3 : 0.03);
    update();
}

void CommandBar::changeEvent(QEvent *event)
{
    NoiseGradientView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange)
        updateLook();
}
