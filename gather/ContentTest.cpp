#include "gather/ContentTest.h"

#include "engine/DocumentLimits.h"
#include "engine/RunDocument.h"
#include "platform/SafeWrite.h"

bool fileContainsText(const QString &path, const QString &filterText, int compareMode)
{
    const ReadResult read = readWholeFile(path, kMaxDocumentBytes);
    if (!read.ok() || read.bytes.isEmpty())
        return false;
    if (filterText.isEmpty())
        return true;
    // The filter's line breaks are taken in the file's own style, as a run takes the
    // Find box's.
    RunDocument document;
    document.load(read.bytes);
    QString pattern = filterText;
    if (!document.lfOnly())
        pattern.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return document.find(1, pattern, compareMode == 1) > 0;
}
