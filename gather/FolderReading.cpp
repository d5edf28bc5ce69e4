#include "gather/FolderReading.h"

#include <QFile>
#include <algorithm>
#include <numeric>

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

enum class Kind { Folder, File, Other };

Kind kindOf(const struct stat &st)
{
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    if (S_ISREG(st.st_mode))
        return Kind::File;
    return Kind::Other;
}

// Reads the folder once; `want` decides per entry from its name and kind. The kind
// costs a stat only when readdir does not know it or the entry is a link.
template <typename Want>
FolderListing readFolder(const QString &folder, Kind wanted, Want &&nameWanted)
{
    FolderListing listing;
    const QByteArray encoded = QFile::encodeName(folder);
    DIR *dir = ::opendir(encoded.constData());
    if (!dir) {
        listing.readable = false;
        return listing;
    }
    const int fd = ::dirfd(dir);
    while (const struct dirent *entry = ::readdir(dir)) {
        const char *raw = entry->d_name;
        if (raw[0] == '.')
            continue; // hidden, and "." / ".."
        const QByteArray rawName(raw);
        const QString name = QFile::decodeName(rawName);
        // A name our file layer cannot turn back into the same bytes could never be
        // opened again; it is not offered.
        if (QFile::encodeName(name) != rawName)
            continue;
        if (!nameWanted(name))
            continue;
        Kind kind = Kind::Other;
        bool link = false;
        switch (entry->d_type) {
        case DT_DIR: kind = Kind::Folder; break;
        case DT_REG: kind = Kind::File; break;
        case DT_LNK:
        case DT_UNKNOWN: {
            struct stat st;
            link = entry->d_type == DT_LNK;
            if (::fstatat(fd, raw, &st, 0) == 0) // follows the link; never opens
                kind = kindOf(st);
            if (entry->d_type == DT_UNKNOWN) {
                struct stat lst;
                link = ::fstatat(fd, raw, &lst, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(lst.st_mode);
            }
            break;
        }
        default: break; // FIFOs, sockets, devices
        }
        if (kind != wanted)
            continue;
        listing.names.append(name);
        listing.isLink.append(link);
    }
    ::closedir(dir);

    // Sort names and link flags together.
    std::vector<int> order(listing.names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return nameLessWithoutCase(listing.names.at(a), listing.names.at(b));
    });
    FolderListing sorted;
    sorted.names.reserve(listing.names.size());
    sorted.isLink.reserve(listing.names.size());
    for (int i : order) {
        sorted.names.append(listing.names.at(i));
        sorted.isLink.append(listing.isLink.at(i));
    }
    return sorted;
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
    if (m_patterns.isEmpty())
        return true;
    const QString folded = name.toCaseFolded();
    return std::any_of(m_patterns.cbegin(), m_patterns.cend(),
                       [&](const QString &p) { return wildcardMatch(p, folded); });
}

bool nameLessWithoutCase(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

FolderListing readSubfolders(const QString &folder)
{
    return readFolder(folder, Kind::Folder, [](const QString &) { return true; });
}

FolderListing readFiles(const QString &folder, const NameMask &mask)
{
    return readFolder(folder, Kind::File, [&](const QString &name) { return mask.matches(name); });
}
