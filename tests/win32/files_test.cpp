// Windows's file reads and writes: names through the wide API, the kinds refused with the
// Linux program's reasons, the share mode, pipes, and a closed pipe as a failed write.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/win32/win32_text.h"

namespace shudu {
namespace {

std::string TempFolder() {
  wchar_t folder[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, folder);
  return WideToUtf8(std::wstring(folder, length));
}

void Put(const std::string& path, const std::string& bytes) {
  const HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(file);
}

std::string ReadAll(const File& file, FileRead* outcome = nullptr) {
  std::string bytes;
  const FileRead read = ReadWholeFile(file, [&](std::string_view piece) {
    bytes.append(piece);
    return Wanted::kMore;
  });
  if (outcome) *outcome = read;
  return bytes;
}

// Larger than one piece of the read, under a name no ANSI code page holds whole.
TEST(WindowsFiles, ReadsAWholeFileByItsWideName) {
  const std::string path = TempFolder() + "数独 ünï.txt";
  std::string content(200 * 1024, 'x');
  content += "\nend\n";
  Put(path, content);
  EXPECT_EQ(ReadWholeFile(path, content.size()), content);
  std::string why;
  EXPECT_FALSE(ReadWholeFile(path, content.size() - 1, &why));
  EXPECT_NE(why.find("is larger than"), std::string::npos) << why;
  DeleteFileW(Utf8ToWide(path).c_str());
}

TEST(WindowsFiles, RefusesWhatIsNoRegularFileWithTheLinuxReasons) {
  const std::string folder = TempFolder() + "a folder";
  CreateDirectoryW(Utf8ToWide(folder).c_str(), nullptr);
  struct Case {
    std::string path;
    FileKinds kinds;
    const char* reason;
  };
  const Case cases[] = {
      {folder, FileKinds::kRegular, "is a directory"},
      {"NUL", FileKinds::kRegular, "is not a regular file"},
      {"nul", FileKinds::kRegularOrPipe, "is not a regular file or a pipe"},
      {TempFolder() + "no such file.txt", FileKinds::kRegular, "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string why;
    const File file = OpenForReading(c.path, c.kinds, why);
    EXPECT_FALSE(file.IsOpen()) << c.path;
    EXPECT_EQ(why, c.reason) << c.path;
  }
  RemoveDirectoryW(Utf8ToWide(folder).c_str());
}

// Others may read the file while it is read, none may write it.
TEST(WindowsFiles, AFileOpenForWritingIsNotRead) {
  const std::string path = TempFolder() + "being written.txt";
  Put(path, "1,2,3\n");
  const HANDLE writer = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  std::string why;
  EXPECT_FALSE(OpenForReading(path, FileKinds::kRegular, why).IsOpen());
  EXPECT_EQ(why, "is in use by another program");
  CloseHandle(writer);
  std::string why_again;
  const File file = OpenForReading(path, FileKinds::kRegular, why_again);
  ASSERT_TRUE(file.IsOpen()) << why_again;
  // A second reader is welcome meanwhile, and is the same file.
  const File second = OpenForReading(path, FileKinds::kRegular, why_again);
  ASSERT_TRUE(second.IsOpen()) << why_again;
  EXPECT_TRUE(RegularFileIdentity(file));
  EXPECT_EQ(RegularFileIdentity(file), RegularFileIdentity(second));
  EXPECT_EQ(ReadAll(file), "1,2,3\n");
  DeleteFileW(Utf8ToWide(path).c_str());
}

// A pipe is read to its writer's end; a write into a pipe nobody reads fails (there is no
// signal), with the reason the Linux program gives.
TEST(WindowsFiles, PipesEndWithTheirWriterAndFailWithoutAReader) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
  const File writer = File::Borrow(reinterpret_cast<std::intptr_t>(write_end));
  EXPECT_FALSE(IsTerminal(writer));
  EXPECT_FALSE(RegularFileIdentity(writer));
  EXPECT_EQ(WriteAll(writer, "5,3\n"), std::nullopt);
  CloseHandle(write_end);
  FileRead outcome;
  EXPECT_EQ(ReadAll(File::Borrow(reinterpret_cast<std::intptr_t>(read_end)), &outcome), "5,3\n");
  EXPECT_TRUE(outcome.read) << outcome.error;
  CloseHandle(read_end);

  ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
  CloseHandle(read_end);
  EXPECT_EQ(WriteAll(File::Borrow(reinterpret_cast<std::intptr_t>(write_end)), "1\n"),
            std::string("Broken pipe"));
  CloseHandle(write_end);
}

}  // namespace
}  // namespace shudu
