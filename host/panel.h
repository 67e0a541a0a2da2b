/* panel.h: the file panel without a terminal: the entries of one folder,
 * folders first, and a cursor that moves over them. Paths are the file
 * system's own bytes and are made absolute and folded lexically: "." and ".."
 * are resolved by name, symbolic links are not followed.
 *
 * Reading a folder costs one readdir pass and a sort: the kind of an entry
 * comes from its directory entry (only a symbolic link is followed at once,
 * to know whether it leads to a folder). Sizes, dates and modes are read
 * when an entry is first shown (PanelReadDetails), so a folder of 100,000
 * files shows its first screen after one stat per shown row. */
#ifndef HOST_PANEL_H
#define HOST_PANEL_H

#include <stdint.h>
#include <time.h>

#include <deque>
#include <memory>
#include <string>

/* What is read of an entry when it is first shown. */
struct PanelDetails {
    bool dangling = false; /* a link whose target does not exist */
    bool executable = false;
    uintmax_t size = 0;    /* bytes; of the target for a link */
    time_t modified = 0;   /* of the target for a link, else of the link */
    std::string target;    /* where a link points */
};

/* An entry stays small, since a folder may hold 100,000 of them and only the
 * few shown ever get their details. */
struct PanelEntry {
    std::string name;    /* the file name; ".." for the parent */
    bool folder = false; /* a folder, or a link to one */
    bool link = false;   /* a symbolic link */
    std::shared_ptr<const PanelDetails> details; /* null until first shown */
};

struct Panel {
    std::string folder;              /* absolute, folded */
    /* "..", then folders, then files, each by name. A deque grows without
     * copying what it holds, so reading a large folder never has two copies
     * of its entries at once. */
    std::deque<PanelEntry> entries;
    int cursor = 0;                  /* index of the current entry */
    int top = 0;                     /* the first entry shown */
};

/* Makes path absolute against base (an absolute folder) and folds "." and
 * "..", never climbing above "/"; no trailing "/" except for "/" itself. */
std::string FoldPath(const std::string& base, const std::string& path);

/* Reads folder (absolute, folded) into the panel and puts the cursor on the
 * entry named select, or on the first entry. On failure returns false with
 * the reason (strerror's text) in *error, and the panel is unchanged. */
bool PanelRead(Panel& panel, const std::string& folder, const std::string& select, std::string* error);

/* Reads the panel's folder again: new entries appear, removed ones go, and
 * the cursor stays on the same name, or at the same place when that name is
 * gone. On failure returns false as PanelRead does. */
bool PanelReread(Panel& panel, std::string* error);

/* Reads the details of the rows entries from the top, and of the cursor's,
 * that are not read yet. */
void PanelReadDetails(Panel& panel, int rows);

/* True when the panel's folder no longer exists as a folder. */
bool PanelFolderGone(const Panel& panel);

/* The nearest folder at or above folder (absolute, folded) that exists. */
std::string NearestExistingFolder(const std::string& folder);

/* The full path of an entry of the panel. */
std::string PanelPath(const Panel& panel, const PanelEntry& entry);

/* A move of the panel's cursor, as the panel's key table binds them. */
enum class PanelStep { Up, Down, PageUp, PageDown, First, Last };

/* Moves the cursor; a page is rows entries. */
void PanelMove(Panel& panel, PanelStep step, int rows);

/* Scrolls so that the cursor stands among the rows entries shown. */
void PanelFit(Panel& panel, int rows);

#endif
