/*
 * Settles how a page's bytes become text: the codec, and whether its lines end in LF alone. A
 * whole page goes through LineBreakTally as one piece, while PageInBlocks feeds the same tally
 * block by block, so both ways follow one rule for line breaks.
 */
#include "document/PageReading.h"

namespace {
constexpr QByteArrayView kBom("\xEF\xBB\xBF");
static_assert(PageReading::textStart(DocumentText::Codec::Utf8Bom) == kBom.size());
} // namespace

PageReading PageReading::of(QByteArrayView bytes)
{
    return {codecOf(bytes), lfOnlyIn(bytes)};
}

DocumentText::Codec PageReading::codecOf(QByteArrayView bytes)
{
    return documentCodec(bytes);
}

bool PageReading::lfOnlyIn(QByteArrayView bytes)
{
    LineBreakTally tally;
    tally.add(bytes);
    return tally.lfOnly();
}

QString PageReading::linesAsInPage(QString text, QLatin1StringView ending, bool lfOnly)
{
    const QLatin1StringView pageEnding = lfOnly ? QLatin1StringView("\n") : QLatin1StringView("\r\n");
    if (ending != pageEnding)
        text.replace(ending, pageEnding);
    return text;
}

void LineBreakTally::add(QByteArrayView piece)
{
    // An empty piece leaves m_endsInCr as it was, so a CR LF split around it is still seen.
    if (piece.isEmpty())
        return;
    // No LF, no CR LF: most pieces are looked through once.
    const bool lf = piece.contains('\n');
    m_lf = m_lf || lf;
    // With pieces "a\r" and "\nb" neither holds a CR LF; the remembered CR and the leading LF
    // together show it.
    if (!m_crlf)
        m_crlf = (m_endsInCr && piece.front() == '\n') || (lf && piece.contains(QByteArrayView("\r\n")));
    m_endsInCr = piece.back() == '\r';
}

PageInBlocks::PageInBlocks(DocumentText::Codec guess) : m_latin1(guess == DocumentText::Codec::Latin1) {}

std::optional<QByteArrayView> PageInBlocks::nextText(QByteArray &block, bool last)
{
    if (!m_started) {
        if (block.size() < kBom.size() && !last)
            return QByteArrayView(); // not yet known whether the page begins with a BOM
        if (!m_latin1 && block.startsWith(kBom))
            block.remove(0, kBom.size());
        m_started = true;
    }
    // A character cut off by the block's end waits for the next call; in the last block it fails
    // the UTF-8 check.
    const qsizetype usable = m_latin1 || last ? block.size() : completeUtf8Length(block);
    const QByteArrayView text(block.constData(), usable);
    if (!m_latin1 && !isValidUtf8(text))
        return std::nullopt;
    m_lines.add(text);
    return text;
}
