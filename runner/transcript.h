/* transcript.h: the lines in which applet-run tells what an applet showed
 * and how each showing was answered. Every text is code page 866 as the
 * applet wrote it and is shown as UTF-8, a control byte as the glyph the host
 * shows for it, and the module's path as {module}; a text stands last on its
 * line, between double quotes, and nothing in it is escaped. */
#ifndef RUNNER_TRANSCRIPT_H
#define RUNNER_TRANSCRIPT_H

#include "host.h"
#include "message_lines.h"

#include <string>
#include <vector>

/* The texts that stand for the module in a transcript: its full path, and
 * for an open from a panel the name as given. Longest first. */
using ModuleNames = std::vector<std::string>;

/* A code page 866 text as the transcript shows it, between double quotes. */
std::string Quoted(const std::string& text, const ModuleNames& module);

/* A UTF-8 text (a command as the test wrote it), between double quotes, its
 * control bytes shown as the host's glyphs so that it stays on one line. */
std::string QuotedUtf8(const std::string& text);

/* An item as an answer names it: "#N" and its text, quoted. */
std::string ItemLabel(const DialogItem* items, int index, const ModuleNames& module);

/* A dialog as it opens: its size, place and title, then one line per item
 * with its index, type, place, flags, state and text. focus is the item that
 * holds the focus. */
std::vector<std::string> DialogShowing(int x, int y, int width, int height, const DialogItem* items, int count,
                                       int focus, const ModuleNames& module);

/* A message: its flags and button count, then its title, lines and buttons. */
std::vector<std::string> MessageShowing(uint32_t flags, int buttonCount, const MessageContent& content,
                                        const ModuleNames& module);

#endif
