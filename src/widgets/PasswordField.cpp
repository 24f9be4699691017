#include "widgets/PasswordField.h"

PasswordField::PasswordField(QWidget *parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    customize();
}

void PasswordField::customize()
{
    // The text cursor is drawn in the text colour, so both turn grey.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, Qt::gray);
    setPalette(palette);
}
