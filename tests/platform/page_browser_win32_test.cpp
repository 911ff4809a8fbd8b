// Opening a written page under wine, with a stand-in for the browser registered for ".htm"
// pages that records what it was asked to open, and a page saved under a name that the shell
// would run.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/page_browser.h"
#include "support/temp_folder.h"

namespace {

// Sets the default value of key (below the machine's classes) to value, and removes the keys
// it made when it goes.
class TRegisteredValue {
 public:
  TRegisteredValue(const std::wstring& key, const std::wstring& value) : Key(key) {
    const std::wstring path = L"Software\\Classes\\" + key;
    HKEY opened = nullptr;
    Made = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                           &opened, nullptr) == ERROR_SUCCESS;
    if (!Made) return;
    const auto* bytes = reinterpret_cast<const BYTE*>(value.c_str());
    RegSetValueExW(opened, nullptr, 0, REG_SZ, bytes,
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
  }
  ~TRegisteredValue() {
    if (Made) RegDeleteTreeW(HKEY_LOCAL_MACHINE, (L"Software\\Classes\\" + Key).c_str());
  }
  TRegisteredValue(const TRegisteredValue&) = delete;
  TRegisteredValue& operator=(const TRegisteredValue&) = delete;

  bool Made = false;

 private:
  std::wstring Key;
};

// The saved default value of HKEY_CLASSES_ROOT\.htm, put back when this goes.
class TSavedPageClass {
 public:
  TSavedPageClass() {
    wchar_t value[256] = {};
    LONG size = sizeof value;
    if (RegQueryValueW(HKEY_CLASSES_ROOT, L".htm", value, &size) == ERROR_SUCCESS) Saved = value;
  }
  ~TSavedPageClass() {
    if (Saved.empty()) return;
    RegSetValueW(HKEY_CLASSES_ROOT, L".htm", REG_SZ, Saved.c_str(),
                 static_cast<DWORD>(Saved.size() * sizeof(wchar_t)));
  }
  TSavedPageClass(const TSavedPageClass&) = delete;
  TSavedPageClass& operator=(const TSavedPageClass&) = delete;

 private:
  std::wstring Saved;
};

std::wstring Wide(const std::string& text) { return std::filesystem::path(text).wstring(); }

bool AppearsWithin(const std::string& path, std::chrono::milliseconds wait) {
  const auto end = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < end) {
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A page saved as "x.bat" held a script, which the shell's "open" ran; a node name could write
// into it. Only a name that says page is opened, by the program registered for pages.
TEST(PageBrowserTest, OnlyAPageIsOpenedAndByTheBrowserOfPages) {
  TTempFolder folder;
  const std::string opened = folder.PathOf("opened.txt");
  const std::string ran = folder.PathOf("ran.txt");
  const TSavedPageClass saved;
  const TRegisteredValue pageClass(L".htm", L"QuenvaleTestPage");
  const TRegisteredValue command(L"QuenvaleTestPage\\shell\\open\\command",
                                 L"cmd.exe /c echo %1>>\"" + Wide(opened) + L"\"");
  ASSERT_TRUE(pageClass.Made && command.Made);
  SetEnvironmentVariableW(Wide(NoBrowserVariable).c_str(), nullptr);

  const std::string script = folder.Write("page.bat", "@echo ran>\"" + ran + "\"\r\n");
  const std::string link = folder.Write("page.url", "[InternetShortcut]\r\nURL=file:///C:/\r\n");
  OpenInBrowser(script);
  OpenInBrowser(link);
  const std::string page = folder.Write("network.htm", "<html></html>");
  OpenInBrowser(page);
  SetEnvironmentVariableW(Wide(NoBrowserVariable).c_str(), L"1");

  ASSERT_TRUE(AppearsWithin(opened, std::chrono::seconds(20)));
  EXPECT_NE(ReadWholeFile(opened).find("network.htm"), std::string::npos) << ReadWholeFile(opened);
  EXPECT_EQ(ReadWholeFile(opened).find("page."), std::string::npos) << ReadWholeFile(opened);
  EXPECT_FALSE(AppearsWithin(ran, std::chrono::seconds(2)));
}

}  // namespace
