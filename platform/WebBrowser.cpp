#include "platform/WebBrowser.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace WebBrowser {

namespace {

// A desktop entry's string escapes (\s, \n, \t, \r, \\), undone before the Exec quoting.
QString unescapeString(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': out += u' '; break;
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'r': out += u'\r'; break;
        case '\\': out += u'\\'; break;
        default: out += u'\\'; out += next; break; // left for the Exec quoting
        }
    }
    return out;
}

// The Exec line cut into arguments: spaces part them, double quotes hold them together,
// and inside quotes a backslash takes the next character as it is.
QStringList splitExec(const QString &exec)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size())
                word += exec.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                word += c;
        } else if (c == u'"') {
            quoted = inWord = true;
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

// The field codes in one argument: only %% survives inside a longer argument.
QString dropFieldCodes(const QString &word)
{
    QString out;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word.at(i) == u'%' && i + 1 < word.size()) {
            if (word.at(++i) == u'%')
                out += u'%';
            continue;
        }
        out += word.at(i);
    }
    return out;
}

// What a program prints on its standard output, without the line break; empty when it
// is missing, fails or takes longer than a few seconds.
QString outputOf(const QString &program, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return QString();
    QProcess process;
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The Exec line of the [Desktop Entry] group of an installed entry.
QString execLineOf(const QString &entryId)
{
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entryId);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5);
    }
    return QString();
}

} // namespace

QStringList execCommand(const QString &exec, const QUrl &page)
{
    QStringList command;
    bool placed = false;
    for (const QString &word : splitExec(unescapeString(exec))) {
        if (word == QLatin1String("%u") || word == QLatin1String("%U")) {
            command << page.toString(QUrl::FullyEncoded);
            placed = true;
        } else if (word == QLatin1String("%f") || word == QLatin1String("%F")) {
            command << (page.isLocalFile() ? page.toLocalFile() : page.toString(QUrl::FullyEncoded));
            placed = true;
        } else {
            const QString kept = dropFieldCodes(word);
            if (!kept.isEmpty() || !word.startsWith(u'%'))
                command << kept;
        }
    }
    if (command.isEmpty())
        return {};
    if (!placed)
        command << page.toString(QUrl::FullyEncoded);
    return command;
}

QStringList browserCommand(const QUrl &page, const QString &ownEntry)
{
    for (const char *scheme : {"x-scheme-handler/https", "x-scheme-handler/http"}) {
        const QString entry = outputOf(QStringLiteral("xdg-mime"),
                                       {QStringLiteral("query"), QStringLiteral("default"), QLatin1String(scheme)});
        if (entry.isEmpty() || entry == ownEntry)
            continue;
        QStringList command = execCommand(execLineOf(entry), page);
        if (!command.isEmpty())
            return command;
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("x-www-browser")).isEmpty())
        return {QStringLiteral("x-www-browser"), page.toString(QUrl::FullyEncoded)};
    return {};
}

} // namespace WebBrowser
