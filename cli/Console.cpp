/*
 * Writes a command's messages, failures, data and progress to the streams it was given. The
 * methods that print text or data first wipe the bar, so nothing lands on its line. progress()
 * remembers the latest counts and draws according to chatter and terminal, and endProgress() falls
 * back on those counts to leave a bar standing.
 */
#include "cli/Console.h"

#include "storage/FileNames.h"

#include <QByteArray>
#include <QDateTime>

#include <unistd.h>

namespace {
constexpr int kBarWidth = 30;
constexpr qint64 kBarIntervalMs = 100;

// Flushes each time, so a prompt without a line break is seen before input is awaited and the two
// output streams keep their order on a terminal.
void put(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
} // namespace

Console::Console(std::FILE *in, std::FILE *out, std::FILE *err)
    : m_in(in), m_out(out), m_err(err), m_messages(out), m_inTerminal(::isatty(::fileno(in)) == 1),
      m_outTerminal(::isatty(::fileno(out)) == 1), m_errTerminal(::isatty(::fileno(err)) == 1)
{}

QString Console::printable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // Adding 0x40 turns escape, 0x1b, into ^[ and a line feed into ^J, so a text of several
        // lines has to be split before it comes here.
        const char16_t u = c.unicode();
        // A tab stays as it is: the terminal shows it as the page has it.
        if (u < 0x20 && u != u'\t')
            shown += QLatin1Char('^') + QChar(char16_t(u + 0x40));
        else if (u == 0x7f)
            shown += QLatin1String("^?");
        else if (u >= 0x80 && u < 0xa0)
            shown += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString Console::quotedName(const QString &name)
{
    return FileNames::quoted(name);
}

void Console::takeBarOff()
{
    if (!m_barShown)
        return;
    put(m_err, QStringLiteral("\r\033[K"));
    m_barShown = false;
}

void Console::say(const QString &text)
{
    takeBarOff();
    put(m_messages, text + QLatin1Char('\n'));
}

void Console::note(const QString &text)
{
    if (m_chatter != Chatter::Quiet)
        say(text);
}

void Console::sayBytes(const QByteArray &bytes)
{
    takeBarOff();
    // Goes to m_out even after keepOutputForData(), which redirects m_messages alone.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), m_out);
    std::fflush(m_out);
}

void Console::sayWithoutNewline(const QString &text)
{
    takeBarOff();
    put(m_messages, text);
}

void Console::fail(const QString &text)
{
    takeBarOff();
    put(m_err, QStringLiteral("valdrix: ") + text + QLatin1Char('\n'));
}

std::optional<QString> Console::readLine()
{
    QByteArray line;
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, m_in)) {
        line += chunk;
        if (line.endsWith('\n'))
            break;
    }
    // Tested before the line break is cut: a blank line still holds its break here and comes back
    // as an empty string, while the end of input gives no value.
    if (line.isEmpty())
        return std::nullopt;
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const QString typed = QString::fromUtf8(line);
    if (!m_inTerminal)
        say(printable(typed));
    return typed;
}

namespace {
// A total not known yet (the walk still goes on) is shown as "?".
QString totalText(qint64 total)
{
    return total < 0 ? QStringLiteral("?") : QString::number(total);
}
} // namespace

void Console::progress(qint64 done, qint64 total, const QString &lastFile)
{
    // The last count starts at -1, so a first call with 0 files done still gets through.
    if (done == m_lastDone && total == m_lastTotal)
        return;
    m_lastDone = done;
    m_lastTotal = total;
    m_progressEnded = false;
    if (m_chatter == Chatter::Verbose) {
        put(m_err, QStringLiteral("%1/%2 %3\n").arg(done).arg(totalText(total)).arg(quotedName(lastFile)));
        return;
    }
    if (!m_errTerminal || m_chatter == Chatter::Quiet)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A redraw within 100 ms is skipped, except when the last file is done or a message has wiped
    // the bar.
    if (done != total && m_barShown && now - m_lastDrawnMs < kBarIntervalMs)
        return;
    m_lastDrawnMs = now;
    drawBar(done, total);
}

void Console::drawBar(qint64 done, qint64 total)
{
    // With 50 of 200 files, 50 * 30 / 200 gives 7 marks and 23 dashes. An unknown total draws an
    // empty bar, a total of 0 a full one.
    const int filled = total > 0 ? int(done * kBarWidth / total) : total < 0 ? 0 : kBarWidth;
    const QString bar = QString(filled, QLatin1Char('#')) + QString(kBarWidth - filled, QLatin1Char('-'));
    put(m_err, QStringLiteral("\r[%1] %2/%3 files\033[K").arg(bar).arg(done).arg(totalText(total)));
    m_barShown = true;
}

void Console::endProgress()
{
    if (!m_errTerminal || m_chatter != Chatter::Normal || m_lastDone < 0 || m_progressEnded)
        return;
    m_progressEnded = true;
    // A message may have wiped the bar since it was last drawn. Clearing m_barShown afterwards
    // keeps later output from erasing the finished line.
    if (!m_barShown)
        drawBar(m_lastDone, m_lastTotal);
    put(m_err, QStringLiteral("\n"));
    m_barShown = false;
}
