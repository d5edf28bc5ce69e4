#include "gather/FolderReading.h"
#include "storage/FileNames.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <deque>
#include <mutex>
#include <numeric>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Iterative wildcard match with one backtrack point: linear for the usual masks.
bool wildcardMatch(const QString &pattern, const QString &name)
{
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

// Names sorted without regard to case, with their folded forms for the mask.
struct SortedNames
{
    QStringList names;
    QStringList folded;
    QList<bool> isLink;

    void append(const QString &name, bool link)
    {
        names.append(name);
        folded.append(name.toCaseFolded());
        isLink.append(link);
    }
    void sort()
    {
        std::vector<int> order(names.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            const int c = folded.at(a).compare(folded.at(b));
            return c != 0 ? c < 0 : names.at(a) < names.at(b);
        });
        if (std::is_sorted(order.begin(), order.end()))
            return; // as the folder gave them
        SortedNames sorted;
        sorted.names.reserve(names.size());
        sorted.folded.reserve(names.size());
        sorted.isLink.reserve(names.size());
        for (int i : order) {
            sorted.names.append(names.at(i));
            sorted.folded.append(folded.at(i));
            sorted.isLink.append(isLink.at(i));
        }
        *this = std::move(sorted);
    }
};

// One readdir pass gives both lists; the folder and the file list of the same
// folder share it.
struct FolderContents
{
    SortedNames folders;
    SortedNames files;
    bool readable = false;
};

// Names are bytes: one that is not UTF-8 is held as FileNames holds it, so that it
// still opens (the common case, ASCII, without a decoder).
QString decodeName(const char *raw)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(raw);
    while (*p && *p < 0x80)
        ++p;
    if (!*p)
        return QString::fromLatin1(raw);
    return FileNames::nameFromNative(QByteArrayView(raw));
}

FolderContents readContents(DIR *dir)
{
    FolderContents contents;
    if (!dir)
        return contents;
    contents.readable = true;
    const int fd = ::dirfd(dir);
    while (const struct dirent *entry = ::readdir(dir)) {
        const char *raw = entry->d_name;
        if (raw[0] == '.')
            continue; // hidden, and "." / ".."
        unsigned char type = entry->d_type;
        bool link = type == DT_LNK;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            // Only here is a stat needed; it follows the link and never opens anything.
            struct stat st;
            if (::fstatat(fd, raw, &st, 0) != 0)
                continue; // dangling link or vanished
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
            if (entry->d_type == DT_UNKNOWN) {
                struct stat own;
                link = ::fstatat(fd, raw, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode);
            }
        }
        if (type != DT_DIR && type != DT_REG)
            continue; // FIFOs, sockets, devices
        (type == DT_DIR ? contents.folders : contents.files).append(decodeName(raw), link);
    }
    ::closedir(dir);
    contents.folders.sort();
    contents.files.sort();
    return contents;
}

FolderContents readContents(const QByteArray &encoded)
{
    return readContents(::opendir(encoded.constData()));
}

// Listings read ahead of the browser, on another thread, by a walk in the scan's order:
// the browser takes a folder's listing from here instead of reading the folder, if the
// folder is unchanged since, and the listing was of a folder whose times were two
// seconds old (as the cache below trusts its own). Taking one drops those offered
// before it, which the walk has passed.
struct OfferedListing
{
    QString folder;
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec mtime = {};
    struct timespec ctime = {};
    FolderContents contents;
};

class OfferedListings
{
public:
    void offer(OfferedListing listing)
    {
        const std::lock_guard lock(m_mutex);
        if (m_listings.size() >= kMost)
            m_listings.pop_front();
        m_listings.push_back(std::move(listing));
    }
    std::optional<OfferedListing> take(const QString &folder)
    {
        const std::lock_guard lock(m_mutex);
        for (auto it = m_listings.begin(); it != m_listings.end(); ++it) {
            if (it->folder != folder)
                continue;
            OfferedListing listing = std::move(*it);
            m_listings.erase(m_listings.begin(), it + 1);
            return listing;
        }
        return std::nullopt;
    }
    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_listings.clear();
    }

private:
    static constexpr size_t kMost = 256; // the oldest are dropped beyond this
    std::mutex m_mutex;
    std::deque<OfferedListing> m_listings;
};

OfferedListings &offered()
{
    static OfferedListings instance;
    return instance;
}

bool isOldEnough(const struct stat &st)
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The change time cannot be set back by a program restoring the old mtime.
    return now.tv_sec - st.st_mtim.tv_sec >= 2 && now.tv_sec - st.st_ctim.tv_sec >= 2;
}

// The folder scan moves the lists back to the same parent folder after each of its
// subfolders, so recent listings are kept. A listing is reused only while the folder
// is unchanged, and only if its modification and change times were already two
// seconds old when it was read: a change within the same clock tick cannot hide
// behind an equal time.
class ContentsCache
{
public:
    const FolderContents &get(const QString &folder)
    {
        if (m_looks > 0 && folder == m_lookedAt) {
            const auto looked = m_entries.constFind(folder);
            if (looked != m_entries.cend())
                return looked->contents;
        }
        const QByteArray encoded = FileNames::nativeName(folder);
        if (m_looks > 0)
            m_lookedAt = folder;
        if (!m_entries.contains(folder))
            if (const FolderContents *read = readUnknown(folder, encoded))
                return *read;
        struct stat st;
        if (::stat(encoded.constData(), &st) != 0) {
            m_entries.remove(folder);
            m_scratch = FolderContents();
            return m_scratch;
        }
        auto it = m_entries.find(folder);
        if (it != m_entries.end() && it->trusted && it->device == st.st_dev && it->inode == st.st_ino
            && sameTime(it->mtime, st.st_mtim) && sameTime(it->ctime, st.st_ctim)) {
            it->lastUse = ++m_clock;
            return it->contents;
        }
        Entry entry;
        entry.device = st.st_dev;
        entry.inode = st.st_ino;
        entry.mtime = st.st_mtim;
        entry.ctime = st.st_ctim;
        std::optional<OfferedListing> ahead = offered().take(folder);
        if (ahead && ahead->device == st.st_dev && ahead->inode == st.st_ino && sameTime(ahead->mtime, st.st_mtim)
            && sameTime(ahead->ctime, st.st_ctim)) {
            entry.trusted = true; // only such listings are offered
            entry.contents = std::move(ahead->contents);
        } else {
            entry.trusted = isOldEnough(st);
            entry.contents = readContents(encoded);
        }
        return keep(folder, std::move(entry));
    }

