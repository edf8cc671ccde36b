// The program's directory, whole-file reads and writes, on files made in a scratch folder and
// on pipes.
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace shudu {
namespace {

namespace fs = std::filesystem;

class ReadWholeFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(testing::TempDir()) /
              ("sudoku_files_test_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& content) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  fs::path folder_;
};

TEST_F(ReadWholeFileTest, GivesEveryByteOfARegularFile) {
  std::string content = std::string("5,3,0\r\n\0tail", 12);
  content += std::string((1 << 20) + 3, 'x');  // more than any single read
  EXPECT_EQ(ReadWholeFile(Write("big.txt", content), content.size()), content);
  EXPECT_EQ(ReadWholeFile(Write("\xE6\x95\xB0\xE7\x8B\xAC.txt", "7"), 1), "7");  // 数独.txt
  EXPECT_EQ(ReadWholeFile(Write("empty.txt", ""), 0), "");  // read, and empty
}

TEST_F(ReadWholeFileTest, GivesNothingForAFileLargerThanTheLimit) {
  std::string why;
  EXPECT_EQ(ReadWholeFile(Write("four.txt", "1234"), 3, &why), std::nullopt);
  EXPECT_EQ(why, "is larger than 3 bytes");
  // A sparse file of 64 GiB stops at the limit instead of filling memory.
  const std::string sparse = Write("sparse.txt", "");
  ASSERT_EQ(truncate(sparse.c_str(), off_t{64} << 30), 0);
  EXPECT_EQ(ReadWholeFile(sparse, 1 << 20, &why), std::nullopt);
  EXPECT_EQ(why, "is larger than 1048576 bytes");
}

TEST_F(ReadWholeFileTest, GivesNothingWhenThereIsNoRegularFileToRead) {
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO would block a reader until someone writes; /proc/self/mem is regular but fails.
  for (const std::string& path : {(folder_ / "missing.txt").string(), folder_.string(),
                                 std::string(), fifo.string(), std::string("/dev/zero"),
                                 std::string("/proc/self/mem")}) {
    EXPECT_EQ(ReadWholeFile(path, 1 << 20), std::nullopt) << path;
  }
}

// Reads path into a string, with the reasons of a failure.
struct Collected {
  FileRead read;
  std::string bytes;
  int pieces = 0;
};

Collected Collect(const std::string& path, FileKinds kinds, Wanted after_each = Wanted::kMore) {
  Collected collected;
  collected.read = ReadWholeFile(path, kinds, [&](std::string_view bytes) {
    collected.bytes.append(bytes);
    ++collected.pieces;
    return after_each;
  });
  return collected;
}

TEST_F(ReadWholeFileTest, NamesWhyAFileCannotBeRead) {
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    FileKinds kinds;
    std::string why;
  };
  const std::vector<Case> cases = {
      {(folder_ / "missing").string(), FileKinds::kRegularOrPipe, "No such file or directory"},
      {folder_.string(), FileKinds::kRegularOrPipe, "is a directory"},
      {"/dev/zero", FileKinds::kRegular, "is not a regular file"},
      {"/dev/zero", FileKinds::kRegularOrPipe, "is not a regular file or a pipe"},
      {fifo.string(), FileKinds::kRegular, "is not a regular file"},
      {fifo.string(), FileKinds::kRegularOrPipe, "no process writes to it"},
      {"/proc/self/mem", FileKinds::kRegularOrPipe, "Input/output error"},
  };
  for (const Case& c : cases) {
    const Collected got = Collect(c.path, c.kinds);
    EXPECT_FALSE(got.read.read) << c.path;
    EXPECT_EQ(got.read.error, c.why) << c.path;
  }
}

TEST_F(ReadWholeFileTest, ReadsAFifoToItsEndOnceAWriterComes) {
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string content(200 * 1024, '7');  // more than a pipe holds
  std::thread writer([&] {
    usleep(100 * 1000);  // after the reader has opened: it must wait, not see an end
    std::ofstream(fifo, std::ios::binary) << content;
  });
  const Collected got = Collect(fifo.string(), FileKinds::kRegularOrPipe);
  writer.join();
  EXPECT_TRUE(got.read.read) << got.read.error;
  EXPECT_EQ(got.bytes, content);
}

TEST_F(ReadWholeFileTest, StopsWhereTheReaderHasEnough) {
  const std::string path = Write("big.txt", std::string(1 << 20, 'x'));
  const Collected got = Collect(path, FileKinds::kRegular, Wanted::kEnough);
  EXPECT_TRUE(got.read.read);
  EXPECT_EQ(got.pieces, 1);
  EXPECT_LT(got.bytes.size(), std::size_t{1} << 20);
}

TEST_F(ReadWholeFileTest, JumpsOverTheHolesOfASparseFileForAReaderThatWantsNoZeros) {
  const std::string path = Write("sparse", "1,2");
  constexpr off_t kHuge = off_t{64} << 30;  // read in full it would take minutes
  if (truncate(path.c_str(), kHuge) != 0) GTEST_SKIP() << "no sparse file here";
  { std::ofstream(path, std::ios::binary | std::ios::app) << "end"; }
  const Collected got = Collect(path, FileKinds::kRegular, Wanted::kMoreButNoZeros);
  EXPECT_TRUE(got.read.read);
  ASSERT_GE(got.bytes.size(), 6u);
  EXPECT_EQ(got.bytes.substr(0, 3), "1,2");
  EXPECT_EQ(got.bytes.substr(got.bytes.size() - 3), "end");
  EXPECT_LT(got.bytes.size(), std::size_t{1} << 24);
}

TEST_F(ReadWholeFileTest, HearsBeforeEveryWaitForASlowWriterAndGetsEveryByteInOrder) {
  // A writer that sends part of the text, waits until the reader has said it would wait, then
  // sends the rest; through a pipe handed over open, and through a FIFO opened by name.
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const bool by_name : {false, true}) {
    SCOPED_TRACE(by_name ? "a FIFO" : "a pipe");
    int ends[2] = {-1, -1};
    ASSERT_EQ(pipe(ends), 0);
    // The size of what the reader had at its last wait.
    std::atomic<std::size_t> waited_with{0};
    std::thread writer([&] {
      const int out = by_name ? open(fifo.c_str(), O_WRONLY | O_CLOEXEC) : ends[1];
      const std::string parts[] = {"5,3,0", std::string(100 * 1024, '7'), "end"};
      std::size_t sent = 0;
      for (const std::string& part : parts) {
        ASSERT_EQ(write(out, part.data(), part.size()), static_cast<ssize_t>(part.size()));
        sent += part.size();
        // The reader takes all of it, then finds nothing more and says so before it waits.
        while (waited_with.load() != sent) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }
      close(out);
    });
    std::string why;
    const File file =
        by_name ? OpenForReading(fifo.string(), FileKinds::kRegularOrPipe, why) : File::Borrow(ends[0]);
    ASSERT_TRUE(file.IsOpen()) << why;
    std::string bytes;
    std::vector<std::size_t> sizes_at_waits;
    const FileRead read = ReadWholeFile(
        file,
        [&](std::string_view piece) {
          bytes.append(piece);
          return Wanted::kMore;
        },
        [&] {
          sizes_at_waits.push_back(bytes.size());
          waited_with = bytes.size();
          return true;
        });
    writer.join();
    if (by_name) close(ends[1]);
    close(ends[0]);
    EXPECT_TRUE(read.read) << read.error;
    EXPECT_EQ(bytes, "5,3,0" + std::string(100 * 1024, '7') + "end");
    // The reader said so with each part whole (or the writer would still be waiting).
    for (const std::size_t size : {std::size_t{5}, bytes.size() - 3, bytes.size()}) {
      EXPECT_NE(std::find(sizes_at_waits.begin(), sizes_at_waits.end(), size),
                sizes_at_waits.end()) << size;
    }
  }
}

