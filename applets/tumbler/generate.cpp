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
 * random byte, which no branch predictor could learn (sift.h): the sift gives
 * a bit for each accepted candidate, and the password takes them in order, a
 * bit scan each, exactly as drawing them one at a time would. The pool goes
 * on after the last one taken. */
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
        /* The block that holds the next candidate, without those before it. */
        const uint32_t block = pool->Next & ~(SiftBlockSize - 1);
        const unsigned char* bytes = pool->Bytes + block;
        uint64_t candidates = SiftBlock(path, &accepted, bytes) & ~uint64_t{0} << (pool->Next - block);
        /* The pool goes on after the block, or after the last candidate taken. */
        pool->Next = block + SiftBlockSize;
        for (; candidates != 0; candidates &= candidates - 1) {
            password[count++] = static_cast<char>(bytes[__builtin_ctzll(candidates)]);
            length = RequestedLength(items, info);
            if (count >= length) {
                pool->Next = block + static_cast<uint32_t>(__builtin_ctzll(candidates)) + 1;
                break;
            }
        }
    }
    password[count] = 0;
}
