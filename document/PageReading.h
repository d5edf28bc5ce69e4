#pragma once

#include "platform/DocumentCodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

#include <optional>

// How a page's bytes are read as a run reads them: the one rule that the run's
// document, the preview and the content tests (whole or in blocks) follow.
// - The codec: UTF-8 when the page is strict UTF-8 behind an optional BOM, else
//   Latin-1 for the whole page, a BOM-like start included (documentCodec).
// - A UTF-8 page's BOM is not text; a second one behind it is.
// - The line breaks: a Find text's lines end in LF alone on a page that has an LF and no
//   CR LF, else in CR LF; a lone CR counts for neither.
struct PageReading
{
    DocumentText::Codec codec = DocumentText::Codec::Utf8;
    bool lfOnly = false;

    static PageReading of(QByteArrayView bytes);
    // Each decision alone, for a reader that needs only one of them.
    static DocumentText::Codec codecOf(QByteArrayView bytes);
    static bool lfOnlyIn(QByteArrayView bytes);

    // The bytes in front of the text: a UTF-8 page's BOM.
    static constexpr qsizetype textStart(DocumentText::Codec codec)
    {
        return codec == DocumentText::Codec::Utf8Bom ? 3 : 0;
    }
    // The codec a piece of the text is decoded, encoded and searched in (no BOM in it).
    static constexpr DocumentText::Codec textCodec(DocumentText::Codec codec)
    {
        return codec == DocumentText::Codec::Latin1 ? DocumentText::Codec::Latin1 : DocumentText::Codec::Utf8;
    }

    // The text of a page read in `codec`, its BOM aside.
    static QString textOf(QByteArrayView bytes, DocumentText::Codec codec)
    {
        return decodeText(bytes.sliced(textStart(codec)), codec);
    }

    // A text whose lines end in `ending` ("\r\n" in the boxes, "\n" in the filter), with
    // its lines ended as the page's are.
    static QString linesAsInPage(QString text, QLatin1StringView ending, bool lfOnly);
};

// The line-break style of a page whose bytes come in pieces, in order: the answer
// PageReading gives for the whole page, a CR LF across two pieces included.
class LineBreakTally
{
public:
    void add(QByteArrayView piece);
    bool lfOnly() const { return m_lf && !m_crlf; }

private:
    bool m_lf = false;
    bool m_crlf = false;
    bool m_endsInCr = false;
};

// A page read in blocks, on a guess of its codec (UTF-8 or Latin-1), as PageReading
// reads it whole: a UTF-8 page's BOM is left out, the text is taken in whole characters,
// and the guess of UTF-8 proves wrong at the first byte that is not UTF-8 (the page is
// then Latin-1 from its first byte: read it again on that guess).
class PageInBlocks
{
public:
    explicit PageInBlocks(DocumentText::Codec guess);

    // The text at the start of `block` (the bytes read and not yet taken) that can be
    // taken now, for the caller to search and then remove from the block; nothing when
    // the page is not in the guessed codec. `last`: no more bytes follow.
    std::optional<QByteArrayView> nextText(QByteArray &block, bool last);
    // The page's line-break style, once its last block is taken.
    bool lfOnly() const { return m_lines.lfOnly(); }

private:
    bool m_latin1;
    bool m_started = false; // the start is taken: a BOM is told whole
    LineBreakTally m_lines;
};
