#include "gather/ContentTest.h"

#include "engine/DocumentLimits.h"
#include "platform/DocumentCodec.h"
#include "platform/SafeWrite.h"

bool fileContainsText(const QString &path, const QString &filterText, int compareMode)
{
    const ReadResult read = readWholeFile(path, kMaxDocumentBytes);
    if (!read.ok() || read.bytes.isEmpty())
        return false;
    if (filterText.isEmpty())
        return true;
    const QString text = decodeDocument(read.bytes).text;
    return text.indexOf(filterText, 0, compareMode == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive) >= 0;
}
