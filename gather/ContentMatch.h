#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>

// The content test's search in a file's bytes. The answer is the one the run's document
// gives (the codec decodeDocument chooses, letter case folded as foldCaseInPlace folds
// it, the filter's line breaks taken in the file's own style), but the file is not
// decoded: a scan for the bytes that can begin a hit, then a comparison there, one
// character at a time. A filter of ASCII letters that no other character folds to is
// the same in UTF-8 and Latin-1, so for it the codec is not even decided.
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
        FirstBytes latin1First;
        FirstBytes utf8First;
    };
    Form makeForm(const QString &text) const;
    bool searchLatin1(QByteArrayView bytes, const Form &form) const;
    bool searchUtf8(QByteArrayView body, const Form &form) const;
    bool utf8MatchAt(const uchar *at, const uchar *end, const QString &units) const;
    bool decodedContains(QByteArrayView bytes, const QString &pattern) const;

    QString m_filter;
    bool m_fold;
    bool m_hasLineBreak;
    std::array<Form, 2> m_forms; // the filter's lines ended by LF, and by CR LF
    std::array<char16_t, 256> m_byteUnits{}; // a Latin-1 byte as compared
};
