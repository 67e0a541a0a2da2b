/* files.h: the command line's arguments and the files it names, as UTF-8
 * on every system. */
#ifndef RUNNER_FILES_H
#define RUNNER_FILES_H

#include <string>
#include <vector>

/* The program's arguments after its name, UTF-8 (on Windows read from the
 * wide command line, so that any name comes through whole). */
std::vector<std::string> ProgramArguments(int argc, char** argv);

/* Reads the file at path (UTF-8) whole; false with the system's reason. */
bool ReadTextFile(const std::string& path, std::string* text, std::string* error);

#endif
