/* generate.h: tumbler's generation step, which writes a new password into the
 * dialog's password field from the choices the dialog holds.
 *
 * Candidate bytes come from the system's cryptographic random source through a
 * pool that is refilled a block at a time; the step keeps only the candidates
 * that the choices accept, so every accepted character is equally likely. */
#ifndef TUMBLER_GENERATE_H
#define TUMBLER_GENERATE_H

#include "host.h"
#include "sift.h"

#include <stdint.h>

/* Random bytes not yet drawn. One lives for one run of FarMain. */
enum { RandomPoolSize = 256 };
struct RandomPool {
    unsigned char Bytes[RandomPoolSize]; /* the block read last */
    uint32_t Next;                       /* index of the next byte to draw; RandomPoolSize when used up */
};

/* Makes pool ready: empty, so that the first draw reads a block. */
void InitRandomPool(RandomPool* pool);

/* One generation step over the dialog's 14 items: reads the length field, the
 * Letters box, the case buttons, the Digits box and the symbols field, and
 * writes the password field; draws from pool; converts the length with info's
 * text-to-integer conversion. A length above 511 is cut to 511. When nothing
 * can be accepted, or the length is 0 or less, nothing is drawn and the field
 * is emptied; so it is when the random source fails. */
void GeneratePassword(DialogItem* items, RandomPool* pool, const StartupInfo* info);

/* GeneratePassword, sifting the candidates by path, which must run. Every
 * path writes the same password and leaves the pool at the same place. */
void GeneratePasswordBy(SiftPath path, DialogItem* items, RandomPool* pool, const StartupInfo* info);

#endif
