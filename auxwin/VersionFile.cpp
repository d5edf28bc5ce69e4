/*
 * Reads the version file's text in one forward pass. The reader keeps a position that each item or
 * line read moves past its delimiter, so the order of the calls in parse is the file's format.
 * Items stay text and are not checked to be numbers.
 */
#include "auxwin/VersionFile.h"

#include <QCoreApplication>

namespace {
class Reader
{
public:
    explicit Reader(const QString &text) : m_text(text) {}

    struct Item
    {
        QString value;
        bool endedLine = false;
    };

    std::optional<Item> item()
    {
        // Text with nothing but blanks left has no further item, while an empty line still gives
        // an item with an empty value.
        skipBlanks();
        if (atEnd())
            return std::nullopt;
        Item item;
        if (m_text.at(m_pos) == QLatin1Char('"')) {
            const qsizetype close = m_text.indexOf(QLatin1Char('"'), m_pos + 1);
            const qsizetype stop = lineEndFrom(m_pos + 1);
            // A quote not closed on its own line ends at the line break, so it cannot swallow the
            // next line. A comma between quotes stays in the value: "2,5" is one item.
            const qsizetype end = (close < 0 || close > stop) ? stop : close;
            item.value = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end < stop ? end + 1 : end;
            // Whatever stands between the closing quote and the delimiter is dropped.
            while (!atEnd() && !isLineBreak(m_text.at(m_pos)) && m_text.at(m_pos) != QLatin1Char(','))
                ++m_pos;
        } else {
            const qsizetype start = m_pos;
            while (!atEnd() && !isLineBreak(m_text.at(m_pos)) && m_text.at(m_pos) != QLatin1Char(','))
                ++m_pos;
            item.value = m_text.mid(start, m_pos - start).trimmed();
        }
        if (!atEnd() && m_text.at(m_pos) == QLatin1Char(',')) {
            ++m_pos;
        } else {
            item.endedLine = true;
            skipLineBreak();
        }
        return item;
    }

    // The rest of the current line; nothing at the end of the text.
    std::optional<QString> restOfLine()
    {
        if (atEnd())
            return std::nullopt;
        const qsizetype end = lineEndFrom(m_pos);
        const QString line = m_text.mid(m_pos, end - m_pos);
        m_pos = end;
        skipLineBreak();
        return line;
    }

private:
    static bool isLineBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
    bool atEnd() const { return m_pos >= m_text.size(); }

    qsizetype lineEndFrom(qsizetype from) const
    {
        while (from < m_text.size() && !isLineBreak(m_text.at(from)))
            ++from;
        return from;
    }
    void skipBlanks()
    {
        while (!atEnd() && (m_text.at(m_pos) == QLatin1Char(' ') || m_text.at(m_pos) == QLatin1Char('\t')))
            ++m_pos;
    }
    void skipLineBreak()
    {
        if (atEnd())
            return;
        // CR LF must go as one break, or the LF left behind would be read as an empty line.
        if (m_text.at(m_pos) == QLatin1Char('\r') && m_pos + 1 < m_text.size()
            && m_text.at(m_pos + 1) == QLatin1Char('\n'))
            m_pos += 2;
        else if (isLineBreak(m_text.at(m_pos)))
            ++m_pos;
    }

    // Held by reference, so the text must outlive the reader.
    const QString &m_text;
    qsizetype m_pos = 0;
};

// Quoted items keep their inner spaces until here: " 7 " becomes 7. Tabs stay.
QString trimSpaces(const QString &s)
{
    qsizetype first = 0, last = s.size();
    while (first < last && s.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && s.at(last - 1) == QLatin1Char(' '))
        --last;
    return s.mid(first, last - first);
}
} // namespace

std::optional<VersionFile> VersionFile::parse(const QString &text)
{
    Reader reader(text);
    const auto major = reader.item();
    const auto minor = major ? reader.item() : std::nullopt;
    const auto build = minor ? reader.item() : std::nullopt;
    if (!build)
        return std::nullopt;
    // If the text stops right after 2,7,17 there is no message and the parse fails; an empty line
    // there gives an empty message.
    const auto message = reader.restOfLine();
    if (!message)
        return std::nullopt;
    return VersionFile{major->value, minor->value, build->value, *message};
}

QString VersionFile::onlineVersion() const
{
    // One arg call with three values fills the markers in a single pass, so a "%1" inside a value
    // from the file stays as it is.
    return QCoreApplication::translate("VersionFile", "Version: %1.%2  Build: %3")
        .arg(trimSpaces(major), trimSpaces(minor), trimSpaces(build));
}
