/* clipboard.h: copying text to the terminal's clipboard with the OSC 52
 * escape sequence, which tmux and most terminal emulators take: the text
 * travels base64-encoded inside the sequence, so no byte of it can act on
 * the terminal. */
#ifndef HOST_CLIPBOARD_H
#define HOST_CLIPBOARD_H

#include <string>
#include <string_view>

/* bytes in base64 (RFC 4648, with padding). */
std::string Base64(std::string_view bytes);

/* The sequence that puts the code page 866 text, as UTF-8, on the
 * clipboard. */
std::string ClipboardSequence(std::string_view cp866Text);

#endif
