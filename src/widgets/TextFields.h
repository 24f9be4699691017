#pragma once

#include <QPlainTextEdit>

class QLineEdit;

// Text fields that hold any text a record can: QLineEdit's own limit of 32,767 characters
// would cut a longer stored text on its first save.
namespace TextFields {

QLineEdit *lineEdit(QWidget *parent, const QString &objectName = QString());
// Lifts the length limit of a field made elsewhere.
void uncap(QLineEdit *field);

} // namespace TextFields

// A few lines for notes, descriptions and addresses, read and written as plain text. Tab
// moves on to the next field, as in a line edit.
class MultiLineField : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MultiLineField(QWidget *parent = nullptr, int lines = 3);

    QString text() const { return toPlainText(); }
    void setText(const QString &text) { setPlainText(text); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_height;
};
