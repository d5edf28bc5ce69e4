/*
 * Finds and replaces text in one page while its bytes stay as they were loaded. The current text
 * is what m_out holds, followed by the source from m_srcByte on; m_srcChar and m_outChars count
 * the UTF-16 units of source used up and of text put out, and their difference turns a position in
 * the current text into one in the source. Plain patterns are searched in the bytes where they
 * have a byte form, others in decoded text. load() starts a page, and finish() or finishInPieces()
 * hands over the bytes and leaves the document empty.
 */
#include "document/RunDocument.h"

#include "document/FindText.h"

#include <cstring>
#include <utility>

void RunDocument::load(const QByteArray &bytes)
{
    const PageReading reading = PageReading::of(bytes);
    loadAs(bytes, reading.codec, reading.lfOnly);
    // loadAs() leaves these two alone, because flatten() also calls it in the middle of a run.
    m_changed = false;
    m_replacements = 0;
}

void RunDocument::loadAs(const QByteArray &bytes, DocumentText::Codec codec, bool lfOnly)
{
    m_bytes = bytes;
    m_codec = codec;
    m_lastEncoded.reset(); // the replacement's bytes follow the page's codec
    m_search = QString();
    m_searchBuilt = false;
    m_folded = false;
    m_sourceChars = -1;
    m_byteForm.reset();
    m_lfOnly = lfOnly;
    m_out = PiecedBytes::over(m_bytes);
    // The BOM goes out first and the source starts behind it, so it takes up no position in the
    // text.
    m_out.appendBase(0, bomLength());
    m_outChars = 0;
    m_srcChar = 0;
    m_srcByte = bomLength();
    m_lastHit = {0, bomLength()};
}

void RunDocument::buildSearchText(bool fold)
{
    m_search = PageReading::textOf(m_bytes, m_codec);
    if (fold)
        foldCaseInPlace(m_search);
    m_folded = fold;
    m_searchBuilt = true;
}

qsizetype RunDocument::sourceChars() const
{
    // This holds for folded text too, since folding works unit by unit and keeps the length.
    if (m_searchBuilt)
        return m_search.size();
    if (m_sourceChars < 0)
        m_sourceChars = utf16UnitsIn(QByteArrayView(m_bytes).sliced(bomLength()), m_codec);
    return m_sourceChars;
}

// The current text becomes the source again, for a search that begins inside text that
// was already replaced (the next pair of a replace set). The page keeps the codec it was
// read in and what it has been told of its line breaks: bytes that a replacement made
// valid UTF-8 are still the Latin-1 page's, and the changes made so far still count.
void RunDocument::flatten()
{
    loadAs(result(), m_codec, m_lfOnly);
}

// Gives the byte offset `units` UTF-16 units after `from`, which must be the start of a character.
// There is no check against the end of the bytes, so the caller must not ask for more units than
// follow. In UTF-8, "a", "é" and an emoji take 1, 2 and 4 bytes for 1, 1 and 2 units: 4 units move
// 7 bytes.
qsizetype RunDocument::advance(const QByteArray &bytes, qsizetype from, qsizetype units) const
{
    if (m_codec == DocumentText::Codec::Latin1)
        return from + units;
    // Valid UTF-8 (the codec only keeps it as UTF-8 when it is): one unit per sequence,
    // two for a four-byte sequence.
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData()) + from;
    const uchar *const start = p;
    while (units > 0) {
        const uchar lead = *p;
        if (lead < 0x80) {
            ++p;
            --units;
        } else if (lead < 0xE0) {
            p += 2;
            --units;
        } else if (lead < 0xF0) {
            p += 3;
            --units;
        } else {
            p += 4;
            units -= 2;
        }
    }
    return from + (p - start);
}

QString RunDocument::decodeSlice(const QByteArray &bytes, qsizetype from, qsizetype to) const
{
    const QByteArrayView slice = QByteArrayView(bytes).sliced(from, to - from);
    return decodeText(slice, m_codec);
}

qsizetype RunDocument::find(qsizetype start, const QString &pattern, bool fold)
{
    if (pattern.isEmpty())
        return 0;
    // The compiled pattern is kept between calls and built again only when the text or the case
    // option differs.
    if (pattern != m_plainPattern.text() || fold != m_plainPattern.options().ignoreCase)
        m_plainPattern = FindPattern(pattern, FindOptions{false, false, fold});
    return find(start, m_plainPattern).position;
}

