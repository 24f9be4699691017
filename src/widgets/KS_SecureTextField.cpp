#include "widgets/KS_SecureTextField.h"

KS_SecureTextField::KS_SecureTextField(QWidget *parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    customize();
}

void KS_SecureTextField::customize()
{
    // The text cursor is drawn in the text colour, so both turn grey.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, Qt::gray);
    setPalette(palette);
}
