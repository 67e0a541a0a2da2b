/* loadable_segments.cpp: program headers rewritten in a module's bytes. */
#include "loadable_segments.h"

#include <link.h>
#include <string.h>

#include <algorithm>
#include <vector>

// Reads the ELF header and each program header through memcpy copies, so the string's bytes are
// never read in place at unaligned offsets.
std::string WithSegmentsChanged(const std::string& module, SegmentChange change)
{
    ElfW(Ehdr) header;
    if (module.size() < sizeof header)
        return "";
    memcpy(&header, module.data(), sizeof header);
    std::vector<size_t> loadable; /* where each loadable segment's header lies */
    for (size_t i = 0; i < header.e_phnum; ++i) {
        // Header i lies e_phoff plus i headers in; in a 64-bit object with e_phoff 64 and 56-byte
        // headers, header 2 starts at 176.
        const size_t at = header.e_phoff + i * sizeof(ElfW(Phdr));
        ElfW(Phdr) segment;
        // A header table that runs past the bytes gives "" rather than reading outside the string.
        if (at + sizeof segment > module.size())
            return "";
        memcpy(&segment, module.data() + at, sizeof segment);
        if (segment.p_type == PT_LOAD)
            loadable.push_back(at);
    }
    // Only the first two loadable segments are changed; any later ones stay as they were.
    if (loadable.size() < 2)
        return "";
    std::string changed = module;
    ElfW(Phdr) first;
    ElfW(Phdr) second;
    memcpy(&first, module.data() + loadable[0], sizeof first);
    memcpy(&second, module.data() + loadable[1], sizeof second);
    if (change == SegmentChange::Overlapping) {
        second.p_vaddr = first.p_vaddr;
        second.p_paddr = first.p_paddr;
    } else {
        // Swapping whole headers keeps both table slots, so the higher segment now comes first.
        std::swap(first, second);
    }
    memcpy(changed.data() + loadable[0], &first, sizeof first);
    memcpy(changed.data() + loadable[1], &second, sizeof second);
    return changed;
}
