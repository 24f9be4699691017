/*
 * Shows the lock card and takes an entry from the Return key or the unlock button to an answer.
 * Both ways meet in unlockBtnPress, which asks the attempt counter: a wrong entry puts up the
 * message, calls the completion with false and may show the hint, while the right one starts the
 * spin, whose end calls the completion with true. Acceptance and its report are thus two moments,
 * and entries made between them are ignored. setFocusOnPasswordField brings the panel back to its
 * waiting state.
 */
#include "app/PasswordPanel.h"

#include "app/GradientButton.h"
#include "app/RotatingImageView.h"
#include "widgets/ImageCatalog.h"
#include "widgets/PasswordField.h"
#include "widgets/SpringCurve.h"

#include <QAccessible>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtMath>

namespace {

QColor grey(int level)
{
    return QColor(level, level, level);
}

// Room below the field for the wrong-password message and the hint, two lines each.
const QSize lockViewSize(380, 330);

} // namespace

PasswordPanel::PasswordPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PasswordOverlayWindowController"));
    buildLockView();

    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    // One full turn in radians, the unit setRotation takes, so the image ends upright as it began.
    m_animation->setEndValue(2 * M_PI);
    m_animation->setDuration(SpringCurve::lockSpinMilliseconds);
    QEasingCurve spring;
    spring.setCustomType(&SpringCurve::lockSpin);
    m_animation->setEasingCurve(spring);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_safeLockImage->setRotation(value.toReal()); });
    // Qt sends finished when the animation reaches its end, not when stop() cuts it short.
    // Stopping the spin therefore drops the pending unlock, and the completion never hears of it.
    connect(m_animation, &QVariantAnimation::finished, this, [this] { animationDidStop(true); });
}

