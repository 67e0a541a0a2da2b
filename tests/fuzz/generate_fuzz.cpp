/* generate_fuzz.cpp: libFuzzer target for tumbler's generation step.
 *
 * The input gives the dialog's settings (any selected values, any bytes in
 * the length and symbols texts) and then the bytes that the random source
 * hands out; the source stands in for the platform's (a link seam). When
 * those bytes run out the source either fails, or goes on with a counting
 * sequence that holds every byte value once in each 256, so every step can
 * end. After each of a few steps over the same pool, the password field must
 * hold what the settings allow, NUL-terminated within its 512 bytes (nothing
 * at all when the settings allow no password), and no other byte of the
 * dialog may have changed. Each step runs by the scalar sift and again by
 * every vector sift that runs here, from the same state: all must agree. */
#include "conversions.h"
#include "fuzz_check.h"
#include "generate.h"
#include "host.h"
#include "item_templates.h"
#include "platform.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

/* ---- The random source ---------------------------------------------------- */

/* More refills than any step can need when a byte can be accepted: a step
 * takes at most 511 characters, each within 256 bytes of the counting
 * sequence, plus the input's own bytes. */
constexpr int RefillLimit = 10000;

struct Source {
    const uint8_t* bytes = nullptr; /* what is left of the input */
    size_t left = 0;
    bool countOnAtEnd = false; /* at the end of the input: count on (else fail) */
    uint8_t counter = 0;       /* the next byte of the counting sequence */
    int calls = 0;             /* RtlGenRandom calls in the current step */
    int totalCalls = 0;
    bool failed = false; /* a call of the current step failed */
};
Source source;

} // namespace

extern "C" BOOLEAN WINAPI RtlGenRandom(void* buffer, ULONG length)
{
    ++source.calls;
    if (++source.totalCalls > RefillLimit)
        Fail("the step does not end");
    unsigned char* out = static_cast<unsigned char*>(buffer);
    if (source.left < length && !source.countOnAtEnd) {
        /* What a caller must not use: bytes that every setting accepts. */
        memset(out, 'a', length);
        source.failed = true;
        return 0;
    }
    for (DWORD i = 0; i < length; ++i) {
        if (source.left > 0) {
            out[i] = *source.bytes++;
            --source.left;
        } else {
            out[i] = source.counter++;
        }
    }
    return 1;
}

namespace {

/* ---- Reading the input ---------------------------------------------------- */

struct Reader {
    const uint8_t* data;
    size_t size;

    uint8_t Byte()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    /* Up to n bytes into text, which holds ItemTextSize bytes; always ends
     * with a NUL, as the host's texts do. */
    void Text(char* text, size_t n)
    {
        n = n < size ? n : size;
        n = n < ItemTextSize - 1 ? n : ItemTextSize - 1;
        memcpy(text, data, n);
        memset(text + n, 0, ItemTextSize - n);
        data += n;
        size -= n;
    }
};

/* The dialog with guards on both sides, so that a stray write shows. */
struct Dialog {
    DialogItem before[2];
    DialogItem items[TumblerItemCount];
    DialogItem after[2];
};

/* ---- The rules ------------------------------------------------------------ */

/* Which bytes the settings accept, from the rules: Latin letters of the
 * chosen case, digits, and every byte of the symbols text. */
void AcceptedBytes(const DialogItem* items, bool accepted[256])
{
    for (int c = 0; c < 256; ++c) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        bool yes = false;
        if (items[LettersBoxItem].Selected)
            yes = (upper && (items[UpperCaseItem].Selected || items[BothCasesItem].Selected)) ||
                  (lower && (items[LowerCaseItem].Selected || items[BothCasesItem].Selected));
        if (items[DigitsBoxItem].Selected && c >= '0' && c <= '9')
            yes = true;
        accepted[c] = yes;
    }
    for (const char* s = items[SymbolsFieldItem].Data; *s != '\0'; ++s)
        accepted[static_cast<unsigned char>(*s)] = true;
}

/* The number of characters a step must write: the length cut to 0..511. */
int ExpectedLength(const DialogItem* items)
{
    const int length = HostTextToInteger(items[LengthFieldItem].Data);
    return length < 0 ? 0 : length > ItemTextSize - 1 ? ItemTextSize - 1 : length;
}

