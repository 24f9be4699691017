#pragma once

#include <QString>

// Judges the passwords typed into the lock panel and counts the wrong ones in a row, so that
// the hint appears from the second wrong attempt on.
class PasswordAttempts
{
public:
    struct Outcome
    {
        bool accepted = false;
        bool showHint = false;
    };

    QString password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }
    int passwordErrorCount() const { return m_passwordErrorCount; }

    // Compares case-sensitively; an empty entry is a wrong attempt like any other.
    [[nodiscard]] Outcome attempt(const QString &entered);

private:
    QString m_password;
    int m_passwordErrorCount = 0;
};