void PasswordPanel::buildLockView()
{
    m_lockView = new QWidget(this);
    m_lockView->setObjectName(QStringLiteral("lockView"));
    m_lockView->resize(lockViewSize);
    // The panel draws its rounded card itself, through this filter.
    m_lockView->installEventFilter(this);
    // The effect takes its shape from what the view paints, so the shadow follows the rounded card
    // and not the view's rectangle. The view owns the effect once it is set.
    auto *shadow = new QGraphicsDropShadowEffect(m_lockView);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 90));
    m_lockView->setGraphicsEffect(shadow);

    m_safeLockImage = new RotatingImageView(m_lockView);
    m_safeLockImage->setObjectName(QStringLiteral("safeLockImage"));
    m_safeLockImage->setImage(ImageCatalog::icon(QStringLiteral("SafeLock")));
    m_safeLockImage->setFixedSize(112, 112);

    m_pwdEditCtl = new PasswordField(m_lockView);
    m_pwdEditCtl->setObjectName(QStringLiteral("pwdEditCtl"));
    QFont fieldFont;
    fieldFont.setFamilies(
        {QStringLiteral("Helvetica Neue"), QStringLiteral("Helvetica"), QStringLiteral("Arial")});
    fieldFont.setPixelSize(20);
    m_pwdEditCtl->setFont(fieldFont);
    m_pwdEditCtl->setPlaceholderText(tr("Enter Your Password"));
    m_pwdEditCtl->setFixedHeight(40);
    connect(m_pwdEditCtl, &QLineEdit::returnPressed, this, &PasswordPanel::unlockBtnPress);

    m_customUnlockButton = new GradientButton(m_lockView);
    m_customUnlockButton->setObjectName(QStringLiteral("customUnlockButton"));
    m_customUnlockButton->setGradient(grey(162), grey(208));
    m_customUnlockButton->setHighlightedGradient(grey(208), grey(162));
    m_customUnlockButton->setImage(ImageCatalog::icon(QStringLiteral("UnlockN")));
    m_customUnlockButton->setFixedSize(40, 40);
    m_customUnlockButton->setToolTip(tr("Unlock"));
    // The press itself submits the entry; the release only puts the normal icon back.
    connect(m_customUnlockButton, &QAbstractButton::pressed, this,
            [this] { subtleButtonEvent(LeftMouseDown, m_customUnlockButton); });
    connect(m_customUnlockButton, &QAbstractButton::released, this,
            [this] { subtleButtonEvent(LeftMouseUp, m_customUnlockButton); });

    m_hintLabel = new QLabel(m_lockView);
    m_hintLabel->setObjectName(QStringLiteral("hintLabel"));
    m_hintLabel->setWordWrap(true);
    m_hintLabel->setAlignment(Qt::AlignCenter);
    // The hint is the user's own text and has to appear as typed; with the label's automatic
    // format, a hint such as <b>cat</b> would lose its tags.
    m_hintLabel->setTextFormat(Qt::PlainText);
    m_hintLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_hintLabel->hide();

    m_wrongPasswordLabel = new QLabel(m_lockView);
    m_wrongPasswordLabel->setObjectName(QStringLiteral("wrongPasswordLabel"));
    m_wrongPasswordLabel->setWordWrap(true);
    m_wrongPasswordLabel->setAlignment(Qt::AlignCenter);
    m_wrongPasswordLabel->setTextFormat(Qt::PlainText);
    m_wrongPasswordLabel->hide();
    // Typing again takes the message away; the next wrong password says it anew.
    connect(m_pwdEditCtl, &QLineEdit::textEdited, this, &PasswordPanel::clearWrongPassword);

    auto *fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(8);
    fieldRow->addWidget(m_pwdEditCtl, 1);
    fieldRow->addWidget(m_customUnlockButton);

    auto *layout = new QVBoxLayout(m_lockView);
    layout->setContentsMargins(36, 28, 36, 24);
    layout->setSpacing(16);
    layout->addWidget(m_safeLockImage, 0, Qt::AlignHCenter);
    layout->addLayout(fieldRow);
    layout->addWidget(m_wrongPasswordLabel);
    layout->addWidget(m_hintLabel);
    layout->addStretch(1);
    // Focus given to the panel as a whole lands in the field, so the user can type at once.
    setFocusProxy(m_pwdEditCtl);
    // Has to come after the field and the message label are made, since it uses both.
    applyPanelColours();
}

void PasswordPanel::applyPanelColours()
{
    // The panel keeps its own light look on the patterned background in either appearance.
    QPalette panel = m_lockView->palette();
    panel.setColor(QPalette::Window, QColor(250, 250, 250));
    panel.setColor(QPalette::WindowText, grey(70));
    panel.setColor(QPalette::Base, Qt::white);
    panel.setColor(QPalette::PlaceholderText, Qt::lightGray);
    m_lockView->setPalette(panel);
    // Starts as a copy of the card's palette, so the message differs from the other text in its
    // colour alone.
    QPalette warning = panel;
    warning.setColor(QPalette::WindowText, QColor(0xb0, 0x1e, 0x1e));
    m_wrongPasswordLabel->setPalette(warning);
    m_pwdEditCtl->customize();
}

// The count of wrong attempts is left alone: after one wrong entry and a call of this, the next
// wrong entry is still the second in a row and shows the hint.
void PasswordPanel::setFocusOnPasswordField()
{
    m_pwdEditCtl->clear();
    m_hintLabel->clear();
    m_hintLabel->hide();
    // Clearing the field from code does not send textEdited, so the message has to be taken away
    // explicitly.
    clearWrongPassword();
    // Ends a running spin without reporting an unlock; the angle stays where the spin left it,
    // hence the reset that follows.
    m_animation->stop();
    m_safeLockImage->setRotation(0);
    m_pwdEditCtl->setFocus(Qt::OtherFocusReason);
}

