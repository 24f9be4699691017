/*
 * Supplies a shared table of file names as raw bytes, each marked as valid UTF-8 or not, for tests
 * that handle such names.
 */
#pragma once

#include <QByteArray>

#include <vector>

// File names a file system may hold: UTF-8, and bytes that are not, one of each kind of
// invalid sequence.
struct ByteNameCase
{
    const char *what;
    QByteArray bytes;
    // True if the whole name is valid UTF-8; one bad byte makes it false.
    bool utf8;
};

inline const std::vector<ByteNameCase> &byteNameCases()
{
    // Built once on first use, so the returned reference stays valid. Some literals are split
    // because a hex escape would swallow a following letter such as e or b.
    static const std::vector<ByteNameCase> cases{
        {"ASCII", "plain.jpg", true},
        {"two-byte UTF-8",
         "Gr\xc3\xb6\xc3\x9f"
         "e.jpg",
         true},
        {"a pair whose low half falls in the escape range", "\xf0\x9f\x93\xb7.jpg", true},
        {"Latin-1", "caf\xe9 d\xe9j\xe0.jpg", false},
        {"overlong slash",
         "a\xc0\xaf"
         "b",
         false},
        {"overlong three bytes", "\xe0\x80\xaf", false},
        {"a cut sequence at the end", "photo\xe2\x82", false},
        {"a cut sequence inside", "\xe2\x82photo", false},
        {"an encoded surrogate", "\xed\xa0\x80x", false},
        {"above U+10FFFF", "\xf4\x90\x80\x80", false},
        {"bytes that never start UTF-8", "\xff\xfe\x80", false},
        {"U+FFFD itself next to a byte that is not UTF-8", "\xef\xbf\xbd\xe9", false},
    };
    return cases;
}
