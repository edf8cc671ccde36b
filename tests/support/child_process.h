// Child processes for the tests, started in one way: a program run with its standard streams
// set as the case needs them, or a check run in a forked copy of the test program. A crash, a
// hang or exhausted memory in the child then fails one case, not the whole test program.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace shudu {

// How a child ended and what it wrote.
struct ChildEnd {
  bool started = false;  // false: it could not be started at all
  int status = -1;       // its exit status; -1 when a signal ended it
  int signal = 0;        // the signal that ended it, 0 when it exited
  std::string out, err;  // its standard output (unless sent elsewhere) and standard error;
                         // for RunInChild, out is the check's report
};

// Writes a child's standard input while it runs, then returns; the pipe is closed after it.
// A child that stops reading ends the writes with an error, not this process by SIGPIPE.
using InputFeed = std::function<void(int pipe_end)>;

struct ChildInput {
  enum Kind { kFile, kText, kFeed, kClosed } kind = kFile;
  std::string path = "/dev/null";  // kFile
  std::string text;                // kText: given through a pipe, which then ends
  InputFeed feed;                  // kFeed
};
ChildInput InputFile(std::string path);
ChildInput InputText(std::string text);
ChildInput InputFed(InputFeed feed);
ChildInput ClosedInput();

struct ChildOutput {
  // kReaderGone: a pipe whose reading end is already closed.
  enum Kind { kCaptured, kFile, kAppend, kClosed, kReaderGone } kind = kCaptured;
  std::string path;  // kFile (opened as it is, such as /dev/full) and kAppend
};
ChildOutput OutputTo(std::string path);
ChildOutput AppendedTo(std::string path);
ChildOutput ClosedOutput();
ChildOutput PipeWithoutReader();

struct ChildOptions {
  ChildInput in;
  ChildOutput out;
  bool sigpipe_ignored = false;   // else SIGPIPE has its default action in the child
  std::size_t address_space = 0;  // a ceiling on the child's address space; 0: none
  std::size_t stack = 0;          // a ceiling on its stack, each new thread's size (glibc); 0: as it is
  unsigned seconds = 60;          // a child still running then ends by SIGALRM
  std::string folder;             // the child's current folder; empty: this program's
};

// Runs argv[0] (a path, or a name looked up on PATH) with the arguments after it and waits for
// it. Standard error is always captured.
ChildEnd RunProgram(const std::vector<std::string>& argv, const ChildOptions& options = {});

// Whether a program of this name lies on PATH.
bool OnPath(const std::string& name);

// Runs check in a forked copy of this program, which has the check's return value as its exit
// status and whose report goes back to out. Within check, LimitAddressSpace puts a ceiling on
// what the child may add to the memory it already holds.
ChildEnd RunInChild(const std::function<int(std::string& report)>& check, unsigned seconds = 60);
void LimitAddressSpace(std::size_t added);

// A program whose standard input and output are pipes this test holds, for a conversation:
// send a line, read the answer before sending the next. Standard error is captured.
class ChildSession {
 public:
  explicit ChildSession(const std::vector<std::string>& argv);
  ~ChildSession();
  ChildSession(const ChildSession&) = delete;
  ChildSession& operator=(const ChildSession&) = delete;

  bool started() const { return pid_ > 0; }
  bool Send(const std::string& text);
  void CloseInput();
  // What the child writes within seconds, up to and including its count-th line end.
  std::string ReadLines(int count, int seconds);
  // Closes the input, waits for the child and gives how it ended.
  ChildEnd Wait();

 private:
  int pid_ = -1;
  int to_child_ = -1, from_child_ = -1;
  std::string err_path_;
};

}  // namespace shudu
