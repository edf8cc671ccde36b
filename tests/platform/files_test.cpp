// The program's directory and whole-file reads, on files made in a scratch folder.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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
  EXPECT_EQ(ReadWholeFile(Write("big.txt", content)), content);
  EXPECT_EQ(ReadWholeFile(Write("\xE6\x95\xB0\xE7\x8B\xAC.txt", "7")), "7");  // 数独.txt
}

TEST_F(ReadWholeFileTest, IsEmptyWhenThereIsNoRegularFileToRead) {
  EXPECT_EQ(ReadWholeFile(Write("empty.txt", "")), "");
  EXPECT_EQ(ReadWholeFile((folder_ / "missing.txt").string()), "");
  EXPECT_EQ(ReadWholeFile(folder_.string()), "");
  EXPECT_EQ(ReadWholeFile(""), "");
  // A FIFO would block a reader until someone writes; it is no regular file.
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadWholeFile(fifo.string()), "");
}

TEST(ProgramDirectoryTest, IsTheFolderOfTheRunningProgram) {
  const std::string directory = ProgramDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_NE(directory.back(), '/');
  EXPECT_TRUE(fs::equivalent(directory, PLATFORM_TEST_BINARY_DIR)) << directory;
  EXPECT_TRUE(fs::exists(directory + "/platform_test")) << directory;
}

}  // namespace
