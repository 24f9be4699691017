#pragma once

#include <QWidget>

class LinkLabel;
class QLabel;
class QPushButton;

// The about panel: the product's title image, its version and the maker's web link.
class AboutPanel : public QWidget
{
    Q_OBJECT
public:
    explicit AboutPanel(QWidget *parent = nullptr);

    // Shows the maker's web address as a link to the product's page.
    void setHyperlinkWithTextField(QLabel *field);

    QLabel *versionNumberTextCtl() const { return m_versionNumberTextCtl; }
    QLabel *buildNumberTextCtl() const { return m_buildNumberTextCtl; }
    LinkLabel *linkField() const { return m_linkField; }
    QPushButton *closeButton() const { return m_closeButton; }

signals:
    void closeRequested();

private:
    QLabel *m_versionNumberTextCtl;
    QLabel *m_buildNumberTextCtl;
    LinkLabel *m_linkField;
    QPushButton *m_closeButton;
};
