/* message_lines.h: what a message shows, taken from the two forms in which
 * the message service receives its lines: the title, the text lines and the
 * buttons. */
#ifndef HOST_MESSAGE_LINES_H
#define HOST_MESSAGE_LINES_H

#include <stdint.h>

#include <string>
#include <vector>

/* With MessageOneText in flags, lines is one text whose line feeds end its
 * lines; otherwise an array of lineCount text pointers, where a null entry
 * is an empty line. At most lineCount lines are taken, and never more than
 * the one text holds; a count of 0 or less gives none. The first line is the
 * message's title. */
std::vector<std::string> MessageLines(uint32_t flags, const char* const* lines, int lineCount);

struct MessageContent {
    std::vector<std::string> lines;   /* the title first, then the text lines */
    std::vector<std::string> buttons; /* the buttons' texts, left to right */
};

/* The message's lines (as MessageLines takes them) split into text and
 * buttons. With a buttonCount of N > 0 the last N lines are the buttons, but
 * never the title: at most all lines but the first. With N of 0 or less and
 * MessageOkButton in flags there is one button, "OK"; otherwise none. The
 * message service returns the index of the chosen button in buttons. */
MessageContent MessageContentOf(uint32_t flags, const char* const* lines, int lineCount, int buttonCount);

#endif
