#pragma once

#include <QColor>
#include <QLabel>

// A label with a background of its own and, when UseBorder is set, a 1-pixel border. Colours
// left unset take the defaults of BoxedTextField when the label is first drawn.
class BorderedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit BorderedLabel(QWidget *parent = nullptr);

    QColor DVBorder() const { return m_border; }
    void setDVBorder(const QColor &color);
    QColor DVBackground() const { return m_background; }
    void setDVBackground(const QColor &color);
    bool UseBorder() const { return m_useBorder; }
    void setUseBorder(bool useBorder);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_border;
    QColor m_background;
    bool m_useBorder = false;
};
