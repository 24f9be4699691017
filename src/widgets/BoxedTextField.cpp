#include "widgets/BoxedTextField.h"

#include "widgets/TextFields.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {

// The editing command of a key, or 0 when the key is not exactly Control plus X, C, V or A.
int editingKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::ControlModifier)
        return 0;
    switch (event->key()) {
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_A:
        return event->key();
    default:
        return 0;
    }
}

} // namespace

BoxedTextField::BoxedTextField(QWidget *parent)
    : QLineEdit(parent), m_ksBorderColor(defaultBorderColor()),
      m_ksBackgroundColor(defaultBackgroundColor())
{
    // A stored note of any length shows and saves whole.
    TextFields::uncap(this);
    setFrame(false);
    // Our own box replaces the style's panel; the text sits 5 pixels in.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    setTextMargins(3, 0, 3, 0);
}

QColor BoxedTextField::defaultBorderColor()
{
    return QColor::fromRgbF(0.9, 0.9, 0.9, 1.0);
}

QColor BoxedTextField::defaultBackgroundColor()
{
    return QColor::fromRgbF(1.0, 1.0, 1.0, 0.394);
}

void BoxedTextField::setKsBorderColor(const QColor &color)
{
    m_ksBorderColor = color;
    update();
}

void BoxedTextField::setKsBackgroundColor(const QColor &color)
{
    m_ksBackgroundColor = color;
    update();
}

bool BoxedTextField::performKeyEquivalent(QKeyEvent *event)
{
    switch (editingKey(event)) {
    case Qt::Key_X:
        cut();
        return true;
    case Qt::Key_C:
        copy();
        return true;
    case Qt::Key_V:
        paste();
        return true;
    case Qt::Key_A:
        selectAll();
        return true;
    default:
        return false;
    }
}

bool BoxedTextField::event(QEvent *event)
{
    // Claim the editing shortcuts before any window shortcut can take them.
    if (event->type() == QEvent::ShortcutOverride && editingKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void BoxedTextField::keyPressEvent(QKeyEvent *event)
{
    if (performKeyEquivalent(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void BoxedTextField::paintEvent(QPaintEvent *event)
{
    if (!m_ksBorderColor.isValid())
        m_ksBorderColor = defaultBorderColor();
    if (!m_ksBackgroundColor.isValid())
        m_ksBackgroundColor = defaultBackgroundColor();
    {
        QPainter painter(this);
        const QRectF box = rect();
        painter.fillRect(box, m_ksBackgroundColor);
        // A 2-pixel line centred on the edge shows its inner half.
        painter.setPen(QPen(m_ksBorderColor, 1.0));
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        if (hasFocus() && QApplication::applicationState() == Qt::ApplicationActive) {
            QColor ring = palette().color(QPalette::Highlight);
            ring.setAlphaF(0.6);
            painter.setPen(QPen(ring, 2.0));
            painter.drawRect(box.adjusted(1.0, 1.0, -1.0, -1.0));
        }
    }
    QLineEdit::paintEvent(event);
}
