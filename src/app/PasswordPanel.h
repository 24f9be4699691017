#pragma once

#include "app/PasswordAttempts.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class GradientButton;
class PasswordField;
class QLabel;
class QVariantAnimation;
class RotatingImageView;

// The lock panel over the locked window: a password field, an unlock button and a safe-lock
// image. A wrong password calls the completion with false (the overlay shakes the panel), says
// in words below the field that it was wrong, which a screen reader announces, and, from the
// second wrong attempt in a row on, shows the hint; the right one spins the image once and
// then calls the completion with true.
class PasswordPanel : public QWidget
{
    Q_OBJECT
public:
    using Completion = std::function<void(bool unlocked)>;
    // The unlock button's events, as the button reports them.
    enum ButtonEvent { LeftMouseDown = 1, LeftMouseUp = 2 };

    explicit PasswordPanel(QWidget *parent = nullptr);

    void setCompletion(Completion completion) { m_completion = std::move(completion); }
    QString password() const { return m_attempts.password(); }
    void setPassword(const QString &password) { m_attempts.setPassword(password); }
    QString passwordHint() const { return m_passwordHint; }
    void setPasswordHint(const QString &hint) { m_passwordHint = hint; }
    int passwordErrorCount() const { return m_attempts.passwordErrorCount(); }

    // Empties the field, hides the hint and puts the text cursor into the field.
    void setFocusOnPasswordField();
    // Checks what the field holds.
    void unlockBtnPress();
    void subtleButtonEvent(int eventType, GradientButton *button);
    void animationDidStop(bool finished);
    bool isSpinning() const;

    QWidget *lockView() const { return m_lockView; }
    PasswordField *pwdEditCtl() const { return m_pwdEditCtl; }
    QLabel *hintLabel() const { return m_hintLabel; }
    // Says that the password was wrong; hidden until it was.
    QLabel *wrongPasswordLabel() const { return m_wrongPasswordLabel; }
    RotatingImageView *safeLockImage() const { return m_safeLockImage; }
    GradientButton *customUnlockButton() const { return m_customUnlockButton; }
    QVariantAnimation *animation() const { return m_animation; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLockView();
    void applyPanelColours();
    void centreLockView();
    void sayWrongPassword();
    void clearWrongPassword();

    PasswordAttempts m_attempts;
    QString m_passwordHint;
    Completion m_completion;
    QWidget *m_lockView = nullptr;
    PasswordField *m_pwdEditCtl = nullptr;
    QLabel *m_hintLabel = nullptr;
    QLabel *m_wrongPasswordLabel = nullptr;
    RotatingImageView *m_safeLockImage = nullptr;
    GradientButton *m_customUnlockButton = nullptr;
    QVariantAnimation *m_animation = nullptr;
};