void PasswordPanel::unlockBtnPress()
{
    // The spin already stands for the right password.
    if (isSpinning())
        return;
    // An accepted entry sets the error count back to 0 here, before the spin has even begun.
    const PasswordAttempts::Outcome outcome = m_attempts.attempt(m_pwdEditCtl->text());
    if (!outcome.accepted) {
        sayWrongPassword();
        // The completion is optional. It runs with the message already showing but before the hint
        // is put up.
        if (m_completion)
            m_completion(false);
        if (outcome.showHint) {
            m_hintLabel->setText(tr("Password hint: %1").arg(m_passwordHint));
            m_hintLabel->show();
        }
        return;
    }
    m_safeLockImage->setRotation(0);
    // The completion is not called here: animationDidStop does that once the spin has run to its
    // end.
    m_animation->start();
}

void PasswordPanel::sayWrongPassword()
{
    const QString text = tr("The password is not correct. Type it again.");
    m_wrongPasswordLabel->setText(text);
    m_wrongPasswordLabel->setAccessibleName(text);
    m_wrongPasswordLabel->show();
    // Read with the field, and announced at once as an alert.
    m_pwdEditCtl->setAccessibleDescription(text);
    // The event can live on the stack because updateAccessibility is done with it on return. The
    // label is shown and named first, so that a screen reader finds the text when the alert
    // arrives.
    QAccessibleEvent alert(m_wrongPasswordLabel, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

// Undoes everything sayWrongPassword sets, the field's description included; otherwise a screen
// reader would go on reading the old error with the field.
void PasswordPanel::clearWrongPassword()
{
    m_wrongPasswordLabel->clear();
    m_wrongPasswordLabel->setAccessibleName(QString());
    m_wrongPasswordLabel->hide();
    m_pwdEditCtl->setAccessibleDescription(QString());
}

// The icon changes before the check, because the check may call the completion. A null button
// skips the check too, and event types other than the two handled do nothing.
void PasswordPanel::subtleButtonEvent(int eventType, GradientButton *button)
{
    if (!button)
        return;
    if (eventType == LeftMouseDown) {
        button->setImage(ImageCatalog::icon(QStringLiteral("UnlockH")));
        unlockBtnPress();
    } else if (eventType == LeftMouseUp) {
        button->setImage(ImageCatalog::icon(QStringLiteral("UnlockN")));
    }
}

void PasswordPanel::animationDidStop(bool)
{
    // Puts the image exactly upright, whatever value the curve ended on, before the completion
    // runs.
    m_safeLockImage->setRotation(0);
    if (m_completion)
        m_completion(true);
}

bool PasswordPanel::isSpinning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

// The card keeps its fixed size and only its place changes. In a panel 700 high the centred top is
// 185, and a twelfth of the height, 58, lifts it to 127. In one 360 high the sum gives 15 - 30 =
// -15, and the lower limit makes it 16.
void PasswordPanel::centreLockView()
{
    QRect frame(QPoint(), lockViewSize);
    frame.moveCenter(rect().center());
    // A little above the middle, where the eye looks first.
    frame.moveTop(qMax(16, frame.top() - height() / 12));
    m_lockView->setGeometry(frame);
}

void PasswordPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centreLockView();
}

bool PasswordPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Painting on the view from outside is possible only while its own paint event is being
    // delivered. The event is passed on afterwards, when the painter is already gone.
    if (watched == m_lockView && event->type() == QEvent::Paint) {
        QPainter painter(m_lockView);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        // Half a pixel inwards centres the one-pixel outline on whole pixels: across a width of
        // 380 it runs from 0.5 to 379.5 and fills columns 0 and 379 instead of blurring over the
        // edge.
        card.addRoundedRect(QRectF(m_lockView->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(card, m_lockView->palette().color(QPalette::Window));
        painter.setPen(QColor(0, 0, 0, 40));
        painter.drawPath(card);
    }
    return QWidget::eventFilter(watched, event);
}

void PasswordPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The palettes set there belong to child widgets, so they do not send this event to the panel
    // again.
    if (event->type() == QEvent::PaletteChange)
        applyPanelColours();
}
