#pragma once

#include <windows.h>

#include <cstdint>

#include "netcore/util/wide_string.h"

namespace zorsc::netcore {

class CUtility {
public:
    static constexpr int kDecimal = 10;

    // Paths, files and folders: utility_files.cpp.

    // Joins the two with one backslash.
    static bool CombinePath(CWideString& base, const CWideString& part);
    static bool SplitPath(const CWideString& path, CWideString& drive, CWideString& directory, CWideString& fileName,
                          CWideString& extension);

    // Every level of a path with a drive, up to its last backslash.
    static bool CreateDirectories(const CWideString& path);
    static bool FileExists(const CWideString& path) noexcept;
    static bool DirectoryExists(const CWideString& path) noexcept;

    // Directories end in a backslash. The module is the one that holds this code.
    static bool GetModuleDirectory(CWideString& directory);
    static bool GetExecutablePath(CWideString& path);
    static bool GetExecutableDirectory(CWideString& directory);
    static bool GetTempPath(CWideString& directory);

    static bool ExploreFolder(const CWideString& folder) noexcept;
    static bool ShowOpenFileDialog(HWND owner, CWideString& path, const CWideString& initialDirectory);

    // Conversions: utility_text.cpp.

    // Without a buffer it gives the size that is needed; with one of that size it converts, and gives 0.
    static int WideToUTF8(const CWideString& text, uint8_t* buffer, bool withMark);
    // Skips a byte order mark that has text behind it. Gives 0.
    static int UTF8ToWide(const uint8_t* bytes, uint32_t count, CWideString& text);

    // Reads "address", "address%zone" or either in brackets. The address itself is not checked.
    static bool ParseIPV6Address(const CWideString& text, CWideString& bare, bool& hasZone, uint32_t& zoneIndex);

    // The number that the text begins with, which must be within the signed 32-bit range.
    static bool StringToUInt(const CWideString& text, int base, uint32_t& value) noexcept;
    static bool DecimalStringToUInt(const CWideString& text, uint32_t& value) noexcept;

    // 0 for a text without a number.
    static uint32_t StringToULong(const CWideString& text) noexcept;
    static double StringToDouble(const CWideString& text) noexcept;
};

}  // namespace zorsc::netcore
