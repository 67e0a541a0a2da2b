/* generate.cpp: tumbler's generation step.
 *
 * Candidate bytes come from the system's cryptographic random source, read a
 * block at a time into the run's pool. Each candidate is kept only if the
 * dialog's choices accept it, and drawn again otherwise: rejecting instead of
 * folding bytes onto the accepted set keeps every accepted character equally
 * likely. */
#include "generate.h"

#include "item_templates.h"
#include "platform.h"

#include <string.h>

namespace {

/* The most characters a password may have: the field's text and its NUL. */
constexpr int32_t MaxPasswordLength = ItemTextSize - 1;

/* Takes the next byte of the pool into *byte, reading a new block when the
 * pool is used up. Returns false when the random source fails; the pool then
 * stays empty, so the next draw asks the source again. */
bool DrawByte(RandomPool* pool, unsigned char* byte)
{
    if (pool->Next >= RandomPoolSize) {
        if (!RtlGenRandom(pool->Bytes, RandomPoolSize))
            return false;
        pool->Next = 0;
    }
    *byte = pool->Bytes[pool->Next++];
    return true;
}

/* The length the length field asks for, cut to what the password field holds. */
int32_t RequestedLength(const DialogItem* items, const StartupInfo* info)
{
    const int32_t length = info->FunctionTable->TextToInteger(items[LengthFieldItem].Data);
    return length < MaxPasswordLength ? length : MaxPasswordLength;
}

/* Whether the letter rule or the digit rule accepts candidate c. The letter
 * rule takes only bytes below 0x80, the Latin letters, by the case chosen;
 * bytes above come only from the symbols field. */
bool LetterOrDigitAccepts(const DialogItem* items, unsigned char c)
{
    const char character = static_cast<char>(c);
    if (items[LettersBoxItem].Selected && c < 0x80 && IsCharAlphaA(character)) {
        if (items[UpperCaseItem].Selected && IsCharUpperA(character))
            return true;
        if (items[LowerCaseItem].Selected && IsCharLowerA(character))
            return true;
        if (items[BothCasesItem].Selected)
            return true;
    }
    return items[DigitsBoxItem].Selected && c >= '0' && c <= '9';
}

/* The byte values the choices accept: those of the letter and digit rules,
 * and every byte of the symbols field. A byte that several rules accept, or
 * that stands several times in the symbols field, is in the set once. The
 * byte 0 never is. The choices do not change during a step, so the set is
 * made once per step and each candidate costs one lookup rather than a chain
 * of branches on a random byte. */
void AcceptedBytes(const DialogItem* items, bool accepted[256])
{
    accepted[0] = false;
    for (int c = 1; c < 256; ++c)
        accepted[c] = LetterOrDigitAccepts(items, static_cast<unsigned char>(c));
    for (const char* symbol = items[SymbolsFieldItem].Data; *symbol != 0; ++symbol)
        accepted[static_cast<unsigned char>(*symbol)] = true;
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
    bool accepted[256];
    AcceptedBytes(items, accepted);
    /* Each character overwrites the previous text from its start. The length
     * is read again after every accepted character. */
    for (int32_t count = 0; count < length; length = RequestedLength(items, info)) {
        unsigned char candidate;
        do {
            if (!DrawByte(pool, &candidate)) {
                /* No password rather than one from a weaker source, and no
                 * part of one left behind. */
                memset(password, 0, ItemTextSize);
                return;
            }
        } while (!accepted[candidate]);
        password[count] = static_cast<char>(candidate);
        password[++count] = 0;
    }
}
