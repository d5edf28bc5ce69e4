#include "storage/LargeBuffer.h"

#include <cstdint>

#include <sys/mman.h>

void adviseHugePages(void *data, qsizetype bytes)
{
    constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
    if (bytes < 4 * qsizetype(kHugePage))
        return;
    // Only the whole huge pages inside the buffer: its ends may share pages with others.
    const std::uintptr_t start = std::uintptr_t(data);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + std::uintptr_t(bytes)) & ~(kHugePage - 1);
    if (end > begin)
        ::madvise(static_cast<char *>(data) + (begin - start), end - begin, MADV_HUGEPAGE);
}
