// What the program needs of the file system.
#pragma once

#include <string>

// The directory that holds the running program, without a trailing separator.
std::string ProgramDirectory();

// The whole content of a regular file, read only; empty when it cannot be opened or read.
std::string ReadWholeFile(const std::string& path);
