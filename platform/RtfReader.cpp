/*
 * Reads RTF bytes in one pass into paragraphs made of runs of like formatting. Reader::read splits
 * the input into braces, control sequences and text bytes; control words change the current
 * GroupState, which a brace pair saves and restores, or fill the font and colour tables that later
 * text looks up. Text bytes wait in m_pendingBytes until a flush decodes them, so a flush must
 * come before the state changes, while the font they were written in still holds. Damaged input
 * raises no error: what could be read is returned.
 */
#include "platform/RtfReader.h"

#include <QHash>
#include <QStringList>
#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace {

using Alignment = RtfParagraph::Alignment;

// Where the current group's text goes. It is part of GroupState, so nested groups inherit it and
// the closing brace ends it.
enum class Destination { Text, Skip, FontTable, ColorTable };

// Destinations that hold no text of the document; their groups are passed over whole.
bool isSkippedDestination(QByteArrayView word)
{
    static const QByteArrayView kSkipped[] = {
        "stylesheet", "info", "pict", "object", "objdata", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation",
        "fldinst", "datafield", "listtable", "listoverridetable", "revtbl", "rsidtbl",
        "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
        "generator", "filetbl", "pgdsctbl", "template", "docvar", "userprops", "nonshppict",
        "pn", "shpinst", "sp", "txe", "xe", "tc", "bkmkstart", "bkmkend", "atnid",
        "atnauthor", "fchars", "lchars", "mmathPr", "falt", "panose", "fontemb", "fontfile",
    };
    for (QByteArrayView skipped : kSkipped)
        if (word == skipped)
            return true;
    return false;
}

// The code page behind a font's \fcharset; 0 means the document's own code page.
int codepageForCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    // A charset not listed leaves the choice to \ansicpg, through codepageNow.
    default: return 0;
    }
}

// Windows-1252 where it differs from Latin-1 (0x80..0x9F); 0 marks an unused byte.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

