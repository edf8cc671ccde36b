// What a program started by a person gets from its system and gives back to them: its
// arguments, and the texts it prints before any window (help, version, a usage error).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shudu {

// The arguments as UTF-8, the program's name first. On Linux they are argv's bytes as they
// are; Windows hands argv over in the ANSI code page, which cannot name every file, so they are
// read again from the wide command line.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// File arguments with their patterns expanded where the system's shell leaves that to the
// program. On Windows an argument that is no option (it does not start with '-') and holds '*'
// or '?' in its last part stands for the files that match it, sorted by name; one that matches
// nothing stays as it is, so that the error names it. Elsewhere the shell has expanded them
// already, and the arguments stay as they are.
std::vector<std::string> ExpandFilePatterns(const std::vector<std::string>& arguments);

// A file name from the arguments (UTF-8) made absolute against the current folder; the name as
// it is when the system cannot say. A name that is no valid UTF-8 keeps its bytes on Linux.
std::string AbsolutePath(const std::string& name);

// Prints a text of the program's own (UTF-8) for the person who started it: to standard
// output, or standard error for an error. A Windows window program has no console of its
// own: it writes to the console of the program that started it when there is one, and shows
// the text in a message box when there is none. Nothing when it went out, otherwise why not.
std::optional<std::string> PrintProgramText(const std::string& text, bool error);

}  // namespace shudu
