/* panel.cpp: reading a folder for the panel, and moving over it. */
#include "panel.h"

#include <dirent.h>
#include <errno.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

/* ---- Paths ---------------------------------------------------------------- */

std::string FoldPath(const std::string& base, const std::string& path)
{
    const std::string whole = !path.empty() && path[0] == '/' ? path : base + "/" + path;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= whole.size()) {
        size_t end = whole.find('/', start);
        if (end == std::string::npos)
            end = whole.size();
        const std::string part = whole.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string folded;
    for (const std::string& part : parts)
        folded += "/" + part;
    return folded.empty() ? "/" : folded;
}

std::string PanelPath(const Panel& panel, const PanelEntry& entry)
{
    return FoldPath(panel.folder, entry.name);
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

PanelEntry EntryOf(const std::string& folder, const char* name)
{
    const std::string path = folder == "/" ? folder + name : folder + "/" + name;
    struct stat info;
    /* A link counts as what it points to; a broken one as an empty file. */
    if (stat(path.c_str(), &info) != 0 && lstat(path.c_str(), &info) != 0)
        return {name, false, 0};
    const bool isFolder = S_ISDIR(info.st_mode);
    return {name, isFolder, isFolder ? 0 : static_cast<uintmax_t>(info.st_size)};
}

} // namespace

bool PanelRead(Panel& panel, const std::string& folder, const std::string& select, std::string* error)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        *error = folder + ": " + strerror(errno);
        return false;
    }
    std::vector<PanelEntry> entries;
    if (folder != "/")
        entries.push_back({"..", true, 0});
    while (const dirent* d = readdir(dir)) {
        if (strcmp(d->d_name, ".") != 0 && strcmp(d->d_name, "..") != 0)
            entries.push_back(EntryOf(folder, d->d_name));
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), ComesFirst);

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

/* ---- Moving --------------------------------------------------------------- */

void PanelMove(Panel& panel, PanelKey key, int rows)
{
    const int last = static_cast<int>(panel.entries.size()) - 1;
    const int page = std::max(1, rows - 1);
    int cursor = panel.cursor;
    switch (key) {
    case PanelKey::Up:
        --cursor;
        break;
    case PanelKey::Down:
        ++cursor;
        break;
    case PanelKey::PageUp:
        cursor -= page;
        break;
    case PanelKey::PageDown:
        cursor += page;
        break;
    case PanelKey::First:
        cursor = 0;
        break;
    case PanelKey::Last:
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
