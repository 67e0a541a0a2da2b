/* panel.cpp: reading a folder for the panel, its entries' details, and
 * moving over it. */
#include "panel.h"

#include "path_fold.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>
#include <vector>

/* ---- Paths ---------------------------------------------------------------- */

std::string FoldPath(const std::string& base, const std::string& path)
{
    /* An absolute path replaces base. Folding never makes the result longer
     * than both joined, so the buffer cannot overflow. */
    std::string folded(base.size() + path.size() + 2, '\0');
    folded[0] = '/';
    size_t length = 1;
    if (path.empty() || path[0] != '/')
        AppendFolded(folded.data(), &length, folded.size(), base.c_str());
    AppendFolded(folded.data(), &length, folded.size(), path.c_str());
    folded.resize(length);
    return folded;
}

std::string PanelPath(const Panel& panel, const PanelEntry& entry)
{
    return FoldPath(panel.folder, entry.name);
}

bool PanelFolderGone(const Panel& panel)
{
    struct stat info;
    return stat(panel.folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

std::string NearestExistingFolder(const std::string& folder)
{
    std::string nearest = folder;
    struct stat info;
    while (nearest != "/" && (stat(nearest.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
        nearest = FoldPath(nearest, "..");
    return nearest;
}

/* ---- Reading -------------------------------------------------------------- */

namespace {

bool ComesFirst(const PanelEntry& a, const PanelEntry& b)
{
    if (a.name == ".." || b.name == "..")
        return a.name == ".." && b.name != "..";
    if (a.folder != b.folder)
        return a.folder;
    const int folded = strcasecmp(a.name.c_str(), b.name.c_str());
    return folded != 0 ? folded < 0 : a.name < b.name;
}

/* Where an entry goes in the panel's order, for sorting: its group (".."
 * first, then folders, then files) and the first eight bytes of its name
 * folded as strcasecmp folds them, most significant first, so that most
 * comparisons are two integer compares and only a tie reads the names.
 * Sorting these small keys and then moving each entry once into its place
 * costs a fraction of sorting the entries themselves. */
struct SortKey {
    uint64_t prefix;
    uint32_t index; /* the entry's place before the sort */
    uint8_t group;
};

SortKey SortKeyOf(const PanelEntry& entry, uint32_t index)
{
    uint64_t prefix = 0;
    for (size_t i = 0; i < sizeof prefix; ++i) {
        /* A shorter name ends in NUL bytes, as strcasecmp sees it. */
        const int c = i < entry.name.size() ? tolower(static_cast<unsigned char>(entry.name[i])) : 0;
        prefix = prefix << 8 | static_cast<unsigned char>(c);
    }
    const uint8_t group = entry.name == ".." ? 0 : entry.folder ? 1 : 2;
    return {prefix, index, group};
}

/* Sorts the entries into ComesFirst's order. */
void SortEntries(std::deque<PanelEntry>& entries)
{
    std::vector<SortKey> keys;
    keys.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        keys.push_back(SortKeyOf(entries[i], static_cast<uint32_t>(i)));
    std::sort(keys.begin(), keys.end(), [&entries](const SortKey& a, const SortKey& b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return ComesFirst(entries[a.index], entries[b.index]);
    });
    /* Place p takes the entry that stood at keys[p].index: each cycle of
     * that permutation is walked once, moving every entry once. A place
     * done is marked by pointing at itself. */
    for (uint32_t start = 0; start < keys.size(); ++start) {
        if (keys[start].index == start)
            continue;
        PanelEntry held = std::move(entries[start]);
        uint32_t place = start;
        for (;;) {
            const uint32_t from = keys[place].index;
            keys[place].index = place;
            if (from == start) {
                entries[place] = std::move(held);
                break;
            }
            entries[place] = std::move(entries[from]);
            place = from;
        }
    }
}

/* An entry from its directory entry: its kind from the entry's type; a link
 * is followed to learn whether it leads to a folder, and a file system that
 * gives no type is asked with lstat. */
PanelEntry EntryOf(int folderFd, const dirent& d)
{
    PanelEntry entry;
    entry.name = d.d_name;
    unsigned char type = d.d_type;
    if (type == DT_UNKNOWN) {
        struct stat info;
        if (fstatat(folderFd, d.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
    }
    entry.folder = type == DT_DIR;
    entry.link = type == DT_LNK;
    if (entry.link) {
        struct stat target;
        entry.folder = fstatat(folderFd, d.d_name, &target, 0) == 0 && S_ISDIR(target.st_mode);
    }
    return entry;
}

void ReadDetails(const std::string& folder, PanelEntry& entry)
{
    auto details = std::make_shared<PanelDetails>();
    entry.details = details;
    const std::string path = FoldPath(folder, entry.name);
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return;
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        details->target.assign(target, static_cast<size_t>(std::max<ssize_t>(0, length)));
        struct stat followed;
        details->dangling = stat(path.c_str(), &followed) != 0;
        if (!details->dangling)
            info = followed;
    }
    details->size = entry.folder || details->dangling ? 0 : static_cast<uintmax_t>(info.st_size);
    details->modified = info.st_mtime;
    details->executable = S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

} // namespace

bool PanelRead(Panel& panel, const std::string& folder, const std::string& select, std::string* error)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        *error = strerror(errno);
        return false;
    }
    std::deque<PanelEntry> entries;
    if (folder != "/") {
        entries.push_back({});
        entries.back().name = "..";
        entries.back().folder = true;
    }
    while (const dirent* d = readdir(dir)) {
        if (strcmp(d->d_name, ".") != 0 && strcmp(d->d_name, "..") != 0)
            entries.push_back(EntryOf(dirfd(dir), *d));
    }
    closedir(dir);
    SortEntries(entries);

    panel.folder = folder;
    panel.entries = std::move(entries);
    panel.cursor = 0;
    panel.top = 0;
    for (size_t i = 0; i < panel.entries.size(); ++i) {
        if (panel.entries[i].name == select)
            panel.cursor = static_cast<int>(i);
    }
    return true;
}

bool PanelReread(Panel& panel, std::string* error)
{
    const int place = panel.cursor;
    const int top = panel.top;
    const std::string current = panel.entries.empty() ? "" : panel.entries[static_cast<size_t>(place)].name;
    if (!PanelRead(panel, panel.folder, current, error))
        return false;
    const int count = static_cast<int>(panel.entries.size());
    const bool found = count > 0 && panel.entries[static_cast<size_t>(panel.cursor)].name == current;
    if (!found)
        panel.cursor = std::max(0, std::min(place, count - 1));
    panel.top = top;
    return true;
}

void PanelReadDetails(Panel& panel, int rows)
{
    const int count = static_cast<int>(panel.entries.size());
    for (int i = std::max(0, panel.top); i < std::min(count, panel.top + rows); ++i) {
        if (panel.entries[static_cast<size_t>(i)].details == nullptr)
            ReadDetails(panel.folder, panel.entries[static_cast<size_t>(i)]);
    }
    if (panel.cursor >= 0 && panel.cursor < count && panel.entries[static_cast<size_t>(panel.cursor)].details == nullptr)
        ReadDetails(panel.folder, panel.entries[static_cast<size_t>(panel.cursor)]);
}

/* ---- Moving --------------------------------------------------------------- */

void PanelMove(Panel& panel, PanelStep step, int rows)
{
    const int last = static_cast<int>(panel.entries.size()) - 1;
    const int page = std::max(1, rows - 1);
    int cursor = panel.cursor;
    switch (step) {
    case PanelStep::Up:
        --cursor;
        break;
    case PanelStep::Down:
        ++cursor;
        break;
    case PanelStep::PageUp:
        cursor -= page;
        break;
    case PanelStep::PageDown:
        cursor += page;
        break;
    case PanelStep::First:
        cursor = 0;
        break;
    case PanelStep::Last:
        cursor = last;
        break;
    }
    panel.cursor = std::max(0, std::min(cursor, last));
    PanelFit(panel, rows);
}

void PanelFit(Panel& panel, int rows)
{
    rows = std::max(1, rows);
    if (panel.cursor < panel.top)
        panel.top = panel.cursor;
    if (panel.cursor >= panel.top + rows)
        panel.top = panel.cursor - rows + 1;
    const int count = static_cast<int>(panel.entries.size());
    panel.top = std::max(0, std::min(panel.top, count - rows));
}
