/* panel.h: the file panel without a terminal: the entries of one folder,
 * folders first, and a cursor that moves over them. Paths are the file
 * system's own bytes and are made absolute and folded lexically: "." and ".."
 * are resolved by name, symbolic links are not followed. */
#ifndef HOST_PANEL_H
#define HOST_PANEL_H

#include <stdint.h>

#include <string>
#include <vector>

struct PanelEntry {
    std::string name; /* the file name; ".." for the parent */
    bool folder;      /* a folder, or a link to one */
    uintmax_t size;   /* bytes, for files */
};

struct Panel {
    std::string folder;              /* absolute, folded */
    std::vector<PanelEntry> entries; /* "..", then folders, then files, each by name */
    int cursor = 0;                  /* index of the current entry */
    int top = 0;                     /* the first entry shown */
};

/* Makes path absolute against base (an absolute folder) and folds "." and
 * "..", never climbing above "/". */
std::string FoldPath(const std::string& base, const std::string& path);

/* Reads folder (absolute, folded) into the panel and puts the cursor on the
 * entry named select, or on the first entry. On failure returns false with
 * the reason in *error, and the panel is unchanged. */
bool PanelRead(Panel& panel, const std::string& folder, const std::string& select, std::string* error);

/* The full path of an entry of the panel. */
std::string PanelPath(const Panel& panel, const PanelEntry& entry);

enum class PanelKey { Up, Down, PageUp, PageDown, First, Last };

/* Moves the cursor; a page is rows entries. */
void PanelMove(Panel& panel, PanelKey key, int rows);

/* Scrolls so that the cursor stands among the rows entries shown. */
void PanelFit(Panel& panel, int rows);

#endif
