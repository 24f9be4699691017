#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Answers every question about an editor's unsaved changes with the button named `answer`
// ("saveChangesButton", "discardChangesButton", "goBackButton") and counts the questions.
class UnsavedChangesAnswerer
{
public:
    explicit UnsavedChangesAnswerer(const char *answer) : m_answer(QLatin1String(answer))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QLatin1String("unsavedChangesQuestion"))
                return;
            ++asked;
            if (auto *button = box->findChild<QAbstractButton *>(m_answer))
                button->click();
        });
        m_timer.start();
    }

    int asked = 0;

private:
    QString m_answer;
    QTimer m_timer;
};
