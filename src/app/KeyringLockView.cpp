/*
 * Lays out a title, an explanation, a reason and two buttons, and passes the button clicks on as
 * its own signals. It asks no keyring and quits nothing itself: whoever holds the view reacts to
 * the signals and reports back through setReason() and setAsking().
 */
#include "app/KeyringLockView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KeyringLockView::KeyringLockView(QWidget *parent)
    : QWidget(parent), m_reason(new QLabel(this)),
      m_tryAgain(new QPushButton(tr("Try Again"), this)), m_quit(new QPushButton(tr("Quit"), this))
{
    // A plain child widget paints no background of its own, so without this whatever lies beneath
    // would show through.
    setAutoFillBackground(true);
    auto *title = new QLabel(tr("Stowbook is locked"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    auto *explanation = new QLabel(
        tr("A password was set, but the keyring that keeps it cannot be asked now, so the "
           "password cannot be checked. Start or unlock your desktop's keyring (a Secret "
           "Service such as its password manager), then try again."),
        this);
    explanation->setWordWrap(true);
    m_reason->setWordWrap(true);
    // Lets the user copy the message, for instance to search for it.
    m_reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tryAgain->setDefault(true);

    // The inner layouts start without a parent; addLayout() hands each to the next one, up to the
    // layout that belongs to this view.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_quit);
    buttons->addWidget(m_tryAgain);

    auto *panel = new QVBoxLayout;
    panel->addWidget(title);
    panel->addWidget(explanation);
    panel->addWidget(m_reason);
    panel->addLayout(buttons);

    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    // Shares of 1, 3 and 1 give the panel about three fifths of the width.
    centred->addLayout(panel, 3);
    centred->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addLayout(centred);
    // Twice the stretch below as above puts the panel higher than the middle.
    layout->addStretch(2);

    connect(m_tryAgain, &QPushButton::clicked, this, &KeyringLockView::tryAgainClicked);
    connect(m_quit, &QPushButton::clicked, this, &KeyringLockView::quitClicked);
}

void KeyringLockView::setReason(const QString &reason)
{
    m_reason->setText(reason);
}

QString KeyringLockView::reason() const
{
    return m_reason->text();
}

void KeyringLockView::setAsking(bool asking)
{
    // Quit stays usable, so a slow keyring cannot hold the user here.
    m_tryAgain->setEnabled(!asking);
}