TEST_F(ReadWholeFileTest, AReaderThatStopsAtAWaitEndsTheRead) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "12", 2), 2);
  std::string bytes;
  const FileRead read = ReadWholeFile(
      File::Borrow(ends[0]),
      [&](std::string_view piece) {
        bytes.append(piece);
        return Wanted::kMore;
      },
      [] { return false; });
  close(ends[0]);
  close(ends[1]);
  EXPECT_TRUE(read.read);
  EXPECT_EQ(bytes, "12");  // nothing waited for: the writer is still there
}

TEST_F(ReadWholeFileTest, TellsTwoOpensOfOneRegularFile) {
  const std::string path = Write("self.txt", "1");
  std::string why;
  const File first = OpenForReading(path, FileKinds::kRegular, why);
  const File second = OpenForReading(path, FileKinds::kRegular, why);
  const File other = OpenForReading(Write("other.txt", "1"), FileKinds::kRegular, why);
  ASSERT_TRUE(first.IsOpen() && second.IsOpen() && other.IsOpen()) << why;
  EXPECT_TRUE(RegularFileIdentity(first).has_value());
  EXPECT_EQ(RegularFileIdentity(first), RegularFileIdentity(second));
  EXPECT_NE(RegularFileIdentity(first), RegularFileIdentity(other));
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_EQ(RegularFileIdentity(File::Borrow(ends[0])), std::nullopt);
  close(ends[0]);
  close(ends[1]);
  EXPECT_EQ(RegularFileIdentity(File()), std::nullopt);
}

