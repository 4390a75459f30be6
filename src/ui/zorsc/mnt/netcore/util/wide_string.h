#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zorsc::netcore {

// The text without the spaces and tabs at its ends.
std::wstring_view Trimmed(std::wstring_view text) noexcept;

// UTF-16 text that ends at its first NUL. A null text counts as empty.
//
// The capacity is a number that the operations keep, and against which Mid and Tokenize check their indexes; no memory
// is set aside for it.
class CWideString {
public:
    static constexpr int kNotFound = -1;

    CWideString() noexcept = default;
    CWideString(const wchar_t* text);
    explicit CWideString(std::wstring_view text);
    CWideString(const CWideString& other) : CWideString(other.View()) {}
    explicit CWideString(const char* utf8);
    CWideString(const char* utf8, size_t size);

    // Radix 2 gives all 64 digits; any radix but 2, 8 and 16 gives decimal.
    CWideString(int64_t value, int radix);
    CWideString(uint64_t value, int radix);

    // These keep the capacity while the text fits it; Assign sizes it anew.
    CWideString& operator=(const CWideString& other) { return *this = other.View(); }
    CWideString& operator=(const wchar_t* text);
    CWideString& operator=(std::wstring_view text);
    void Assign(const wchar_t* text);

    const wchar_t* GetString() const noexcept { return m_text.c_str(); }
    const wchar_t* GetBuffer() const noexcept { return GetString(); }
    std::wstring_view View() const noexcept { return m_text; }
    int GetLength() const noexcept { return static_cast<int>(m_text.size()); }
    int GetCapacity() const noexcept { return m_capacity; }

    // 0 outside the text.
    wchar_t GetAt(int index) const noexcept { return index >= 0 && index < GetLength() ? m_text[index] : L'\0'; }

    // False for a null text.
    bool Append(const wchar_t* text);
    void Clear() noexcept { m_text.clear(); }

    // By Windows' rules. False, and empty, when the output is longer than 65,534 characters.
    bool Format(const wchar_t* format, ...);

    // Every occurrence, from left to right. False for a null argument and when there is nothing to search for.
    bool Replace(const wchar_t* searched, const wchar_t* replacement);
    void Trim();

    // -1, 0 or 1, by code unit.
    int Compare(const wchar_t* text) const noexcept;
    // 0 for equal.
    int CompareNoCase(const wchar_t* text) const noexcept;

    int FindChar(int start, wchar_t character) const noexcept;

    // False when the range lies beyond the capacity.
    bool Mid(int start, int count, CWideString& part) const;

    // The text from `start` to the next delimiter. Gives the index behind that, or kNotFound with the last token.
    int Tokenize(int start, const wchar_t* delimiter, CWideString& token) const;
    int TokenizeNoCase(int start, const wchar_t* delimiter, CWideString& token) const;

    void ToUpper(CWideString& upper) const;

    // Both give the size that is needed, and write only to a buffer that has it. ToUTF8 neither counts nor writes a
    // NUL.
    int ToUTF8(char* buffer, int size) const;
    int CopyTo(wchar_t* buffer, int size) const noexcept;

private:
    static constexpr int kSpareCapacity = 512;

    void GrowCapacity() noexcept;
    int Split(int start, std::wstring_view delimiter, wchar_t (*fold)(wchar_t), CWideString& token) const;

    std::wstring m_text;
    int m_capacity = kSpareCapacity;
};

}  // namespace zorsc::netcore
