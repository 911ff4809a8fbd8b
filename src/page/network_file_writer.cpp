#include "page/network_file_writer.h"

#include "platform/file_system.h"

void WriteNetworkFile(const std::string& path, const std::string& page) {
  // The byte-order mark, the page, and the file's only line end.
  WriteWholeFile(path, {"\xEF\xBB\xBF", page, "\r\n"});
}
