/* own_exports.cpp: a loaded module's own exports, read from its dynamic
 * symbol table.
 *
 * GetProcAddress gives a module's own export only, as on Windows, where dlsym
 * goes on into the module's dependencies. Looking the name up in the
 * module's own GNU hash table answers that directly, and costs a fraction of
 * dlsym and the ownership check after it. The table answers only for the
 * plain case: a defined function or object without a version, found through
 * a GNU hash table. For anything else (a module with only the older hash
 * table, a versioned, indirect or thread-local symbol) it answers "unsure",
 * and the caller asks the dynamic linker. */
#include "own_exports.h"

#include <elf.h>
#include <link.h>
#include <string.h>

namespace {

/* The dynamic section's entries this lookup uses, as addresses in memory. */
struct DynamicTables {
    const char* strings;
    const ElfW(Sym)* symbols;
    const uint32_t* gnuHash;
    const ElfW(Half)* versions;
};

/* An address from the dynamic section. The linker relocates these entries in
 * place when it loads a module, except where the section is read-only; an
 * entry still below the load address is a file address. */
template <typename T>
const T* DynamicAddress(const link_map* module, ElfW(Addr) value)
{
    return reinterpret_cast<const T*>(value < module->l_addr ? value + module->l_addr : value);
}

DynamicTables TablesOf(const link_map* module)
{
    DynamicTables tables{};
    for (const ElfW(Dyn)* entry = module->l_ld; entry->d_tag != DT_NULL; ++entry) {
        switch (entry->d_tag) {
        case DT_STRTAB:
            tables.strings = DynamicAddress<char>(module, entry->d_un.d_ptr);
            break;
        case DT_SYMTAB:
            tables.symbols = DynamicAddress<ElfW(Sym)>(module, entry->d_un.d_ptr);
            break;
        case DT_GNU_HASH:
            tables.gnuHash = DynamicAddress<uint32_t>(module, entry->d_un.d_ptr);
            break;
        case DT_VERSYM:
            tables.versions = DynamicAddress<ElfW(Half)>(module, entry->d_un.d_ptr);
            break;
        default:
            break;
        }
    }
    return tables;
}

/* The GNU hash of a symbol name: hash * 33 + byte for each byte, taken two
 * bytes a step, which halves the loop's own work for a short name. */
uint32_t GnuHash(const char* name)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
    uint32_t hash = 5381;
    for (; p[0] != 0 && p[1] != 0; p += 2)
        hash = hash * (33 * 33) + p[0] * 33u + p[1];
    if (p[0] != 0)
        hash = hash * 33 + p[0];
    return hash;
}

/* What the table says of symbol: its address, or unsure for a symbol that
 * only the linker resolves. */
OwnExport Judge(const link_map* module, const DynamicTables& tables, uint32_t index, void** address)
{
    const ElfW(Sym)& symbol = tables.symbols[index];
    /* Both ELF classes pack type and binding into st_info alike. */
    const unsigned type = ELF32_ST_TYPE(symbol.st_info);
    const unsigned binding = ELF32_ST_BIND(symbol.st_info);
    /* Version 0 is local, 1 the unversioned global; any other has a version. */
    const bool versioned = tables.versions != nullptr && (tables.versions[index] & 0x7fff) > 1;
    if (versioned || (type != STT_FUNC && type != STT_OBJECT && type != STT_NOTYPE) ||
        (binding != STB_GLOBAL && binding != STB_WEAK))
        return OwnExportUnsure;
    if (symbol.st_shndx == SHN_UNDEF)
        return OwnExportMissing;
    *address = reinterpret_cast<void*>(module->l_addr + symbol.st_value);
    return OwnExportFound;
}

} // namespace

OwnExport FindOwnExport(const link_map* module, const char* name, void** address)
{
    const DynamicTables tables = TablesOf(module);
    if (tables.strings == nullptr || tables.symbols == nullptr || tables.gnuHash == nullptr)
        return OwnExportUnsure;

    /* The table: bucket count, first hashed symbol, Bloom filter words and
     * shift, the filter, the buckets, then a hash per hashed symbol whose low
     * bit ends a bucket's chain. */
    const uint32_t bucketCount = tables.gnuHash[0];
    const uint32_t firstHashed = tables.gnuHash[1];
    const uint32_t bloomWords = tables.gnuHash[2];
    const uint32_t bloomShift = tables.gnuHash[3];
    if (bucketCount == 0 || bloomWords == 0)
        return OwnExportMissing;
    const ElfW(Addr)* bloom = reinterpret_cast<const ElfW(Addr)*>(tables.gnuHash + 4);
    const uint32_t* buckets = reinterpret_cast<const uint32_t*>(bloom + bloomWords);
    const uint32_t* chain = buckets + bucketCount;

    const uint32_t hash = GnuHash(name);
    constexpr uint32_t WordBits = sizeof(ElfW(Addr)) * 8;
    /* The filter's word count is a power of two, as the linker reads it. */
    const ElfW(Addr) word = bloom[(hash / WordBits) & (bloomWords - 1)];
    const ElfW(Addr) bits = (ElfW(Addr){1} << (hash % WordBits)) | (ElfW(Addr){1} << ((hash >> bloomShift) % WordBits));
    if ((word & bits) != bits)
        return OwnExportMissing;
    uint32_t index = buckets[hash % bucketCount];
    if (index < firstHashed)
        return OwnExportMissing;
    for (;; ++index) {
        const uint32_t entry = chain[index - firstHashed];
        if ((entry | 1) == (hash | 1) && strcmp(tables.strings + tables.symbols[index].st_name, name) == 0)
            return Judge(module, tables, index, address);
        if (entry & 1)
            return OwnExportMissing;
    }
}
