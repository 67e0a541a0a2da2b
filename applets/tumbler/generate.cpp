/* generate.cpp: tumbler's generation step.
 *
 * Candidate bytes come from the system's cryptographic random source, read a
 * block at a time into the run's pool. Each candidate is kept only if the
 * dialog's choices accept it, and drawn again otherwise: rejecting instead of
 * folding bytes onto the accepted set keeps every accepted character equally
 * likely.
 *
 * The accepted set is made once per step from ranges, a flag per byte value.
 * The pool's candidates are then sifted a block at a time without a branch on
 * each random byte, which no branch predictor could learn: every candidate's
 * place is written to a list and the list advances only past accepted ones.
 * The password takes the accepted candidates in order, exactly as drawing them
 * one at a time would, and the pool goes on after the last one taken. */
#include "generate.h"

#include "item_templates.h"
#include "platform.h"

#include <string.h>

namespace {

/* The most characters a password may have: the field's text and its NUL. */
constexpr int32_t MaxPasswordLength = ItemTextSize - 1;

/* Makes the pool hold candidates, reading a new block when it is used up.
 * Returns false when the random source fails; the pool then stays empty, so
 * the next draw asks the source again. */
bool FillPool(RandomPool* pool)
{
    if (pool->Next < RandomPoolSize)
        return true;
    if (!RtlGenRandom(pool->Bytes, RandomPoolSize))
        return false;
    pool->Next = 0;
    return true;
}

/* The length the length field asks for, cut to what the password field holds. */
int32_t RequestedLength(const DialogItem* items, const StartupInfo* info)
{
    const int32_t length = info->FunctionTable->TextToInteger(items[LengthFieldItem].Data);
    return length < MaxPasswordLength ? length : MaxPasswordLength;
}

/* How many candidates are sifted at a time: with the default choices about
 * 8 accepted characters in a short block, 16 in a long one. A password that
 * needs few more characters sifts a short block, so that it sifts little more
 * than it takes. Both are multiples of 8 and divide the pool. */
constexpr uint32_t ShortSift = 32;
constexpr uint32_t LongSift = 64;
static_assert(RandomPoolSize % LongSift == 0 && RandomPoolSize % ShortSift == 0 && ShortSift % 8 == 0,
              "sifted blocks must tile the pool");

/* Marks the byte values first to last in accepted. */
void AcceptRange(uint8_t accepted[256], unsigned char first, unsigned char last)
{
    memset(accepted + first, 1, static_cast<size_t>(last - first + 1));
}

/* The byte values the choices accept, 1 for each. The letter rule takes the
 * Latin letters only, by the case chosen: upper case with the upper-case or
 * the both-cases button, lower case with the lower-case or the both-cases
 * button; the digit rule takes 0 to 9; every byte of the symbols field is
 * taken whatever the boxes say. A byte that several rules accept, or that
 * stands several times in the symbols field, is in the set once. The byte 0
 * never is: the symbols field ends at it. */
void AcceptedBytes(const DialogItem* items, uint8_t accepted[256])
{
    memset(accepted, 0, 256);
    if (items[LettersBoxItem].Selected) {
        if (items[UpperCaseItem].Selected || items[BothCasesItem].Selected)
            AcceptRange(accepted, 'A', 'Z');
        if (items[LowerCaseItem].Selected || items[BothCasesItem].Selected)
            AcceptRange(accepted, 'a', 'z');
    }
    if (items[DigitsBoxItem].Selected)
        AcceptRange(accepted, '0', '9');
    for (const char* symbol = items[SymbolsFieldItem].Data; *symbol != 0; ++symbol)
        accepted[static_cast<unsigned char>(*symbol)] = 1;
}

/* Sifts the next size candidates of the pool from pool->Next (all that are
 * left, when fewer): the places of those that accepted holds go to places, in
 * order. Returns how many; *end receives the place after the block. */
uint32_t SiftPool(const RandomPool* pool, const uint8_t accepted[256], uint32_t size, uint8_t* places, uint32_t* end)
{
    const uint32_t poolEnd = RandomPoolSize;
    const uint32_t last = pool->Next + size < poolEnd ? pool->Next + size : poolEnd;
    uint32_t found = 0;
    uint32_t i = pool->Next;
    /* Eight candidates a load: the pool is read once, a word at a time. */
    for (; i + 8 <= last; i += 8) {
        uint64_t word;
        memcpy(&word, pool->Bytes + i, sizeof word);
        for (uint32_t j = 0; j < 8; ++j) {
            places[found] = static_cast<uint8_t>(i + j);
            found += accepted[(word >> (8 * j)) & 0xFF];
        }
    }
    for (; i < last; ++i) {
        places[found] = static_cast<uint8_t>(i);
        found += accepted[pool->Bytes[i]];
    }
    *end = last;
    return found;
}

/* Whether the choices accept any byte at all. Letters count only with a case
 * chosen: with the Letters box on and no case button, the letter rule accepts
 * nothing, and a step that waited for a letter would never end. */
bool AcceptsAny(const DialogItem* items)
{
    const bool anyCase = items[UpperCaseItem].Selected || items[LowerCaseItem].Selected ||
                         items[BothCasesItem].Selected;
    return (items[LettersBoxItem].Selected && anyCase) || items[DigitsBoxItem].Selected ||
           items[SymbolsFieldItem].Data[0] != 0;
}

} // namespace

void InitRandomPool(RandomPool* pool) { pool->Next = RandomPoolSize; }

void GeneratePassword(DialogItem* items, RandomPool* pool, const StartupInfo* info)
{
    /* A step that cannot make a password empties the field: the dialog never
     * shows a password that the current choices did not make. */
    char* password = items[PasswordFieldItem].Data;
    int32_t length = AcceptsAny(items) ? RequestedLength(items, info) : 0;
    if (length <= 0) {
        memset(password, 0, ItemTextSize);
        return;
    }
    uint8_t accepted[256];
    AcceptedBytes(items, accepted);
    uint8_t places[LongSift];
    /* Each character overwrites the previous text from its start. The length
     * is read again after every accepted character. */
    int32_t count = 0;
    while (count < length) {
        if (!FillPool(pool)) {
            /* No password rather than one from a weaker source, and no part
             * of one left behind. */
            memset(password, 0, ItemTextSize);
            return;
        }
        uint32_t end = 0;
        const uint32_t size = length - count <= 8 ? ShortSift : LongSift;
        const uint32_t found = SiftPool(pool, accepted, size, places, &end);
        uint32_t taken = 0;
        for (; taken < found && count < length; ++taken) {
            password[count] = static_cast<char>(pool->Bytes[places[taken]]);
            password[++count] = 0;
            length = RequestedLength(items, info);
        }
        /* The pool goes on after the last candidate taken, or after the block. */
        pool->Next = taken > 0 && count >= length ? places[taken - 1] + 1u : end;
    }
}
