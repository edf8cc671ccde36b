/*
 * Starts child processes with fork, sets up their standard streams and gathers what they wrote and
 * how they ended. RunProgram and ChildSession go on to exec a program, while RunInChild calls a
 * function in the forked copy. Programs write standard error to a temporary file, which cannot
 * fill up and block them as an unread pipe would. The parent closes its copies of the child's pipe
 * ends right after the fork, because end of file and broken-pipe errors appear only once the last
 * copy is gone.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace shudu {
namespace {

// A new empty file for what a child writes; the caller removes it.
std::string TemporaryFile() {
  // mkstemp overwrites the six X's in place and creates the file, so the child can open it without
  // O_CREAT.
  std::string path = (std::filesystem::temp_directory_path() / "sudoku_child_XXXXXX").string();
  const int fd = mkstemp(path.data());
  if (fd >= 0) close(fd);
  return path;
}

// Reads the file whole, then deletes it, so a second call on the same path gives an empty string.
std::string TakeFile(const std::string& path) {
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::remove(path.c_str());
  return text;
}

// At most one of the two tests holds, and the other field keeps its default: exit 3 gives status 3
// and signal 0, a hang ended by alarm gives status -1 and signal SIGALRM.
void Ended(int status, ChildEnd& end) {
  if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// A pipe may take only part of the text: if 65536 of 100000 bytes go through, the next write
// starts at byte 65536. An error such as a vanished reader ends the loop silently, since a child
// may stop reading early.
void WriteAll(int fd, const std::string& text) {
  for (std::size_t sent = 0; sent < text.size();) {
    const ssize_t count = write(fd, text.data() + sent, text.size() - sent);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    sent += static_cast<std::size_t>(count);
  }
}

// Returns at end of file, which needs every copy of the writing end closed, the caller's own
// included.
std::string ReadAll(int fd) {
  std::string text;
  std::array<char, 1 << 16> buffer{};
  for (;;) {
    const ssize_t count = read(fd, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return text;
    text.append(buffer.data(), static_cast<std::size_t>(count));
  }
}

// In the child, before exec: only calls that are safe after fork in a program with threads.
// Every descriptor is opened close-on-exec; dup2 gives the stream a copy that stays open.
void SetStream(int stream, int fd) {
  if (fd >= 0) {
    dup2(fd, stream);
  } else {
    // A negative fd stands for a stream the child is to start without, as with kClosed.
    close(stream);
  }
}

// Soft and hard limit are set together, so an unprivileged process cannot raise the ceiling again.
void SetCeiling(int resource, rlim_t limit) {
  const rlimit ceiling{limit, limit};
  setrlimit(resource, &ceiling);
}

[[noreturn]] void Exec(const std::vector<char*>& argv) {
  execvp(argv[0], argv.data());
  // Reached only when exec failed. _exit skips the exit handlers and stdio buffers copied from the
  // parent; a program that cannot be run thus shows as started with status 127.
  _exit(127);
}

// The pointers lead into args, which must stay alive and unchanged until exec. Callers build this
// before fork, as allocating afterwards may deadlock on a lock another thread held.
std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

ChildInput InputFile(std::string path) { return {ChildInput::kFile, std::move(path), {}, {}}; }
ChildInput InputText(std::string text) { return {ChildInput::kText, {}, std::move(text), {}}; }
ChildInput InputFed(InputFeed feed) { return {ChildInput::kFeed, {}, {}, std::move(feed)}; }
ChildInput ClosedInput() { return {ChildInput::kClosed, {}, {}, {}}; }
ChildOutput OutputTo(std::string path) { return {ChildOutput::kFile, std::move(path)}; }
ChildOutput AppendedTo(std::string path) { return {ChildOutput::kAppend, std::move(path)}; }
ChildOutput ClosedOutput() { return {ChildOutput::kClosed, {}}; }
ChildOutput PipeWithoutReader() { return {ChildOutput::kReaderGone, {}}; }

ChildEnd RunProgram(const std::vector<std::string>& argv, const ChildOptions& options) {
  ChildEnd end;
  std::vector<std::string> args = argv;
  const std::vector<char*> arg_pointers = Argv(args);
  const std::string err_path = TemporaryFile();
  const std::string out_path =
      options.out.kind == ChildOutput::kCaptured ? TemporaryFile() : options.out.path;
  const bool piped = options.in.kind == ChildInput::kText || options.in.kind == ChildInput::kFeed;
  int in_pipe[2] = {-1, -1};
  // Without O_CLOEXEC the program would inherit the writing end of its own input and never see end
  // of file.
  if (piped && pipe2(in_pipe, O_CLOEXEC) != 0) return end;
  int out_pipe[2] = {-1, -1};
  if (options.out.kind == ChildOutput::kReaderGone) {
    if (pipe2(out_pipe, O_CLOEXEC) != 0) return end;
    // Closed before the fork, so neither process holds a reader and the child's first write
    // already fails.
    close(out_pipe[0]);
  }
  const rlim_t ceiling = options.address_space;

  std::fflush(nullptr);  // what this process has buffered must not be written twice
  const pid_t pid = fork();
  if (pid == 0) {
    if (piped) close(in_pipe[1]);
    // Everything is opened before the standard streams are set, so that no open lands on a
    // stream that is to stay closed.
    const int err = open(err_path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    int in = in_pipe[0];
    if (options.in.kind == ChildInput::kFile) {
      in = open(options.in.path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    int out = -1;
    switch (options.out.kind) {
      case ChildOutput::kCaptured:
        out = open(out_path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        break;
      case ChildOutput::kFile:
        out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        break;
      case ChildOutput::kAppend:
        // No O_CREAT here: the file must exist already, or out stays negative and the child runs
        // with standard output closed.
        out = open(out_path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        break;
      case ChildOutput::kClosed:
        break;
      case ChildOutput::kReaderGone:
        out = out_pipe[1];
        break;
    }
    SetStream(2, err);
    SetStream(0, in);
    SetStream(1, out);
    // An ignored signal stays ignored across exec; a handled one returns to its default.
    struct sigaction pipe_action {};
    pipe_action.sa_handler = options.sigpipe_ignored ? SIG_IGN : SIG_DFL;
    sigaction(SIGPIPE, &pipe_action, nullptr);
    alarm(options.seconds);  // kept across exec: a hang ends by SIGALRM
    if (ceiling > 0) SetCeiling(RLIMIT_AS, ceiling);
    if (options.stack > 0) SetCeiling(RLIMIT_STACK, options.stack);
    // Comes after the opens, so relative stream paths start from this program's folder, but a
    // relative argv[0] containing a slash starts from the new one.
    if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) _exit(127);
    Exec(arg_pointers);
  }
  // If the parent kept this end, writing to a child that has exited would block on a full pipe
  // instead of failing.
  if (piped) close(in_pipe[0]);
  if (out_pipe[1] >= 0) close(out_pipe[1]);
  if (pid < 0) {
    if (piped) close(in_pipe[1]);
    std::remove(err_path.c_str());
    // Only a captured output file was made here; any other path belongs to the caller.
    if (options.out.kind == ChildOutput::kCaptured) std::remove(out_path.c_str());
    return end;
  }
  end.started = true;
  if (piped) {
    // A child that stops reading must end these writes, not this process.
    struct sigaction before {}, ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);
    if (options.in.kind == ChildInput::kText) {
      WriteAll(in_pipe[1], options.in.text);
    } else {
      options.in.feed(in_pipe[1]);
    }
    // Must precede the wait: a child that reads to the end of its input would otherwise run until
    // its alarm.
    close(in_pipe[1]);
    sigaction(SIGPIPE, &before, nullptr);
  }
  Ended(WaitFor(pid), end);
  if (options.out.kind == ChildOutput::kCaptured) end.out = TakeFile(out_path);
  end.err = TakeFile(err_path);
  return end;
}

// An empty entry means the current folder, as in the shell. The <= lets a trailing colon count:
// "/bin:" tries "/bin", then start is 5, equal to the size, and "." is tried.
bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  const std::string folders = path;
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t stop = folders.find(':', start);
    if (stop == std::string::npos) stop = folders.size();
    const std::string folder = stop > start ? folders.substr(start, stop - start) : ".";
    if (access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    start = stop + 1;
  }
  return false;
}

ChildEnd RunInChild(const std::function<int(std::string& report)>& check, unsigned seconds) {
  ChildEnd end;
  int report_pipe[2];
  if (pipe2(report_pipe, O_CLOEXEC) != 0) return end;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(report_pipe[0]);
    alarm(seconds);
    std::string report;
    const int status = check(report);
    WriteAll(report_pipe[1], report);
    // Leaves without running the test program's exit handlers a second time. The parent sees only
    // the low eight bits, so -1 arrives as 255.
    _exit(status);
  }
  close(report_pipe[1]);
  if (pid < 0) {
    close(report_pipe[0]);
    return end;
  }
  end.started = true;
  // Read before waiting: a report larger than the pipe holds would block the child, and the wait
  // with it.
  end.out = ReadAll(report_pipe[0]);
  close(report_pipe[0]);
  Ended(WaitFor(pid), end);
  return end;
}

// The first number in statm is the current address space in pages. With 50000 pages of 4096 bytes,
// the ceiling is 204800000 bytes plus added.
void LimitAddressSpace(std::size_t added) {
  std::size_t pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  SetCeiling(RLIMIT_AS, pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + added);
}

// An early return or a failed fork leaves pid_ at -1, which is how started() reports failure.
ChildSession::ChildSession(const std::vector<std::string>& argv) {
  std::vector<std::string> args = argv;
  const std::vector<char*> arg_pointers = Argv(args);
  err_path_ = TemporaryFile();
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(err_path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    SetStream(0, in[0]);
    SetStream(1, out[1]);
    SetStream(2, err);
    Exec(arg_pointers);
  }
  close(in[0]);
  close(out[1]);
  pid_ = pid;
  to_child_ = in[1];
  from_child_ = out[0];
}

ChildSession::~ChildSession() {
  if (pid_ > 0) Wait();
  if (from_child_ >= 0) close(from_child_);
  std::remove(err_path_.c_str());
}

// Makes a single write and reports whether all of it was taken. SIGPIPE is ignored meanwhile, so a
// child that has gone gives false.
bool ChildSession::Send(const std::string& text) {
  struct sigaction before {}, ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &before);
  const ssize_t sent = write(to_child_, text.data(), text.size());
  sigaction(SIGPIPE, &before, nullptr);
  return sent == static_cast<ssize_t>(text.size());
}

void ChildSession::CloseInput() {
  if (to_child_ >= 0) close(to_child_);
  to_child_ = -1;
}

// Reads in pieces of up to 4096 bytes and returns all of them, so text that arrives together with
// the last wanted line end is included, not kept for the next call.
std::string ChildSession::ReadLines(int count, int seconds) {
  std::string text;
  pollfd entry{from_child_, POLLIN, 0};
  while (std::count(text.begin(), text.end(), '\n') < count &&
         poll(&entry, 1, seconds * 1000) > 0) {
    char piece[4096];
    const ssize_t got = read(from_child_, piece, sizeof piece);
    if (got <= 0) break;
    text.append(piece, static_cast<std::size_t>(got));
  }
  return text;
}

// The exit can be collected once; a second call finds pid_ at -1 and returns started as false.
// Output stays with ReadLines, so out is empty here.
ChildEnd ChildSession::Wait() {
  ChildEnd end;
  CloseInput();
  if (pid_ <= 0) return end;
  end.started = true;
  Ended(WaitFor(pid_), end);
  pid_ = -1;
  std::ifstream in(err_path_, std::ios::binary);
  end.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return end;
}

}  // namespace shudu
