#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Template files: a Find text and a Replace text saved together, the two parts split by
// the marker line "<![Footer]>". Lines end at CR LF or at a lone CR; a lone LF stays in
// its line. Only a line that is exactly the marker is one, and every marker line is
// dropped: lines after the first belong to the Replace part, later markers included.
namespace TemplateFormat {

inline const QString kMarker = QStringLiteral("<![Footer]>");
inline const QString kCrLf = QStringLiteral("\r\n");

struct Parts
{
    QStringList findLines;
    QStringList replaceLines;
};

struct Texts
{
    QString find;
    QString replace;
};

// The lines of a text by the template rules; a last line without terminator counts.
QStringList splitLines(const QString &text);
Parts splitParts(const QString &text);

// The default template (default.def) puts every line into its box followed by CR LF.
Texts defaultReaderTexts(const Parts &parts);
// "Open" joins a part's lines with CR LF, without one after the last line.
Texts openReaderTexts(const Parts &parts);

// The file a template is saved as: each text loses one final CR LF, then its leading
// and trailing spaces (only the space character), and is followed by CR LF; the marker
// line stands between the two. Encoded as UTF-8, as all text the program writes.
QByteArray fileBytes(const Texts &texts);

// Reading and writing a template file. A file that cannot be read gives nothing; the
// caller leaves its boxes as they were.
std::optional<Parts> readFile(const QString &path);
bool writeFile(const QString &path, const Texts &texts);

// The default template's path in the application folder.
QString defaultTemplatePath();

} // namespace TemplateFormat
