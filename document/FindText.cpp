#include "document/FindText.h"

namespace {
inline char16_t foldUnit(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    if (QChar::isSurrogate(c))
        return c;
    const char32_t folded = QChar::toCaseFolded(char32_t(c));
    // A unit whose folding leaves the BMP would change the length; keep it.
    return folded > 0xFFFF ? c : char16_t(folded);
}
} // namespace

char16_t foldedUnit(char16_t unit)
{
    return foldUnit(unit);
}

void foldCaseInPlace(QString &text)
{
    char16_t *unit = reinterpret_cast<char16_t *>(text.data());
    char16_t *const end = unit + text.size();
    for (; unit != end; ++unit)
        *unit = foldUnit(*unit);
}

QString foldedCase(QStringView text)
{
    QString folded = text.toString();
    foldCaseInPlace(folded);
    return folded;
}

qsizetype Find(qsizetype start, QStringView text, QStringView pattern, int compareMode)
{
    if (pattern.isEmpty())
        return 0;
    const qsizetype from = start < 1 ? 0 : start - 1;
    if (from >= text.size())
        return 0;
    qsizetype hit = -1;
    if (compareMode == 1)
        hit = QStringView(foldedCase(text)).indexOf(foldedCase(pattern), from);
    else
        hit = text.indexOf(pattern, from);
    return hit < 0 ? 0 : hit + 1;
}
