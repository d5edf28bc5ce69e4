/*
 * Turns the bytes of a template file into a Find and a Replace text, and back again. Reading goes
 * from decoded text through lines to Parts, and the caller then picks one of two ways to join
 * those lines into Texts; writing goes from Texts straight to bytes. Nothing is kept between
 * calls.
 */
#include "templates/TemplateFormat.h"

#include "platform/AppFolder.h"
#include "platform/BoxText.h"
#include "platform/DocumentCodec.h"
#include "storage/SafeWrite.h"

#include <QFileInfo>

namespace TemplateFormat {

namespace {
QString withoutFinalCrLf(const QString &text)
{
    return text.endsWith(kCrLf) ? text.chopped(2) : text;
}

// Only the space character, and only at the two ends of the whole text.
QString trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}
} // namespace

// A CR LF pair ends one line, not two, because its LF is stepped over: "a", CR LF, "b", CR, "c"
// gives a, b and c. An empty text gives no lines, and a terminator at the very end adds no empty
// line after it.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\r'))
            continue;
        lines << text.mid(start, i - start);
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

Parts splitParts(const QString &text)
{
    Parts parts;
    bool inReplace = false;
    for (const QString &line : splitLines(text)) {
        if (line == kMarker) {
            inReplace = true;
            continue;
        }
        (inReplace ? parts.replaceLines : parts.findLines) << line;
    }
    return parts;
}

Texts defaultReaderTexts(const Parts &parts)
{
    Texts texts;
    for (const QString &line : parts.findLines)
        texts.find += line + kCrLf;
    for (const QString &line : parts.replaceLines)
        texts.replace += line + kCrLf;
    return texts;
}

Texts openReaderTexts(const Parts &parts)
{
    return {parts.findLines.join(kCrLf), parts.replaceLines.join(kCrLf)};
}

QByteArray fileBytes(const Texts &texts)
{
    // The CR LF has to go before the trim, which stops at it: "a " and CR LF become "a", whereas
    // trimming first would keep the space.
    const QString content = trimSpaces(withoutFinalCrLf(texts.find)) + kCrLf + kMarker + kCrLf
                            + trimSpaces(withoutFinalCrLf(texts.replace)) + kCrLf;
    return content.toUtf8();
}

std::optional<Parts> readFile(const QString &path)
{
    const ReadResult read = readWholeFile(path, BoxText::kMaxBoxFileBytes);
    if (!read.ok())
        return std::nullopt;
    // An empty decoded text still gives Parts, with two empty lists; nullopt stands for a failed
    // read.
    return splitParts(decodeDocument(read.bytes).text);
}

bool writeFile(const QString &path, const Texts &texts)
{
    // The default template is the program's own file, even when the user saves it.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(defaultTemplatePath()).absoluteFilePath())
        return writeOwnFile(path, fileBytes(texts)).ok();
    return writeFileSafely(path, fileBytes(texts)).ok();
}

QString defaultTemplatePath()
{
    return AppFolder::configFile(QStringLiteral("default.def"));
}

} // namespace TemplateFormat