// Positions going in and out are 1-based in the current text, and position 0 means no hit. After
// "ab" at the start became "xyz", m_outChars is 3 and m_srcChar 2, so delta is -1: start 4
// searches from source unit 2, and a hit at source unit 5 is reported as position 7.
RunDocument::Found RunDocument::find(qsizetype start, FindPattern &pattern)
{
    if (start < 1)
        start = 1;
    // This comes before delta is worked out, since flattening sets both counts back to 0.
    if (start - 1 < m_outChars)
        flatten();
    const qsizetype delta = m_srcChar - m_outChars;
    if (const BytePattern *bytePattern = bytePatternFor(pattern)) {
        const Found hit = findInBytes(start - 1 + delta, *bytePattern);
        if (hit.position == 0)
            return {};
        return {hit.position - delta, hit.length};
    }
    const bool fold = pattern.searchesFoldedText();
    if (!m_searchBuilt || fold != m_folded)
        buildSearchText(fold);
    const FindPattern::Hit hit = pattern.find(m_search, start - 1 + delta);
    if (!hit.found())
        return {0, 0, hit.tooComplex};
    return {hit.start - delta + 1, hit.length};
}

const BytePattern *RunDocument::bytePatternFor(const FindPattern &pattern)
{
    const FindOptions &options = pattern.options();
    if (!pattern.searchesPlainText())
        return nullptr;
    // A pattern without a byte form is remembered as well, so make() is not tried again at each
    // search.
    if (!m_byteForm || m_byteForm->text != pattern.text() || m_byteForm->fold != options.ignoreCase)
        m_byteForm = ByteForm{pattern.text(), options.ignoreCase, BytePattern::make(pattern, m_codec)};
    return m_byteForm->pattern ? &*m_byteForm->pattern : nullptr;
}

// The hit's 1-based position among the source's units.
RunDocument::Found RunDocument::findInBytes(qsizetype from, const BytePattern &bytePattern)
{
    const std::optional<Place> place = sourcePlace(from);
    if (!place)
        return {};
    const qsizetype hitByte = bytePattern.indexIn(m_bytes, place->byte);
    if (hitByte < 0)
        return {};
    const QByteArrayView skipped = QByteArrayView(m_bytes).sliced(place->byte, hitByte - place->byte);
    // Only the bytes between the starting place and the hit are counted. Keeping the hit's place
    // lets the replace or search that follows start there instead of counting from m_srcByte
    // again.
    m_lastHit = {place->unit + utf16UnitsIn(skipped, m_codec), hitByte};
    return {m_lastHit.unit + 1, bytePattern.unitLength()};
}

// Turns a source unit into its byte offset by walking forward from the nearest known place: the
// last hit if it lies in the remaining source and not beyond `unit`, else the start of that
// source. Gives nothing for a unit before that start or past the end of the bytes.
std::optional<RunDocument::Place> RunDocument::sourcePlace(qsizetype unit) const
{
    Place place{m_srcChar, m_srcByte};
    if (m_lastHit.unit >= m_srcChar && m_lastHit.byte >= m_srcByte && m_lastHit.unit <= unit)
        place = m_lastHit;
    if (unit < place.unit)
        return std::nullopt; // before what is still source: not a place of m_bytes
    qsizetype left = unit - place.unit;
    const qsizetype size = m_bytes.size();
    if (m_codec == DocumentText::Codec::Latin1) {
        if (place.byte + left > size)
            return std::nullopt;
        return Place{unit, place.byte + left};
    }
    const auto *const data = reinterpret_cast<const uchar *>(m_bytes.constData());
    qsizetype at = place.byte;
    while (left >= 8 && size - at >= 8) {
        quint64 word;
        std::memcpy(&word, data + at, 8);
        // A set high bit means a byte that is not ASCII; eight ASCII bytes are eight units and can
        // be skipped in one step.
        if (word & 0x8080808080808080ULL)
            break;
        at += 8;
        left -= 8;
    }
    while (left > 0 && at < size) {
        const uchar lead = data[at];
        at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        left -= lead < 0xF0 ? 1 : 2;
    }
    if (left > 0)
        return std::nullopt;
    // For a unit inside a pair the place is the one behind the pair, with its unit one higher than
    // asked; replace() compares the units to notice this.
    return Place{unit - left, at}; // left is -1 past the second half of a pair
}

