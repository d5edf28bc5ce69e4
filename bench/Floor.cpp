// The physical floor of a durable run, for bench/run-bench's run_vs_floor: every page
// read, its text replaced and written to a temporary file beside it on all processors,
// one sync of the file system, then every temporary file renamed over its page. No
// checks, no records, no history: what no safe run can do with less.
//
//   find TREE -name '*.htm' -print0 | vx-floor FIND REPLACE
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Page
{
    std::string path;
    std::string temporary; // empty: nothing to rename
};

std::string replaced(const std::string &text, const std::string &find, const std::string &replace)
{
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at; (at = text.find(find, from)) != std::string::npos; from = at + find.size())
        out.append(text, from, at - from).append(replace);
    return out.append(text, from, std::string::npos);
}

bool writePage(Page &page, const std::string &find, const std::string &replace, int number)
{
    const int in = ::open(page.path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0)
        return false;
    std::string text(size_t(st.st_size), '\0');
    const bool read = ::read(in, text.data(), text.size()) == ssize_t(text.size());
    ::close(in);
    if (!read)
        return false;
    const std::string out = replaced(text, find, replace);
    if (out == text)
        return true;
    const size_t slash = page.path.rfind('/');
    page.temporary = page.path.substr(0, slash + 1) + ".floor-" + std::to_string(number);
    const int fd = ::open(page.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, out.data(), out.size()) == ssize_t(out.size());
    return ::close(fd) == 0 && written;
}

template <class Work>
bool onEveryProcessor(size_t count, Work work)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> threads;
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < processors; ++t)
        threads.emplace_back([&] {
            for (size_t i; (i = next++) < count;)
                if (!work(i))
                    ok = false;
        });
    for (std::thread &t : threads)
        t.join();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: find TREE -print0 | vx-floor FIND REPLACE\n");
        return 2;
    }
    const std::string find = argv[1];
    const std::string replace = argv[2];
    std::vector<Page> pages;
    std::string path;
    for (int c; (c = std::getchar()) != EOF;) {
        if (c != '\0') {
            path += char(c);
            continue;
        }
        pages.push_back({path, {}});
        path.clear();
    }
    if (pages.empty())
        return 0;
    if (!onEveryProcessor(pages.size(), [&](size_t i) { return writePage(pages[i], find, replace, int(i)); }))
        return 1;
    const int any = ::open(pages.front().path.c_str(), O_RDONLY | O_CLOEXEC);
    if (any < 0 || ::syncfs(any) != 0)
        return 1;
    ::close(any);
    return onEveryProcessor(pages.size(), [&](size_t i) {
               return pages[i].temporary.empty()
                      || ::rename(pages[i].temporary.c_str(), pages[i].path.c_str()) == 0;
           })
        ? 0
        : 1;
}
