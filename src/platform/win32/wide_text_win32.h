#pragma once

// UTF-8, the form in which paths cross the seam, to and from the UTF-16 of the Windows calls.

#include <string>
#include <string_view>

// The UTF-16 form of utf8; an invalid byte becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);

// The UTF-8 form of wide; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

// The path the ...W calls are given for the UTF-8 path: made absolute (the system resolves "."
// and ".." and takes "/" for "\"), and in the "\\?\" form when it is too long for the ordinary
// form (260 characters), which the system would otherwise refuse.
std::wstring SystemPath(const std::string& utf8Path);

// The folder part of an absolute system path: everything before its last "\".
std::wstring FolderOfSystemPath(const std::wstring& path);
