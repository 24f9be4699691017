/*
 * Judges a text by its count of UTF-16 units: by default 256 are Acceptable and 257 Invalid, with
 * no Intermediate state.
 */
#include "widgets/TxtLimitFormatter.h"

TxtLimitFormatter::TxtLimitFormatter(QObject *parent) : QValidator(parent) {}

bool TxtLimitFormatter::isPartialStringValid(const QString &partialString) const
{
    return partialString.size() <= m_maxLength;
}

QValidator::State TxtLimitFormatter::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    return isPartialStringValid(input) ? Acceptable : Invalid;
}
