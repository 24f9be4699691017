#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

// Answers every question about an editor's unsaved changes with the button named `answer`
// ("saveChangesButton", "discardChangesButton", "goBackButton"), counts the questions and keeps
// their texts; `onAsk` runs while each question shows.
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
            texts.append(box->text());
            if (onAsk)
                onAsk();
            if (auto *button = box->findChild<QAbstractButton *>(m_answer))
                button->click();
        });
        m_timer.start();
    }

    int asked = 0;
    QStringList texts;
    std::function<void()> onAsk;

private:
    QString m_answer;
    QTimer m_timer;
};
