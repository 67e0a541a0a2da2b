/* no_mapping_query.h: a kernel without the mapping query of /proc/self/maps
 * (before Linux 6.11), for a test or a benchmark of the platform's loader.
 * The program that links no_mapping_query.cpp has an ioctl of its own, in
 * place of the C library's, which fails that query with ENOTTY while
 * mappingQueryMissing is set; exported (ENABLE_EXPORTS), it serves the
 * modules the program loads too. */
#ifndef TESTS_NO_MAPPING_QUERY_H
#define TESTS_NO_MAPPING_QUERY_H

extern bool mappingQueryMissing;

#endif