/* Holds one step's result against the rules. */
void CheckStep(const Dialog& was, const Dialog& now, const RandomPool& poolWas, const RandomPool& poolNow)
{
    /* Everything but the password field's text is as it was. */
    DialogItem password = now.items[PasswordFieldItem];
    memcpy(password.Data, was.items[PasswordFieldItem].Data, ItemTextSize);
    Check(memcmp(&password, &was.items[PasswordFieldItem], sizeof password) == 0,
          "the password item's other fields changed");
    for (int i = 0; i < TumblerItemCount; ++i)
        Check(i == PasswordFieldItem || memcmp(&now.items[i], &was.items[i], sizeof(DialogItem)) == 0,
              "another item changed");
    Check(memcmp(now.before, was.before, sizeof now.before) == 0 && memcmp(now.after, was.after, sizeof now.after) == 0,
          "a byte outside the dialog changed");

    const char* field = now.items[PasswordFieldItem].Data;
    const char* old = was.items[PasswordFieldItem].Data;
    Check(memchr(field, '\0', ItemTextSize) != nullptr, "the password field has no NUL");

    bool accepted[256];
    AcceptedBytes(now.items, accepted);
    bool any = false;
    for (bool yes : accepted)
        any = any || yes;
    const int length = ExpectedLength(now.items);
    if (!any || length == 0) {
        for (int i = 0; i < ItemTextSize; ++i)
            Check(field[i] == '\0', "the field is not emptied though nothing can be drawn");
        Check(source.calls == 0 && memcmp(&poolNow, &poolWas, sizeof poolNow) == 0, "a draw though nothing can be drawn");
        return;
    }
    const int written = static_cast<int>(strlen(field));
    if (source.failed) {
        Check(written == 0, "the field is not emptied when the random source fails");
    } else {
        Check(written == length, "the password has the wrong length");
    }
    for (int i = 0; i < written; ++i)
        Check(accepted[static_cast<unsigned char>(field[i])], "a byte the settings do not accept");
    for (int i = written + 1; i < ItemTextSize; ++i)
        Check(field[i] == old[i] || field[i] == '\0' || (source.failed && accepted[static_cast<unsigned char>(field[i])]),
              "a stray byte after the password");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader input{data, size};
    Dialog dialog;
    memset(&dialog, 0x5A, sizeof dialog);
    DialogItem* items = dialog.items;
    /* Any selected value: each is taken as a signed byte, 0 meaning off. */
    const int selectable[] = {LettersBoxItem, UpperCaseItem, LowerCaseItem, BothCasesItem, DigitsBoxItem};
    for (int index : selectable)
        items[index].Selected = static_cast<int8_t>(input.Byte());
    const uint8_t mode = input.Byte();
    const size_t lengthSize = input.Byte();
    const size_t symbolsSize = input.Byte() | (input.Byte() & 1) << 8;
    input.Text(items[LengthFieldItem].Data, lengthSize);
    input.Text(items[SymbolsFieldItem].Data, symbolsSize);
    /* The text the user left in the password field: a marker that no step
     * writes past its NUL. */
    memset(items[PasswordFieldItem].Data, 0xEE, ItemTextSize);
    items[PasswordFieldItem].Data[input.Byte() | (input.Byte() & 1) << 8] = '\0';

    HostFunctionTable table{};
    table.StructSize = sizeof table;
    table.TextToInteger = HostTextToInteger;
    table.IntegerToText = HostIntegerToText;
    StartupInfo info{};
    info.StructSize = sizeof info;
    info.FunctionTable = &table;

    source = Source{};
    source.bytes = input.data;
    source.left = input.size;
    source.countOnAtEnd = mode & 1;
    RandomPool pool;
    memset(&pool, 0, sizeof pool);
    InitRandomPool(&pool);
    const int steps = 1 + (mode >> 1 & 3);
    for (int step = 0; step < steps; ++step) {
        const Dialog was = dialog;
        const RandomPool poolWas = pool;
        source.calls = 0;
        source.failed = false;
        const Source sourceWas = source;
        GeneratePasswordBy(SiftScalar, items, &pool, &info);
        CheckStep(was, dialog, poolWas, pool);
        /* Every other sift path, from the same dialog, pool and source, must
         * leave exactly what the scalar path left. */
        for (int path = SiftScalar + 1; path < SiftPathCount; ++path) {
            if (!SiftPathRuns(static_cast<SiftPath>(path)))
                continue;
            Dialog other = was;
            RandomPool otherPool = poolWas;
            const Source scalarSource = source;
            source = sourceWas;
            GeneratePasswordBy(static_cast<SiftPath>(path), other.items, &otherPool, &info);
            Check(memcmp(&other, &dialog, sizeof other) == 0, "a sift path wrote another dialog than the scalar path");
            Check(memcmp(&otherPool, &pool, sizeof pool) == 0, "a sift path left another pool than the scalar path");
            Check(source.left == scalarSource.left && source.counter == scalarSource.counter &&
                      source.calls == scalarSource.calls,
                  "a sift path drew other blocks than the scalar path");
            source = scalarSource;
        }
    }
    return 0;
}
