/* own_exports.h: a loaded module's own exports, from its dynamic symbol
 * table, for GetProcAddress. */
#ifndef OWN_EXPORTS_H
#define OWN_EXPORTS_H

struct link_map;

enum OwnExport {
    OwnExportFound,   /* the module exports the name; *address holds it */
    OwnExportMissing, /* the module's own table has no such export */
    OwnExportUnsure,  /* only the dynamic linker can tell */
};

/* Looks name up among the exports of module, a module the dynamic linker has
 * loaded, without looking into its dependencies. */
OwnExport FindOwnExport(const link_map* module, const char* name, void** address);

#endif
