#pragma once

#include "document/BytePattern.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

// The content test's search in a file's bytes. The answer is the one the run's document
// gives (the codec decodeDocument chooses, letter case folded as foldCaseInPlace folds
// it, the filter's line breaks taken in the file's own style), but the file is not
// decoded: where a hit has as many bytes as the filter has units (Latin-1, UTF-8
// compared exactly), the run's own byte search (BytePattern) looks for it; a filter
// that ignores case in UTF-8 is compared one character at a time where a scan for the
// bytes that can begin a hit stops. A filter of ASCII letters that no other character
// folds to is the same in UTF-8 and Latin-1, so for it the codec is not even decided.
//
// One matcher serves every file of a scan; matches() may run on several threads at once.
class ContentMatcher
{
public:
    ContentMatcher(const QString &filterText, bool fold);

    // Whether the file's whole bytes hold the filter text. An empty file never does; an
    // empty filter is in every other file.
    bool matches(QByteArrayView bytes) const;

private:
    // The bytes a hit can begin with.
    class FirstBytes
    {
    public:
        void add(uchar byte);
        // The first such byte in [from, end), or null.
        const uchar *find(const uchar *from, const uchar *end) const;

    private:
        std::array<bool, 256> m_table{};
        std::array<uchar, 4> m_few{};
        int m_count = 0;
    };

    // The filter in one line-break style.
    struct Form
    {
        QString text;
        QString units;          // as compared: folded when the comparison ignores case
        bool codecFree = false; // the same hits whichever codec the file is read in
        bool decodes = false;   // holds a surrogate: searched in the decoded text instead
        std::optional<BytePattern> latin1; // for Latin-1 pages, and codec-free forms
        std::optional<BytePattern> utf8;   // for UTF-8 pages compared exactly
        FirstBytes utf8First;              // for UTF-8 pages that ignore case
    };
    Form makeForm(const QString &text) const;
    static bool holds(const std::optional<BytePattern> &pattern, QByteArrayView bytes);
    bool searchUtf8(QByteArrayView body, const Form &form) const;
    bool utf8MatchAt(const uchar *at, const uchar *end, const QString &units) const;
    bool decodedContains(QByteArrayView bytes, const QString &pattern) const;

    QString m_filter;
    bool m_fold;
    bool m_hasLineBreak;
    std::array<Form, 2> m_forms; // the filter's lines ended by LF, and by CR LF
};
