#pragma once

#include <QObject>
#include <QTest>

#include <optional>

// Starts a keyring job with `start(context, completion)` and waits for its completion:
// the answer, or nothing when none came.
template <typename Answer, typename Start> std::optional<Answer> answerOf(Start start)
{
    QObject context;
    std::optional<Answer> answer;
    start(&context, [&answer](const Answer &given) { answer = given; });
    // Timing out is an answer too: the caller sees nothing.
    (void)QTest::qWaitFor([&answer] { return answer.has_value(); }, 5000);
    return answer;
}
