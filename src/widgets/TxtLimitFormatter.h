#pragma once

#include <QValidator>

// Limits the length of the text of a field: an edit that would make the text longer than
// maxLength characters is refused whole (a paste is not cut to fit).
class TxtLimitFormatter : public QValidator
{
    Q_OBJECT
public:
    explicit TxtLimitFormatter(QObject *parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }

    bool isPartialStringValid(const QString &partialString) const;
    State validate(QString &input, int &pos) const override;

private:
    int m_maxLength = 256;
};
