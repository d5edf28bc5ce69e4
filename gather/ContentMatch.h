#pragma once

#include "document/BytePattern.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

// The content test's search in a file's bytes. The answer is the one the run's document
// gives (the file read as PageReading reads it, letter case folded as foldCaseInPlace
// folds it, the filter's line breaks taken in the file's own style), but the file is not
// decoded: the run's own byte search (BytePattern) looks for the filter. A filter of
// ASCII letters that no other character folds to is the same in UTF-8 and Latin-1, so
// for it the codec is not even decided.
//
// One matcher serves every file of a scan; matches() may run on several threads at once.
class ContentMatcher
{
public:
    ContentMatcher(const QString &filterText, bool fold);

    // Whether the file's whole bytes hold the filter text. An empty file never does; an
    // empty filter is in every other file.
    bool matches(QByteArrayView bytes) const;

    // Whether the filter has lines, so that its hits count only in a file of their style.
    bool hasLineBreak() const { return m_hasLineBreak; }
    // The byte search for the filter's text in a file of the given line-break style and
    // codec; nothing when the filter is not searched in the bytes (then it holds half a
    // pair of surrogates, which no file read as a run reads it holds alone).
    const BytePattern *textPattern(bool lfOnly, DocumentText::Codec codec) const;

private:
    // The filter in one line-break style, made once for all pages. A codec without a
    // pattern is searched in the decoded text.
    struct Form
    {
        QString text;
        bool codecFree = false; // the same hits whichever codec the file is read in
        std::optional<BytePattern> latin1;
        std::optional<BytePattern> utf8;
    };
    Form makeForm(const QString &text) const;
    const Form &formFor(bool lfOnly) const;
    static const std::optional<BytePattern> &pattern(const Form &form, DocumentText::Codec codec);
    bool search(const std::optional<BytePattern> &pattern, QByteArrayView bytes, QByteArrayView whole,
                const QString &text) const;

    QString m_filter;
    bool m_fold;
    bool m_hasLineBreak;
    std::array<Form, 2> m_forms; // the filter's lines ended by LF, and by CR LF
};
