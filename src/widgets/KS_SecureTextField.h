#pragma once

#include <QLineEdit>

// The password field of the lock window: hidden characters, grey text and a grey text cursor,
// centred vertically in its box.
class KS_SecureTextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit KS_SecureTextField(QWidget *parent = nullptr);

    void customize();
};