    void beginLook() { ++m_looks; }
    void endLook()
    {
        if (--m_looks == 0)
            m_lookedAt.clear();
    }

private:
    static constexpr int kEntries = 32;

    static bool sameTime(const struct timespec &a, const struct timespec &b)
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
    struct Entry
    {
        dev_t device = 0;
        ino_t inode = 0;
        struct timespec mtime = {};
        struct timespec ctime = {};
        bool trusted = false;
        quint64 lastUse = 0;
        FolderContents contents;
    };
    // A folder neither kept nor read ahead is opened once, its times taken from the
    // open folder and its names read from it. Null where that fails: the usual way
    // then finds out why.
    const FolderContents *readUnknown(const QString &folder, const QByteArray &encoded)
    {
        const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        struct stat st;
        DIR *dir = nullptr;
        if (::fstat(fd, &st) != 0 || !(dir = ::fdopendir(fd))) {
            ::close(fd);
            return nullptr;
        }
        Entry entry;
        std::optional<OfferedListing> ahead = offered().take(folder);
        const bool aheadFits = ahead && ahead->device == st.st_dev && ahead->inode == st.st_ino
                               && sameTime(ahead->mtime, st.st_mtim) && sameTime(ahead->ctime, st.st_ctim);
        if (aheadFits)
            ::closedir(dir);
        entry.device = st.st_dev;
        entry.inode = st.st_ino;
        entry.mtime = st.st_mtim;
        entry.ctime = st.st_ctim;
        entry.trusted = aheadFits || isOldEnough(st); // only such listings are offered
        entry.contents = aheadFits ? std::move(ahead->contents) : readContents(dir);
        return &keep(folder, std::move(entry));
    }
    const FolderContents &keep(const QString &folder, Entry entry)
    {
        entry.lastUse = ++m_clock;
        if (m_entries.size() >= kEntries)
            dropOldest();
        return m_entries.emplace(folder, std::move(entry))->contents;
    }
    void dropOldest()
    {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        m_entries.erase(oldest);
    }
    QHash<QString, Entry> m_entries;
    FolderContents m_scratch;
    quint64 m_clock = 0;
    int m_looks = 0;
    QString m_lookedAt; // within the looks held: the folder looked at last
};

// The browser lists live on the GUI thread only.
ContentsCache &cache()
{
    static ContentsCache instance;
    return instance;
}

} // namespace

NameMask::NameMask(const QString &maskText)
{
    const QStringList parts = maskText.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            m_patterns.append(trimmed.toCaseFolded());
    }
}

bool NameMask::matches(const QString &name) const
{
    return matchesFolded(name.toCaseFolded());
}

bool NameMask::matchesFolded(const QString &folded) const
{
    if (m_patterns.isEmpty())
        return true;
    return std::any_of(m_patterns.cbegin(), m_patterns.cend(),
                       [&](const QString &p) { return wildcardMatch(p, folded); });
}

bool nameLessWithoutCase(const QString &a, const QString &b)
{
    const int c = a.toCaseFolded().compare(b.toCaseFolded());
    return c != 0 ? c < 0 : a < b;
}

OneLook::OneLook()
{
    cache().beginLook();
}

OneLook::~OneLook()
{
    cache().endLook();
}

FolderListing readSubfolders(const QString &folder)
{
    const FolderContents &contents = cache().get(folder);
    return {contents.folders.names, contents.folders.isLink, contents.readable};
}

namespace {
FolderListing filesOf(const FolderContents &contents, const NameMask &mask)
{
    FolderListing listing;
    listing.readable = contents.readable;
    const SortedNames &files = contents.files;
    const qsizetype count = files.names.size();
    qsizetype i = 0;
    while (i < count && mask.matchesFolded(files.folded.at(i)))
        ++i;
    if (i == count) { // every name: the lists are shared, not copied
        listing.names = files.names;
        listing.isLink = files.isLink;
        return listing;
    }
    listing.names = files.names.first(i);
    listing.isLink = files.isLink.first(i);
    for (++i; i < count; ++i) {
        if (mask.matchesFolded(files.folded.at(i))) {
            listing.names.append(files.names.at(i));
            listing.isLink.append(files.isLink.at(i));
        }
    }
    return listing;
}
} // namespace

FolderListing readFiles(const QString &folder, const NameMask &mask)
{
    return filesOf(cache().get(folder), mask);
}

FolderEntries readFolderAhead(const QString &folder, const NameMask &mask)
{
    const QByteArray encoded = FileNames::nativeName(folder);
    struct stat st;
    const bool known = ::stat(encoded.constData(), &st) == 0;
    FolderContents contents = readContents(encoded);
    FolderEntries entries{{contents.folders.names, contents.folders.isLink, contents.readable}, filesOf(contents, mask)};
    if (known && contents.readable && isOldEnough(st))
        offered().offer({folder, st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, std::move(contents)});
    return entries;
}

void endReadingAhead()
{
    offered().clear();
}
