#include "gather/ContentTest.h"

#include "engine/DocumentLimits.h"
#include "engine/FindText.h"
#include "platform/DocumentCodec.h"
#include "platform/SafeWrite.h"

bool fileContainsText(const QString &path, const QString &filterText, int compareMode)
{
    const ReadResult read = readWholeFile(path, kMaxDocumentBytes);
    if (!read.ok() || read.bytes.isEmpty())
        return false;
    if (filterText.isEmpty())
        return true;
    // The filter's line breaks are taken in the file's own style, as a run takes the
    // Find box's: CR LF, or LF alone in a file whose lines end in LF alone.
    QString pattern = filterText;
    const bool lfOnly = read.bytes.contains('\n') && !read.bytes.contains("\r\n");
    if (!lfOnly)
        pattern.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return Find(1, decodeDocument(read.bytes).text, pattern, compareMode) > 0;
}
