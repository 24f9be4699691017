/*
 * Compares an entry with the stored password and takes the hint flag from the error count before
 * raising it: the first miss gives false, the second true.
 */
#include "app/PasswordAttempts.h"

PasswordAttempts::Outcome PasswordAttempts::attempt(const QString &entered)
{
    if (entered.compare(m_password, Qt::CaseSensitive) == 0) {
        m_passwordErrorCount = 0;
        return {true, false};
    }
    const bool failedBefore = m_passwordErrorCount >= 1;
    ++m_passwordErrorCount;
    return {false, failedBefore};
}
