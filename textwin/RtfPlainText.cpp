#include "textwin/RtfPlainText.h"

#include "platform/DocumentCodec.h"

#include <QHash>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <cctype>

namespace {

// Windows-1252, the code page RTF's \'hh escapes use when nothing else is said;
// 0x80..0x9F differ from Latin-1.
char16_t fromCp1252(unsigned char byte)
{
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return (byte >= 0x80 && byte < 0xA0) ? high[byte - 0x80] : char16_t(byte);
}

bool isHiddenDestination(const QByteArray &word)
{
    static const QSet<QByteArray> hidden = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl",
        "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "fldinst",
        "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "listtable",
        "listoverridetable", "rsidtbl", "generator", "filetbl", "revtbl", "pgdsctbl",
        "nonshppict", "shpinst", "mmathPr", "userprops", "template", "bkmkstart", "bkmkend"};
    return hidden.contains(word);
}

class Reader
{
public:
    explicit Reader(const QByteArray &rtf) : m_in(rtf) {}

    QString run()
    {
        while (m_pos < m_in.size()) {
            const char c = m_in.at(m_pos++);
            if (c == '{')
                m_groups.push_back(m_state);
            else if (c == '}')
                closeGroup();
            else if (c == '\\')
                controlSymbolOrWord();
            else if (c != '\r' && c != '\n')
                character(fromCp1252(static_cast<unsigned char>(c)));
        }
        return m_out;
    }

private:
    struct State
    {
        bool hidden = false;
        int unicodeSkip = 1; // characters that stand in for each \uN
    };

    void closeGroup()
    {
        if (!m_groups.isEmpty()) {
            m_state = m_groups.last();
            m_groups.removeLast();
        }
        m_skipPending = 0;
    }

    void character(char16_t ch)
    {
        if (m_skipPending > 0) {
            --m_skipPending;
            return;
        }
        if (!m_state.hidden)
            m_out += QChar(ch);
    }

    void controlSymbolOrWord()
    {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in.at(m_pos);
        if (std::isalpha(static_cast<unsigned char>(c))) {
            controlWord();
            return;
        }
        ++m_pos;
        switch (c) {
        case '\\': case '{': case '}': character(char16_t(c)); break;
        case '~': character(0x00A0); break;
        case '_': character(0x2011); break;
        case '-': break; // optional hyphen: not part of the text
        case '*': m_state.hidden = true; break;
        case '\r': case '\n': character(u'\n'); break;
        case '\'': hexEscape(); break;
        default: break;
        }
    }

    void hexEscape()
    {
        const QByteArray hex = m_in.mid(m_pos, 2);
        bool ok = false;
        const int byte = hex.toInt(&ok, 16);
        m_pos += int(hex.size());
        if (ok)
            character(fromCp1252(static_cast<unsigned char>(byte)));
    }

    void controlWord()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in.at(m_pos))))
            ++m_pos;
        const QByteArray word = m_in.mid(start, m_pos - start);
        const qsizetype paramStart = m_pos;
        if (m_pos < m_in.size() && m_in.at(m_pos) == '-')
            ++m_pos;
        while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in.at(m_pos))))
            ++m_pos;
        const QByteArray paramText = m_in.mid(paramStart, m_pos - paramStart);
        const bool hasParam = !paramText.isEmpty() && paramText != "-";
        const long long param = hasParam ? paramText.toLongLong() : 0;
        if (m_pos < m_in.size() && m_in.at(m_pos) == ' ')
            ++m_pos;
        apply(word, hasParam, param);
    }

    void apply(const QByteArray &word, bool hasParam, long long param)
    {
        if (word == "bin") {
            m_pos = std::min<qsizetype>(m_in.size(), m_pos + std::max<long long>(0, param));
        } else if (word == "uc") {
            m_state.unicodeSkip = int(std::clamp<long long>(param, 0, 16));
        } else if (word == "u" && hasParam) {
            character(char16_t(param < 0 ? param + 65536 : param));
            m_skipPending = m_state.unicodeSkip;
        } else if (isHiddenDestination(word)) {
            m_state.hidden = true;
        } else if (word == "par" || word == "line" || word == "row" || word == "sect" || word == "page") {
            character(u'\n');
        } else if (word == "tab" || word == "cell") {
            character(u'\t');
        } else if (const char16_t special = specialCharacter(word)) {
            character(special);
        }
    }

    static char16_t specialCharacter(const QByteArray &word)
    {
        static const QHash<QByteArray, char16_t> table = {
            {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018},
            {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
            {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}};
        return table.value(word, 0);
    }

    const QByteArray &m_in;
    qsizetype m_pos = 0;
    State m_state;
    QVector<State> m_groups;
    int m_skipPending = 0;
    QString m_out;
};

bool isRtf(const QByteArray &bytes)
{
    return bytes.trimmed().startsWith("{\\rtf");
}

} // namespace

QByteArray RtfPlainText::fromPlainText(const QString &text)
{
    QByteArray out("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs20 ");
    const QString body = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar ch : body) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n' || u == '\r') {
            out += "\\par\n";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else {
            // \uN takes a signed 16-bit number; '?' stands in for readers without Unicode.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    out += '}';
    return out;
}

QString RtfPlainText::toPlainText(const QByteArray &rtf)
{
    if (!isRtf(rtf))
        return decodeDocument(rtf).text;
    return Reader(rtf).run();
}
