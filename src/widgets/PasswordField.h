#pragma once

#include <QLineEdit>

// The password field of the lock window: hidden characters, grey text and a grey text cursor,
// centred vertically in its box.
class PasswordField : public QLineEdit
{
    Q_OBJECT
public:
    explicit PasswordField(QWidget *parent = nullptr);

    void customize();
};
