#include "storage/LargeBuffer.h"

#include <cstdint>

#include <sys/mman.h>

void adviseHugePages(void *data, qsizetype bytes)
{
    constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
    if (bytes < qsizetype(4 * kHugePage))
        return;
    // Only the whole huge pages inside the buffer: its ends may share pages with others.
    const std::uintptr_t begin = (std::uintptr_t(data) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + std::uintptr_t(bytes)) & ~(kHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}
