/* generate.cpp: tumbler's generation step.
 *
 * Candidate bytes come from the system's cryptographic random source, read a
 * block at a time into the run's pool. Each candidate is kept only if the
 * dialog's choices accept it, and drawn again otherwise: rejecting instead of
 * folding bytes onto the accepted set keeps every accepted character equally
 * likely.
 *
 * The accepted set is made once per step from constant sets and the symbols.
 * The pool's candidates are then sifted 64 at a time without a branch on each
 * random byte, which no branch predictor could learn (sift.h), into a list of
 * the places of the accepted ones. The password takes them in order, exactly
 * as drawing them one at a time would, and the pool goes on after the last
 * one taken. */
#include "generate.h"

#include "item_templates.h"
#include "platform.h"
#include "sift.h"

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

static_assert(RandomPoolSize % SiftBlockSize == 0, "sifted blocks must tile the pool");

/* The byte values of the letter and digit rules. */
constexpr AcceptedSet UpperCaseSet = RangeSet('A', 'Z');
constexpr AcceptedSet LowerCaseSet = RangeSet('a', 'z');
constexpr AcceptedSet DigitSet = RangeSet('0', '9');

/* The byte values the choices accept. The letter rule takes the Latin
 * letters only, by the case chosen: upper case with the upper-case or the
 * both-cases button, lower case with the lower-case or the both-cases button;
 * the digit rule takes 0 to 9; every byte of the symbols field is taken
 * whatever the boxes say. A byte that several rules accept, or that stands
 * several times in the symbols field, is in the set once. The byte 0 never
 * is: the symbols field ends at it. */
AcceptedSet AcceptedBytes(const DialogItem* items)
{
    AcceptedSet accepted{};
    if (items[LettersBoxItem].Selected) {
        if (items[UpperCaseItem].Selected || items[BothCasesItem].Selected)
            AcceptSet(&accepted, UpperCaseSet);
        if (items[LowerCaseItem].Selected || items[BothCasesItem].Selected)
            AcceptSet(&accepted, LowerCaseSet);
    }
    if (items[DigitsBoxItem].Selected)
        AcceptSet(&accepted, DigitSet);
    for (const char* symbol = items[SymbolsFieldItem].Data; *symbol != 0; ++symbol)
        AcceptByte(&accepted, static_cast<unsigned char>(*symbol));
    return accepted;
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

/* The sift path the step takes, chosen once when the module is loaded. */
const SiftPath fastestSift = FastestSiftPath();

void GeneratePassword(DialogItem* items, RandomPool* pool, const StartupInfo* info)
{
    GeneratePasswordBy(fastestSift, items, pool, info);
}

void GeneratePasswordBy(SiftPath path, DialogItem* items, RandomPool* pool, const StartupInfo* info)
{
    /* A step that cannot make a password empties the field: the dialog never
     * shows a password that the current choices did not make. */
    char* password = items[PasswordFieldItem].Data;
    int32_t length = AcceptsAny(items) ? RequestedLength(items, info) : 0;
    if (length <= 0) {
        memset(password, 0, ItemTextSize);
        return;
    }
    const AcceptedSet accepted = AcceptedBytes(items);
    const SiftFunction sift = SiftBy(path);
    /* A place for every candidate of the pool: a block's places start no
     * later than the block itself. */
    uint8_t places[RandomPoolSize];
    /* Each character overwrites the previous text from its start. The length
     * is read again after every accepted character. The text ends once, after
     * the last character: in between only the host's conversion runs, and it
     * reads the length field alone. */
    int32_t count = 0;
    while (count < length) {
        if (!FillPool(pool)) {
            /* No password rather than one from a weaker source, and no part
             * of one left behind. */
            memset(password, 0, ItemTextSize);
            return;
        }
        /* The places of the accepted candidates from pool->Next on, a block at
         * a time, until they are as many as the password still needs or the
         * pool ends. The candidates before pool->Next in its block are left
         * out. */
        uint32_t block = pool->Next & ~(SiftBlockSize - 1);
        uint32_t skipped = pool->Next - block;
        uint32_t found = 0;
        do {
            const uint64_t candidates = sift(&accepted, pool->Bytes + block) & ~uint64_t{0} << skipped;
            found += ListPlaces(candidates, block, places + found);
            block += SiftBlockSize;
            skipped = 0;
        } while (block < RandomPoolSize && found < static_cast<uint32_t>(length - count));
        /* The pool goes on after the blocks listed, or after the last
         * candidate taken. */
        pool->Next = block;
        for (uint32_t taken = 0; taken < found; ++taken) {
            password[count++] = static_cast<char>(pool->Bytes[places[taken]]);
            length = RequestedLength(items, info);
            if (count >= length) {
                pool->Next = places[taken] + 1u;
                break;
            }
        }
    }
    password[count] = 0;
}
