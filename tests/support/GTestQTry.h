#pragma once

// Every test program is a Google Test program, where a failing QTest macro only returns from
// the test body without failing it. The waiting QTRY_ macros are redefined here to wait the
// same way and then fail the test through Google Test. Included ahead of every test source.
#include <gtest/gtest.h>

#include <QTest>

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_VERIFY2_WITH_TIMEOUT
#undef QTRY_VERIFY2
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                    \
    do {                                                                                           \
        if (!QTest::qWaitFor([&]() { return bool(expr); }, timeout))                               \
            GTEST_FAIL() << "Timed out waiting for " #expr;                                        \
    } while (false)
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)
#define QTRY_VERIFY2_WITH_TIMEOUT(expr, message, timeout)                                          \
    do {                                                                                           \
        if (!QTest::qWaitFor([&]() { return bool(expr); }, timeout))                               \
            GTEST_FAIL() << "Timed out waiting for " #expr ": " << (message);                      \
    } while (false)
#define QTRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, 5000)

#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                       \
    do {                                                                                           \
        (void)QTest::qWaitFor([&]() { return bool((actual) == (expected)); }, timeout);            \
        ASSERT_EQ(actual, expected) << "after waiting";                                            \
    } while (false)
#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
