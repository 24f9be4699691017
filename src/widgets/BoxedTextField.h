#pragma once

#include <QColor>
#include <QLineEdit>

class QKeyEvent;

// A text field that draws its own box: a translucent white background and a light grey border,
// and a focus ring while it is edited in the active window. Control-X, -C, -V and -A always
// cut, copy, paste and select all in the field, whatever shortcuts the window has.
class BoxedTextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit BoxedTextField(QWidget *parent = nullptr);

    static QColor defaultBorderColor();
    static QColor defaultBackgroundColor();

    QColor ksBorderColor() const { return m_ksBorderColor; }
    void setKsBorderColor(const QColor &color);
    QColor ksBackgroundColor() const { return m_ksBackgroundColor; }
    void setKsBackgroundColor(const QColor &color);

    // Handles the editing shortcuts above; returns false for every other key.
    bool performKeyEquivalent(QKeyEvent *event);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_ksBorderColor;
    QColor m_ksBackgroundColor;
};