TEST_F(ReadWholeFileTest, WriteAllWritesEveryByteOrSaysWhyNot) {
  const std::string path = (folder_ / "out.txt").string();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const std::string text(300 * 1024, 'x');
  EXPECT_EQ(WriteAll(File::Borrow(fd), text), std::nullopt);
  close(fd);
  EXPECT_EQ(ReadWholeFile(path, text.size()), text);

  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  EXPECT_EQ(WriteAll(File::Borrow(full), "1"), "No space left on device");
  close(full);
  // A pipe nobody reads, where the signal that would end the program is ignored.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  struct sigaction before {}, ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &before);
  EXPECT_EQ(WriteAll(File::Borrow(ends[1]), "1"), "Broken pipe");
  sigaction(SIGPIPE, &before, nullptr);
  close(ends[1]);
  EXPECT_EQ(WriteAll(File(), "1"), "Bad file descriptor");
}

TEST_F(ReadWholeFileTest, WriteAllWaitsForRoomOnANonBlockingPipe) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK), 0);
  // Far more than a pipe holds, read only after the writer has met a full pipe.
  std::string text(1 << 20, 'x');
  for (std::size_t i = 0; i < text.size(); i += 4096) text[i] = static_cast<char>('a' + i % 23);
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    char piece[8192];
    for (ssize_t count; (count = read(ends[0], piece, sizeof piece)) > 0;) {
      received.append(piece, static_cast<std::size_t>(count));
    }
  });
  EXPECT_EQ(WriteAll(File::Borrow(ends[1]), text), std::nullopt);
  close(ends[1]);
  reader.join();
  close(ends[0]);
  EXPECT_TRUE(received == text) << received.size() << " of " << text.size() << " bytes";
}

TEST(ProgramDirectoryTest, IsTheFolderOfTheRunningProgram) {
  const std::string directory = ProgramDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_NE(directory.back(), '/');
  EXPECT_TRUE(fs::equivalent(directory, PLATFORM_TEST_BINARY_DIR)) << directory;
  EXPECT_TRUE(fs::exists(directory + "/platform_test")) << directory;
}

}  // namespace
}  // namespace shudu
