#pragma once

#include <QTest>
#include <QWidget>

// Types `text` into the focused `field` key by key, also the keys that QTest::keyClicks()
// knows no key code for ("€", a no-break space).
inline void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}
