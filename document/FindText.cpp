#include "document/FindText.h"

#include <algorithm>
#include <utility>

namespace {
inline char16_t foldUnit(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    // Half of a pair has no folding of its own, so letters outside the BMP are compared exactly
    // even when case is ignored.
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

namespace {
// The units that fold to another unit, ordered by what they fold to: a few thousand of the
// BMP's units, worked out once.
const std::vector<std::pair<char16_t, char16_t>> &foldingsByTarget()
{
    static const std::vector<std::pair<char16_t, char16_t>> table = [] {
        std::vector<std::pair<char16_t, char16_t>> pairs;
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            const auto unit = char16_t(u);
            if (const char16_t folded = foldUnit(unit); folded != unit)
                pairs.emplace_back(folded, unit);
        }
        // Sorted by target and then by unit, as the binary search in unitsFoldingTo needs.
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    return table;
}
} // namespace

std::vector<char16_t> unitsFoldingTo(char16_t folded)
{
    std::vector<char16_t> units;
    if (QChar::isSurrogate(folded))
        return units;
    const auto &table = foldingsByTarget();
    auto it = std::lower_bound(table.begin(), table.end(), std::pair<char16_t, char16_t>(folded, 0));
    for (; it != table.end() && it->first == folded; ++it)
        units.push_back(it->second);
    // The table leaves out units that fold to themselves, so the target is put in here at its
    // sorted place. For k the table gives 004B and 212A, and 006B goes between them; nothing folds
    // to K, so its list stays empty.
    if (foldUnit(folded) == folded)
        units.insert(std::lower_bound(units.begin(), units.end(), folded), folded);
    return units;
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
