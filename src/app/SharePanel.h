#pragma once

#include <QList>
#include <QWidget>

class QToolButton;

// The share panel: the short text and image offered for sharing, and what this desktop can
// do with them (send them by e-mail, copy them), followed by the two services of our own:
// reporting an issue and requesting a feature.
class SharePanel : public QWidget
{
    Q_OBJECT
public:
    enum Service { SendByEmail, CopyToClipboard, ReportAnIssue, FeatureRequest };

    explicit SharePanel(QWidget *parent = nullptr);

    QToolButton *serviceButton(Service service) const;

signals:
    void serviceChosen(SharePanel::Service service);

private:
    QList<QToolButton *> m_buttons;
};