bool RunDocument::replace(qsizetype position, qsizetype patternLength, const QString &replacement)
{
    const DocumentText::Codec segmentCodec = PageReading::textCodec(m_codec);
    if (!m_lastEncoded || replacement != m_lastReplacement) {
        m_lastEncoded = encodeDocument(replacement, segmentCodec);
        m_lastReplacement = replacement;
    }
    const std::optional<QByteArray> &encoded = m_lastEncoded;
    if (!encoded)
        return false;
    if (position - 1 < m_outChars)
        flatten();
    const qsizetype hit = position - 1 + (m_srcChar - m_outChars);
    const std::optional<Place> place = sourcePlace(hit);
    const qsizetype hitByte =
        place && place->unit == hit ? place->byte : advance(m_bytes, m_srcByte, hit - m_srcChar);
    const qsizetype endByte = advance(m_bytes, hitByte, patternLength);
    // The new bytes are pieces of the old ones and the replacements, not a copy.
    m_out.appendBase(m_srcByte, hitByte - m_srcByte);
    m_out.appendOwn(*encoded);
    // Putting in the same bytes that were found counts as a replacement but not as a change.
    m_changed = m_changed || QByteArrayView(*encoded) != QByteArrayView(m_bytes).sliced(hitByte, endByte - hitByte);
    // Uses m_srcChar before it moves on. From 0 and 0, a hit at unit 4 of length 2 replaced by 3
    // units gives m_outChars 7 and m_srcChar 6.
    m_outChars += (hit - m_srcChar) + replacement.size();
    m_srcChar = hit + patternLength;
    m_srcByte = endByte;
    ++m_replacements;
    return true;
}

QByteArray RunDocument::result() const
{
    if (m_replacements == 0)
        return m_bytes;
    // The rest of the source is added to a copy, so m_out can still take further replacements.
    PiecedBytes bytes = m_out;
    bytes.appendBase(m_srcByte, m_bytes.size() - m_srcByte);
    return bytes.toByteArray();
}

RunDocument::Outcome RunDocument::finish()
{
    PiecedOutcome pieced = finishInPieces();
    return {pieced.bytes.toByteArray(), pieced.changed};
}

RunDocument::PiecedOutcome RunDocument::finishInPieces()
{
    PiecedOutcome outcome;
    // The decoded text is let go before finish() joins the pieces, so the two are not held in
    // memory together.
    m_search = QString();
    m_searchBuilt = false;
    m_sourceChars = -1;
    m_byteForm.reset();
    if (m_replacements == 0) {
        outcome.bytes = PiecedBytes(std::exchange(m_bytes, QByteArray()));
    } else {
        // m_out ends at the last replacement; the source behind it must be added while m_bytes
        // still has its size.
        m_out.appendBase(m_srcByte, m_bytes.size() - m_srcByte);
        outcome.bytes = std::exchange(m_out, PiecedBytes());
        outcome.changed = m_changed;
        m_bytes = QByteArray();
    }
    m_out = PiecedBytes();
    m_outChars = m_srcChar = m_srcByte = m_replacements = 0;
    return outcome;
}

// Reads units `from` up to but not including `to`, 0-based, with both held within the text. A
// range across the border is read in two parts: with m_outChars 3 and m_srcChar 2, units 1 to 5
// are units 1 and 2 of the new text, then source units 2 and 3.
QString RunDocument::currentText(qsizetype from, qsizetype to) const
{
    from = qBound<qsizetype>(0, from, length());
    to = qBound<qsizetype>(from, to, length());
    QString text;
    text.reserve(to - from);
    if (from < m_outChars) {
        // Only at prompts: the replaced part is put together to be read.
        const QByteArray out = m_out.toByteArray();
        const qsizetype end = qMin(to, m_outChars);
        const qsizetype b0 = advance(out, bomLength(), from);
        const qsizetype b1 = advance(out, b0, end - from);
        text += decodeSlice(out, b0, b1);
    }
    if (to > m_outChars) {
        const qsizetype begin = qMax(from, m_outChars);
        const qsizetype srcBegin = begin + (m_srcChar - m_outChars);
        const qsizetype b0 = advance(m_bytes, m_srcByte, srcBegin - m_srcChar);
        const qsizetype b1 = advance(m_bytes, b0, to - begin);
        text += decodeSlice(m_bytes, b0, b1);
    }
    return text;
}
