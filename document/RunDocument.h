#pragma once

#include "document/BytePattern.h"
#include "document/FindPattern.h"
#include "document/PageReading.h"
#include "platform/DocumentCodec.h"
#include "storage/PiecedBytes.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The document a run works on, kept byte-exact: the file's bytes and the output built
// incrementally as hits are replaced. Bytes that no replacement touches are copied
// from the file as they stand, so a hit costs O(pattern + replacement) and a file
// O(size + hits * pattern), with no copy or re-fold of the whole text per hit.
// A plain Find text is searched in the bytes where that finds the same hits
// (BytePattern), counting UTF-16 units only up to each hit; other patterns search the
// decoded text, made (and folded) at the first search that needs it.
//
// Positions are 1-based and count UTF-16 units of the decoded text as it stands at
// that moment (earlier replacements included), the same units the search, the log
// and the selection in the document box use.
class RunDocument
{
public:
    void load(const QByteArray &bytes);

    // The codec the file was read in, and is written back in (PageReading).
    DocumentText::Codec codec() const { return m_codec; }
    // Lines end in LF alone (there is an LF and no CR LF).
    bool lfOnly() const { return m_lfOnly; }
    // Characters of the text as it stands now.
    qsizetype length() const { return m_outChars + (sourceChars() - m_srcChar); }

    // The 1-based position of pattern at or after start, 0 when none; fold ignores
    // letter case. The search never begins before the last replaced hit's end.
    qsizetype find(qsizetype start, const QString &pattern, bool fold);
    // The same for any pattern: the 1-based position (0: none) and the length of the hit.
    // A regular expression's groups stay with the pattern for its expand().
    struct Found
    {
        qsizetype position = 0;
        qsizetype length = 0;
        // No hit, because the search gave up (a regular expression past the library's
        // limits on this text): not "no further hit".
        bool tooComplex = false;
    };
    Found find(qsizetype start, FindPattern &pattern);

    // Replaces patternLength characters at the 1-based position, which is at or after
    // the end of the last replacement. False when the codec cannot hold replacement.
    bool replace(qsizetype position, qsizetype patternLength, const QString &replacement);

    // Ends the work on the document: the file's new bytes, and whether they differ
    // from the bytes read. The document is empty afterwards.
    struct Outcome
    {
        QByteArray bytes;
        bool changed = false;
    };
    Outcome finish();
    // The same, the new bytes left as pieces of the bytes read and the replacements.
    struct PiecedOutcome
    {
        PiecedBytes bytes;
        bool changed = false;
    };
    PiecedOutcome finishInPieces();

    // Where a 0-based place at or after the last replacement's end was in the text as
    // read, before any replacement.
    qsizetype sourceIndex(qsizetype index) const { return index - m_outChars + m_srcChar; }

    // A slice [from, to) of the text as it stands now (0-based), for showing it.
    QString currentText(qsizetype from, qsizetype to) const;

private:
    // A place in m_bytes: a byte offset and the UTF-16 units of m_bytes before it.
    struct Place
    {
        qsizetype unit = 0;
        qsizetype byte = 0;
    };
    void buildSearchText(bool fold);
    void flatten();
    void loadAs(const QByteArray &bytes, DocumentText::Codec codec, bool lfOnly);
    QByteArray result() const;
    Found findInBytes(qsizetype from, const BytePattern &bytePattern);
    const BytePattern *bytePatternFor(const FindPattern &pattern);
    // The place of source unit `unit`, from the nearest known place before it; past a
    // surrogate pair when `unit` is its second half; nothing past the end.
    std::optional<Place> sourcePlace(qsizetype unit) const;
    qsizetype sourceChars() const;
    // The byte offset `units` UTF-16 units after byte offset `from` in bytes.
    qsizetype advance(const QByteArray &bytes, qsizetype from, qsizetype units) const;
    QString decodeSlice(const QByteArray &bytes, qsizetype from, qsizetype to) const;
    qsizetype bomLength() const { return PageReading::textStart(m_codec); }

    QByteArray m_bytes;                // as read (or as flattened)
    DocumentText::Codec m_codec = DocumentText::Codec::Utf8;
    QString m_search;                  // decoded text of m_bytes, folded when m_folded
    bool m_searchBuilt = false;        // m_search is made (the byte search needs none)
    bool m_folded = false;
    mutable qsizetype m_sourceChars = -1; // units of m_bytes (BOM aside); -1: not counted yet
    Place m_lastHit;                   // where the last search in the bytes stopped
    bool m_lfOnly = false;

    PiecedBytes m_out;                 // new bytes up to the end of the last replacement
    bool m_changed = false;            // a replacement put other bytes in
    qsizetype m_outChars = 0;          // characters those bytes hold (BOM aside)
    qsizetype m_srcChar = 0;           // where m_bytes is still taken as it stands ...
    qsizetype m_srcByte = 0;           // ... in characters of m_search and in bytes
    qsizetype m_replacements = 0;

    FindPattern m_plainPattern; // the last plain pattern find(start, text, fold) was given
    // The byte form of the last pattern searched, for this document's bytes.
    struct ByteForm
    {
        QString text;
        bool fold = false;
        std::optional<BytePattern> pattern; // nothing: the decoded text is searched
    };
    std::optional<ByteForm> m_byteForm;
    // The last replacement and its bytes: a run mostly puts the same text at every hit.
    QString m_lastReplacement;
    std::optional<QByteArray> m_lastEncoded;
};
