/* strings.cpp: the platform's string calls, over the C library. */
#include "platform.h"

#include <string.h>

int lstrlenA(const char* text) { return static_cast<int>(strlen(text)); }

char* lstrcpyA(char* destination, const char* source) { return strcpy(destination, source); }
