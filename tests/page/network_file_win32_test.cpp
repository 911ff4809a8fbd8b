#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "page/network_file_writer.h"
#include "platform/win32/wide_text_win32.h"
#include "platform/win32/writer_calls_win32.h"
#include "support/failure_of.h"
#include "support/held_file_win32.h"
#include "support/temp_folder.h"

namespace {

const std::string Page = "<html>page</html>";
const std::string PageFile = "\xEF\xBB\xBF<html>page</html>\r\n";

TEST(NetworkFileTest, PageHeldOpenElsewhereIsASharingViolationAndStaysAsItWas) {
  TTempFolder folder;
  const std::string path = folder.Write("network.htm", "earlier");
  {
    const THeldFile holder(path);
    const EInOutError e = FailureOf([&] { WriteNetworkFile(path, Page); });
    EXPECT_EQ(e.ErrorNumber, 32);
    EXPECT_STREQ(e.what(), "I/O error 32");
  }
  EXPECT_EQ(ReadWholeFile(path), "earlier");
  EXPECT_EQ(folder.ListEntries(), "network.htm");
}

// A full disk part way, as the system would report it: the page is not lost.
TEST(NetworkFileTest, WriteFailingPartWayLeavesTheEarlierFile) {
  static DWORD room = 0;
  room = 4096;
  const auto fillingWrite = [](HANDLE handle, LPCVOID data, DWORD size, LPDWORD written,
                               LPOVERLAPPED overlapped) -> BOOL {
    if (size > room) {
      ::SetLastError(ERROR_DISK_FULL);
      return FALSE;
    }
    room -= size;
    return ::WriteFile(handle, data, size, written, overlapped);
  };
  TTempFolder folder;
  const std::string earlier = folder.Write("earlier.htm", "earlier page");
  const TWriterCalls saved = WriterCalls();
  WriterCalls().WriteFile = fillingWrite;
  const EInOutError replacing =
      FailureOf([&] { WriteNetworkFile(earlier, std::string(8192, 'p')); });
  const EInOutError creating =
      FailureOf([&] { WriteNetworkFile(folder.PathOf("new.htm"), std::string(8192, 'p')); });
  WriterCalls() = saved;
  for (const EInOutError& e : {replacing, creating}) {
    EXPECT_EQ(e.ErrorNumber, 112);
    EXPECT_STREQ(e.what(), "I/O error 112");
  }
  EXPECT_EQ(ReadWholeFile(earlier), "earlier page");
  EXPECT_EQ(folder.ListEntries(), "earlier.htm");
}

TEST(NetworkFileTest, FailingReplacementLeavesTheEarlierFileAndNoTemporary) {
  TTempFolder folder;
  const std::string earlier = folder.Write("earlier.htm", "earlier page");
  const TWriterCalls saved = WriterCalls();
  WriterCalls().MoveFileEx = [](LPCWSTR, LPCWSTR, DWORD) -> BOOL {
    ::SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  };
  const EInOutError e = FailureOf([&] { WriteNetworkFile(earlier, Page); });
  WriterCalls() = saved;
  EXPECT_EQ(e.ErrorNumber, 32);
  EXPECT_EQ(ReadWholeFile(earlier), "earlier page");
  EXPECT_EQ(folder.ListEntries(), "earlier.htm");
}

TEST(NetworkFileTest, ReplacedFileKeepsItsAttributes) {
  TTempFolder folder;
  const std::string path = folder.Write("hidden.htm", "earlier");
  ASSERT_TRUE(::SetFileAttributesW(SystemPath(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
  WriteNetworkFile(path, Page);
  EXPECT_EQ(ReadWholeFile(path), PageFile);
  EXPECT_EQ(::GetFileAttributesW(SystemPath(path).c_str()) & FILE_ATTRIBUTE_HIDDEN,
            DWORD{FILE_ATTRIBUTE_HIDDEN});
}

// included.
TEST(NetworkFileTest, PageHeldWithoutSharingItsDeletionLeavesNoTemporary) {
  TTempFolder folder;
  const std::string path = folder.Write("network.htm", "earlier");
  {
    const HANDLE holder =
        ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const EInOutError e = FailureOf([&] { WriteNetworkFile(path, Page); });
    ::CloseHandle(holder);
    EXPECT_EQ(e.ErrorNumber, 32);
  }
  EXPECT_EQ(ReadWholeFile(path), "earlier");
  EXPECT_EQ(folder.ListEntries(), "network.htm");
}

// Another program opens and closes the page over and over, without sharing its deletion: a
// replacement may then fail at any moment, as "I/O error 32", but never leaves a file behind
// (ReplaceFileW under wine left its own rfXXXX.tmp), and the page is always whole.
TEST(NetworkFileTest, PageOpenedAndClosedElsewhereInALoopLeavesNoFileBehind) {
  TTempFolder folder;
  const std::string path = folder.Write("network.htm", "earlier");
  const std::wstring name = SystemPath(path);
  std::atomic<bool> stop = false;
  std::thread holder([&] {
    while (!stop) {
      const HANDLE held =
          ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
    }
  });
  std::vector<std::string> written = {"earlier"};
  int failed = 0;
  for (int run = 0; run < 150; ++run) {
    const std::string page = Page + std::to_string(run);
    try {
      WriteNetworkFile(path, page);
      written.push_back("\xEF\xBB\xBF" + page + "\r\n");
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.ErrorNumber, 32) << e.what();
      ++failed;
    }
  }
  stop = true;
  holder.join();
  EXPECT_EQ(folder.ListEntries(), "network.htm") << failed << " of 150 failed";
  const std::string last = ReadWholeFile(path);
  EXPECT_NE(std::find(written.begin(), written.end(), last), written.end()) << last;
}

// Runs a program of the Unix host that wine runs on, in folder, and waits until done says it has
// done its work: wine gives no handle to wait on for such a process. False where there is no
// such host or it does not finish.
bool RunOnTheUnixHost(const wchar_t* program, std::wstring commandLine, const TTempFolder& folder,
                      const std::function<bool()>& done) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.Path().wstring().c_str(), &startup, &process)) {
    return false;
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  for (int waits = 0; waits < 200 && !done(); ++waits) ::Sleep(50);
  return done();
}

bool Exists(const std::string& path) {
  return ::GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A Unix symbolic link, link.htm, to real.htm in folder, made and removed on the host: wine's
// own DeleteFileW would remove the file it names instead.
class TUnixLink {
 public:
  explicit TUnixLink(const TTempFolder& folder) : Folder(folder) {
    Made = RunOnTheUnixHost(L"Z:\\bin\\ln", L"ln -s real.htm link.htm", Folder,
                            [&] { return Exists(Folder.PathOf("link.htm")); });
  }
  ~TUnixLink() {
    if (Made) {
      RunOnTheUnixHost(L"Z:\\bin\\rm", L"rm link.htm", Folder,
                       [&] { return Folder.ListEntries().find("link.htm") == std::string::npos; });
    }
  }
  TUnixLink(const TUnixLink&) = delete;
  TUnixLink& operator=(const TUnixLink&) = delete;
  bool Made = false;

 private:
  const TTempFolder& Folder;
};

// Under wine a Unix symbolic link looks like a plain file (no reparse point): the system opens
// the file it names. That file receives the page, is never removed, and the link stays a link.
TEST(NetworkFileTest, UnixSymbolicLinkWritesTheFileItNames) {
  TTempFolder folder;
  const std::string real = folder.Write("real.htm", "earlier page");
  const std::string link = folder.PathOf("link.htm");
  const TUnixLink made(folder);
  if (!made.Made) GTEST_SKIP() << "no Unix host to make a symbolic link on";
  WriteNetworkFile(link, Page);
  EXPECT_EQ(ReadWholeFile(real), PageFile);
  EXPECT_EQ(folder.ListEntries(), "link.htm real.htm");
  // Still one file under two names: a change through one shows through the other.
  folder.Write("real.htm", "changed");
  EXPECT_EQ(ReadWholeFile(link), "changed");
}

// The page's name becomes a link to another file while the new page is written (here, by the
// time the first bytes go out): the replacement takes the name, link or not, and never touches
// the file the link names.
const TTempFolder* SwapFolder = nullptr;
bool Swapped = false;

TEST(NetworkFileTest, NameSwappedForALinkWhileWritingLeavesWhatTheLinkNames) {
  TTempFolder folder;
  const std::string page = folder.Write("link.htm", "earlier page");
  const std::string victim = folder.Write("real.htm", "another file");
  if (!RunOnTheUnixHost(L"Z:\\bin\\true", L"true", folder, [] { return true; })) {
    GTEST_SKIP() << "no Unix host to make a symbolic link on";
  }
  SwapFolder = &folder;
  Swapped = false;
  const TWriterCalls saved = WriterCalls();
  WriterCalls().WriteFile = [](HANDLE handle, LPCVOID data, DWORD size, LPDWORD written,
                               LPOVERLAPPED overlapped) -> BOOL {
    if (!Swapped) {
      Swapped = true;
      RunOnTheUnixHost(L"Z:\\bin\\ln", L"ln -sf real.htm link.htm", *SwapFolder, [] {
        return ReadWholeFile(SwapFolder->PathOf("link.htm")) == "another file";
      });
    }
    return ::WriteFile(handle, data, size, written, overlapped);
  };
  try {
    WriteNetworkFile(page, Page);
  } catch (const EInOutError&) {
    // Refusing is sound too; what matters is the other file.
  }
  WriterCalls() = saved;
  ASSERT_TRUE(Swapped);
  EXPECT_EQ(ReadWholeFile(victim), "another file");
  EXPECT_EQ(folder.ListEntries(), "link.htm real.htm");
}

// A second name of the same file would be parted from it by a replacement: such a file is
// written in place, and both names show the new page.
TEST(NetworkFileTest, HardLinkedFileIsWrittenInPlace) {
  TTempFolder folder;
  const std::string first = folder.Write("first.htm", "earlier page, longer than the new one");
  const std::string second = folder.PathOf("second.htm");
  ASSERT_TRUE(::CreateHardLinkW(SystemPath(second).c_str(), SystemPath(first).c_str(), nullptr));
  WriteNetworkFile(second, Page);
  EXPECT_EQ(ReadWholeFile(first), PageFile);
  EXPECT_EQ(ReadWholeFile(second), PageFile);
  EXPECT_EQ(folder.ListEntries(), "first.htm second.htm");
}

// A device cannot be replaced, nor a temporary file made beside it: it takes the bytes as they
// come.
TEST(NetworkFileTest, DeviceIsWrittenInPlace) { EXPECT_NO_THROW(WriteNetworkFile("NUL", Page)); }

TEST(NetworkFileTest, NamesOutsideTheCodePageAreWritten) {
  TTempFolder folder;
  const std::string name = "\xE7\xBD\x91\xE7\xBB\x9C Zo\xC3\xAB.htm";
  WriteNetworkFile(folder.Path().string() + "\\" + name, Page);
  std::ifstream file(folder.Path() / std::u8string(name.begin(), name.end()), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), PageFile);
}

}  // namespace