QString decodeCodepage(const QByteArray &bytes, int codepage)
{
    // Pure ASCII needs no decoder, whichever code page is set.
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char b) { return (b & 0x80) == 0; }))
        return QString::fromLatin1(bytes);
    if (codepage != 1252 && codepage != 0) {
        // Converter names differ between platforms, so two spellings are tried: 1251 is asked for
        // as "windows-1251", then as "CP1251". If neither is known, the bytes are read as
        // Windows-1252 below.
        QStringDecoder decoder(QByteArray("windows-" + QByteArray::number(codepage)).constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(QByteArray("CP" + QByteArray::number(codepage)).constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // Byte 0x80 becomes U+20AC through the table, 0xE9 stays U+00E9, and an unused byte such
        // as 0x81 keeps its own value.
        const char16_t high = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : 0;
        text.append(QChar(high ? high : char16_t(b)));
    }
    return text;
}

// The settings a group inherits from its parent and gives up at its closing brace. A font of -1
// stands for the document's default font.
struct GroupState
{
    RtfCharFormat format;
    int font = -1;
    Alignment alignment = Alignment::Left;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

struct FontEntry
{
    QString name;
    int codepage = 0;
};

constexpr int kMaxDepth = 1000;       // deeper groups are read as if they were flat
constexpr int kMaxWordLength = 32;
// Ten digits always fit a qint64, so the conversion cannot overflow; the users of the value then
// clamp it to an int range.
constexpr int kMaxParamDigits = 10;

class Reader
{
public:
    explicit Reader(const QByteArray &input) : m_in(input) {}
    RtfDocument read();

private:
    void openGroup();
    void closeGroup();
    void controlSequence();
    void controlWord(QByteArrayView word, std::optional<qint64> param);
    void textControlWord(QByteArrayView word, std::optional<qint64> param);
    void tableControlWord(QByteArrayView word, std::optional<qint64> param);
    void textByte(char byte);
    void hexByte(char byte);
    void flushBytes();
    void emitText(const QString &text);
    void endParagraph();
    void commitFont();
    void commitColor();
    int codepageNow() const;
    QString familyOf(int font) const;

    // Held by reference: the bytes must outlive the Reader.
    const QByteArray &m_in;
    qsizetype m_pos = 0;
    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_flatDepth = 0;          // groups opened beyond kMaxDepth
    bool m_groupStart = false;    // nothing read yet in the group just opened
    bool m_starred = false;       // "\*" opened the group: an ignorable destination
    int m_skipAfterUnicode = 0;   // fallback characters of a \uN still to drop

    int m_ansiCodepage = 1252;
    int m_defaultFont = -1;
    QHash<int, FontEntry> m_fonts;
    // The number of the font entry being read, -1 between entries.
    int m_tableFont = -1;
    FontEntry m_tableEntry;
    // The position in the list is the number \cf uses; an entry without a value means no explicit
    // colour.
    QList<std::optional<quint32>> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSeen = false;

    QByteArray m_pendingBytes;
    RtfDocument m_doc;
    RtfParagraph m_paragraph;
};

RtfDocument Reader::read()
{
    while (m_pos < m_in.size()) {
        const char c = m_in.at(m_pos);
        if (c == '{') {
            ++m_pos;
            openGroup();
        } else if (c == '}') {
            ++m_pos;
            closeGroup();
        } else if (c == '\\') {
            controlSequence();
        } else {
            ++m_pos;
            if (c != '\r' && c != '\n')
                textByte(c);
        }
    }
    flushBytes();
    // The last paragraph may lack its \par. Without runs none is added, so "a\par" gives one
    // paragraph, not two.
    if (!m_paragraph.runs.isEmpty())
        endParagraph();
    // A member is not moved from by itself on return. The move empties m_doc, so a Reader is good
    // for one read.
    return std::move(m_doc);
}

void Reader::openGroup()
{
    flushBytes();
    m_skipAfterUnicode = 0;
    // Beyond the limit only a count is kept, so the stack stays bounded. Formatting set in such a
    // group lasts until the innermost stacked group closes.
    if (m_stack.size() >= kMaxDepth)
        ++m_flatDepth;
    else
        m_stack.push_back(m_state);
    m_groupStart = true;
    m_starred = false;
}

void Reader::closeGroup()
{
    flushBytes();
    m_skipAfterUnicode = 0;
    m_groupStart = m_starred = false;
    // Uncounted groups are the innermost ones, so their braces must be matched before the stack is
    // popped.
    if (m_flatDepth > 0) {
        --m_flatDepth;
        return;
    }
    if (m_stack.empty())
        return; // a stray brace
    // An entry such as {\f0 Arial} may end without its semicolon. After a semicolon there is no
    // open entry, and this second commit stores nothing.
    if (m_state.destination == Destination::FontTable)
        commitFont();
    m_state = m_stack.back();
    m_stack.pop_back();
}

void Reader::controlSequence()
{
    ++m_pos; // the backslash
    if (m_pos >= m_in.size())
        return;
    const char c = m_in.at(m_pos);
    if (!std::isalpha(static_cast<unsigned char>(c))) {
        ++m_pos;
        switch (c) {
        case '\'': {
            // Two hex digits give one byte: \'e9 adds 0xE9. Without two valid digits the position
            // stays put, and what follows is read as ordinary input.
            const QByteArray hex = m_in.mid(m_pos, 2);
            bool ok = false;
            const int value = hex.size() == 2 ? hex.toInt(&ok, 16) : 0;
            if (ok) {
                m_pos += 2;
                hexByte(char(value));
            }
            return;
        }
        case '*':
            // The group-start flag is left set here, because controlWord needs both flags to
            // recognise "{\*\word".
            m_starred = m_groupStart;
            return;
        case '\\': case '{': case '}':
            textByte(c);
            return;
        case '\r': case '\n':
            // A backslash before a line break counts as \par, although read() drops bare line
            // breaks.
            controlWord("par", std::nullopt);
            return;
        case '~':
            controlWord("~", std::nullopt);
            return;
        case '_':
            controlWord("_", std::nullopt);
            return;
        default:
            return; // \- optional hyphen, \: index sub-entry, ...: nothing to show
        }
    }
    const qsizetype wordStart = m_pos;
    while (m_pos < m_in.size() && m_pos - wordStart < kMaxWordLength
           && std::isalpha(static_cast<unsigned char>(m_in.at(m_pos))))
        ++m_pos;
    const QByteArrayView word(m_in.constData() + wordStart, m_pos - wordStart);
    std::optional<qint64> param;
    const qsizetype paramStart = m_pos;
    if (m_pos < m_in.size() && m_in.at(m_pos) == '-')
        ++m_pos;
    const qsizetype digitsStart = m_pos;
    while (m_pos < m_in.size() && m_pos - digitsStart < kMaxParamDigits
           && std::isdigit(static_cast<unsigned char>(m_in.at(m_pos))))
        ++m_pos;
    if (m_pos > digitsStart)
        param = m_in.mid(paramStart, m_pos - paramStart).toLongLong();
    else
        m_pos = paramStart; // a lone '-' is text
    // One space ends the control word and belongs to it; a second one is text.
    if (m_pos < m_in.size() && m_in.at(m_pos) == ' ')
        ++m_pos;
    controlWord(word, param);
}

void Reader::controlWord(QByteArrayView word, std::optional<qint64> param)
{
    // This comes ahead of the check for skipped groups, since the data may contain braces that
    // would upset the group count there too. The length is held between 0 and the bytes left.
    if (word == "bin") {
        // Binary data: passed over unread, whatever it holds.
        flushBytes();
        m_pos += std::clamp<qint64>(param.value_or(0), 0, m_in.size() - m_pos);
        return;
    }
    const bool first = m_groupStart;
    const bool starred = m_starred;
    m_groupStart = m_starred = false;
    if (m_state.destination == Destination::Skip)
        return;
    if (m_skipAfterUnicode > 0) {
        // The fallback after \uN ends at the next control word other than \'hh.
        m_skipAfterUnicode = 0;
    }
    flushBytes();
    // A starred group is dropped whatever its word is, even one handled below; a listed word needs
    // no star and silences the rest of its group.
    if ((first && starred) || isSkippedDestination(word)) {
        m_state.destination = Destination::Skip;
        return;
    }
    if (word == "fonttbl") {
        m_state.destination = Destination::FontTable;
        m_tableFont = -1;
        return;
    }
    if (word == "colortbl") {
        m_state.destination = Destination::ColorTable;
        m_colors.clear();
        return;
    }
    if (m_state.destination == Destination::Text)
        textControlWord(word, param);
    else
        tableControlWord(word, param);
}

void Reader::tableControlWord(QByteArrayView word, std::optional<qint64> param)
{
    const int value = int(std::clamp<qint64>(param.value_or(0), -1, 1 << 24));
    if (m_state.destination == Destination::FontTable) {
        if (word == "f") {
            // Entries may follow one another without braces of their own, so a new number also
            // closes the entry before it.
            commitFont();
            m_tableFont = value;
        } else if (word == "fcharset") {
            // A code page given by \cpg wins over the charset, whichever of the two comes first.
            if (!m_tableEntry.codepage)
                m_tableEntry.codepage = codepageForCharset(value);
        } else if (word == "cpg") {
            m_tableEntry.codepage = value;
        }
    } else if (m_state.destination == Destination::ColorTable) {
        const int component = std::clamp(value, 0, 255);
        if (word == "red")
            m_red = component, m_colorSeen = true;
        else if (word == "green")
            m_green = component, m_colorSeen = true;
        else if (word == "blue")
            m_blue = component, m_colorSeen = true;
    }
}

void Reader::textControlWord(QByteArrayView word, std::optional<qint64> param)
{
    RtfCharFormat &format = m_state.format;
    // A switch without a number turns its property on; \b0 turns it off.
    const bool on = param.value_or(1) != 0;
    const int value = int(std::clamp<qint64>(param.value_or(0), -(1 << 24), 1 << 24));

    static const QHash<QByteArray, char16_t> kSymbols = {
        {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018},
        {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}, {"~", 0x00A0},
        {"_", 0x2011}, {"tab", u'\t'}, {"cell", u'\t'}, {"line", 0x2028},
    };
    // With \cell as a tab and \row as a paragraph end, a table comes out as lines of tab-separated
    // cells.
    if (const auto it = kSymbols.constFind(word.toByteArray()); it != kSymbols.cend()) {
        emitText(QString(QChar(it.value())));
    } else if (word == "par" || word == "sect" || word == "page" || word == "row") {
        endParagraph();
    } else if (word == "pard" || word == "ql") {
        m_state.alignment = Alignment::Left;
    } else if (word == "qc") {
        m_state.alignment = Alignment::Center;
    } else if (word == "qr") {
        m_state.alignment = Alignment::Right;
    } else if (word == "qj") {
        m_state.alignment = Alignment::Justify;
    } else if (word == "plain") {
        format = RtfCharFormat();
        m_state.font = -1;
    } else if (word == "b") {
        format.bold = on;
    } else if (word == "i") {
        format.italic = on;
    } else if (word == "strike" || word == "striked") {
        format.strike = on;
    } else if (word == "ulnone") {
        format.underline = false;
    } else if (word.startsWith("ul") && word != "ulc") {
        format.underline = on;
    } else if (word == "fs") {
        // The size is in half-points: \fs24 gives 12 points. Zero and negative sizes leave the
        // current one.
        if (value > 0)
            format.pointSize = std::min(value, 3276) / 2.0;
    } else if (word == "f") {
        m_state.font = value;
    } else if (word == "cf") {
        // Number 0, a number past the table and an entry without a value all take the colour off.
        // The table must have been read before the text that uses it.
        const bool known = value > 0 && value < m_colors.size() && m_colors.at(value);
        format.hasColor = known;
        format.rgb = known ? *m_colors.at(value) : 0;
    } else if (word == "u") {
        // A code unit, negative above 32767; anything else leaves the fallback to show.
        if (value >= -32768 && value <= 65535) {
            emitText(QString(QChar(char16_t(value < 0 ? value + 65536 : value))));
            m_skipAfterUnicode = m_state.unicodeSkip;
        }
    } else if (word == "uc") {
        m_state.unicodeSkip = std::clamp(value, 0, 8);
    } else if (word == "ansicpg") {
        m_ansiCodepage = value;
    } else if (word == "deff") {
        m_defaultFont = value;
    }
}

void Reader::textByte(char byte)
{
    m_groupStart = m_starred = false;
    if (m_skipAfterUnicode > 0) {
        --m_skipAfterUnicode;
        return;
    }
    switch (m_state.destination) {
    case Destination::Skip:
        return;
    case Destination::ColorTable:
        if (byte == ';')
            commitColor();
        return;
    case Destination::FontTable:
        if (byte == ';') {
            // The name's bytes must reach m_tableEntry before the entry is stored.
            flushBytes();
            commitFont();
            return;
        }
        break;
    case Destination::Text:
        break;
    }
    // Text is gathered and decoded a span at a time, in the code page of its font.
    m_pendingBytes.append(byte);
}

void Reader::hexByte(char byte)
{
    // Unlike textByte, this gives an escaped semicolon no special meaning in a table. Bytes are
    // gathered without a flush, so \'82\'a0 reaches the decoder as the one two-byte character it
    // is in code page 932.
    m_groupStart = m_starred = false;
    if (m_skipAfterUnicode > 0) {
        --m_skipAfterUnicode;
        return;
    }
    if (m_state.destination == Destination::Text || m_state.destination == Destination::FontTable)
        m_pendingBytes.append(byte);
}

void Reader::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    const QString text = decodeCodepage(m_pendingBytes, codepageNow());
    m_pendingBytes.clear();
    emitText(text);
}

int Reader::codepageNow() const
{
    // The lookup happens at decoding time, so \deff may come before the font table it refers to.
    const int font = m_state.font >= 0 ? m_state.font : m_defaultFont;
    const auto it = m_fonts.constFind(font);
    if (it != m_fonts.cend() && it->codepage)
        return it->codepage;
    return m_ansiCodepage;
}

QString Reader::familyOf(int font) const
{
    // A number missing from the table gives an empty family name.
    return m_fonts.value(font >= 0 ? font : m_defaultFont).name;
}

void Reader::emitText(const QString &text)
{
    if (m_state.destination == Destination::FontTable) {
        // Text ahead of the first \f of an entry belongs to no font and is dropped.
        if (m_tableFont >= 0)
            m_tableEntry.name += text;
        return;
    }
    if (m_state.destination != Destination::Text)
        return;
    RtfCharFormat format = m_state.format;
    // The state holds only the font's number; the name is filled in here, so that it takes part in
    // the comparison that joins equal neighbours into one run.
    format.fontFamily = familyOf(m_state.font);
    if (!m_paragraph.runs.isEmpty() && m_paragraph.runs.last().format == format)
        m_paragraph.runs.last().text += text;
    else
        m_paragraph.runs.append({text, format});
}

void Reader::endParagraph()
{
    // The alignment in force at the paragraph's end counts for the whole paragraph, and it carries
    // over to the next until it is changed.
    m_paragraph.alignment = m_state.alignment;
    m_doc.paragraphs.append(std::move(m_paragraph));
    m_paragraph = RtfParagraph();
}

void Reader::commitFont()
{
    if (m_tableFont >= 0) {
        m_tableEntry.name = m_tableEntry.name.trimmed();
        m_fonts.insert(m_tableFont, m_tableEntry);
    }
    m_tableFont = -1;
    m_tableEntry = FontEntry();
}

void Reader::commitColor()
{
    // Red 255 alone gives 0xFF0000. The flag tells an entry of black from an empty one, since both
    // leave the components at 0.
    m_colors.append(m_colorSeen ? std::optional<quint32>((m_red << 16) | (m_green << 8) | m_blue)
                                : std::nullopt);
    m_red = m_green = m_blue = 0;
    m_colorSeen = false;
}

} // namespace

QString RtfDocument::plainText() const
{
    QStringList lines;
    for (const RtfParagraph &paragraph : paragraphs) {
        QString line;
        for (const RtfRun &run : paragraph.runs)
            line += run.text;
        // A \line inside a paragraph was stored as U+2028 and becomes a newline here, so it looks
        // the same as a paragraph end in the result.
        lines << line.replace(QChar(0x2028), QLatin1Char('\n'));
    }
    return lines.join(QLatin1Char('\n'));
}

bool looksLikeRtf(const QByteArray &bytes)
{
    // The signature must stand at the very first byte; leading white space or a byte order mark
    // makes the answer false.
    return bytes.startsWith("{\\rtf");
}

RtfDocument readRtf(const QByteArray &bytes)
{
    return Reader(bytes).read();
}
