#include "netcore/util/wide_string.h"

#include <algorithm>
#include <cwctype>
#include <limits>

#include "base/text.h"

namespace zorsc::netcore {
namespace {

constexpr int kBinary = 2;
constexpr int kOctal = 8;
constexpr int kHexadecimal = 16;

wchar_t AsItIs(wchar_t character) {
    return character;
}

wchar_t Upper(wchar_t character) {
    return std::towupper(character);
}

std::wstring_view BeforeNul(std::wstring_view text) noexcept {
    return text.substr(0, text.find(L'\0'));
}

std::wstring Digits(uint64_t value, int radix, const wchar_t* decimalFormat) {
    if (radix != kBinary) {
        return FormatText(radix == kHexadecimal ? L"%I64X" : radix == kOctal ? L"%I64o" : decimalFormat, value);
    }
    std::wstring digits;
    for (int bit = std::numeric_limits<uint64_t>::digits - 1; bit >= 0; --bit) digits += value >> bit & 1 ? L'1' : L'0';
    return digits;
}

}  // namespace

std::wstring_view Trimmed(std::wstring_view text) noexcept {
    constexpr std::wstring_view kBlanks = L" \t";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

CWideString::CWideString(const wchar_t* text) {
    Assign(text);
}

CWideString::CWideString(std::wstring_view text)
    : m_text(BeforeNul(text)), m_capacity(GetLength() + 1 + kSpareCapacity) {}

CWideString::CWideString(const char* utf8) : CWideString(utf8, ViewOf(utf8).size()) {}

CWideString::CWideString(const char* utf8, size_t size)
    : m_text(Widen({utf8, size}, CP_UTF8).value_or(L"")), m_capacity(GetLength()) {
    m_text.resize(BeforeNul(m_text).size());
}

CWideString::CWideString(int64_t value, int radix) : CWideString(Digits(value, radix, L"%I64d")) {}

CWideString::CWideString(uint64_t value, int radix) : CWideString(Digits(value, radix, L"%I64u")) {}

CWideString& CWideString::operator=(const wchar_t* text) {
    return *this = ViewOf(text);
}

CWideString& CWideString::operator=(std::wstring_view text) {
    m_text = BeforeNul(text);
    GrowCapacity();
    return *this;
}

void CWideString::Assign(const wchar_t* text) {
    m_text = ViewOf(text);
    m_capacity = (text ? GetLength() + 1 : 0) + kSpareCapacity;
}

bool CWideString::Append(const wchar_t* text) {
    if (!text) return false;
    m_text += text;
    GrowCapacity();
    return true;
}

void CWideString::GrowCapacity() noexcept {
    if (GetLength() >= m_capacity) m_capacity = GetLength() + kSpareCapacity;
}

bool CWideString::Format(const wchar_t* format, ...) {
    constexpr size_t kMaxLength = 65'534;

    va_list arguments;
    va_start(arguments, format);
    const ScopeExit end([&] { va_end(arguments); });
    const std::wstring text = FormatTextV(format, arguments);

    const bool fits = text.size() <= kMaxLength;
    *this = fits ? text.c_str() : nullptr;
    return fits;
}

bool CWideString::Replace(const wchar_t* searched, const wchar_t* replacement) {
    const std::wstring_view pattern = ViewOf(searched);
    if (pattern.empty() || !replacement) return false;

    std::wstring result;
    std::wstring_view rest = m_text;
    for (size_t found = rest.find(pattern); found != rest.npos; found = rest.find(pattern)) {
        result.append(rest.substr(0, found)).append(replacement);
        rest.remove_prefix(found + pattern.size());
    }
    Assign(result.append(rest).c_str());
    return true;
}

void CWideString::Trim() {
    m_text = Trimmed(m_text);
    m_capacity = GetLength() + 1;
}

int CWideString::Compare(const wchar_t* text) const noexcept {
    return std::clamp(View().compare(ViewOf(text)), -1, 1);
}

int CWideString::CompareNoCase(const wchar_t* text) const noexcept {
    return std::ranges::equal(m_text, ViewOf(text), {}, Upper, Upper) ? 0 : 1;
}

int CWideString::FindChar(int start, wchar_t character) const noexcept {
    const size_t found = start < 0 ? m_text.npos : m_text.find(character, start);
    return found == m_text.npos ? kNotFound : static_cast<int>(found);
}

bool CWideString::Mid(int start, int count, CWideString& part) const {
    if (start < 0 || count < 0 || count > m_capacity - start) return false;
    part = View().substr(std::min(start, GetLength()), count);
    return true;
}

int CWideString::Tokenize(int start, const wchar_t* delimiter, CWideString& token) const {
    return Split(start, ViewOf(delimiter), AsItIs, token);
}

int CWideString::TokenizeNoCase(int start, const wchar_t* delimiter, CWideString& token) const {
    return Split(start, ViewOf(delimiter), Upper, token);
}

int CWideString::Split(int start, std::wstring_view delimiter, wchar_t (*fold)(wchar_t), CWideString& token) const {
    if (start < 0 || start > m_capacity) return kNotFound;

    const std::wstring_view rest = View().substr(std::min(start, GetLength()));
    const auto same = [&](wchar_t a, wchar_t b) { return fold(a) == fold(b); };
    const auto found = delimiter.empty()
                           ? rest.end()
                           : std::search(rest.begin(), rest.end(), delimiter.begin(), delimiter.end(), same);
    const size_t length = found - rest.begin();
    token = rest.substr(0, length);
    return length == rest.size() ? kNotFound : start + static_cast<int>(length + delimiter.size());
}

void CWideString::ToUpper(CWideString& upper) const {
    upper = *this;
    std::ranges::transform(upper.m_text, upper.m_text.begin(), Upper);
}

int CWideString::ToUTF8(char* buffer, int size) const {
    const std::string utf8 = Narrow(m_text, CP_UTF8).value_or("");
    const int needed = static_cast<int>(utf8.size());
    if (buffer && size >= needed) std::ranges::copy(utf8, buffer);
    return needed;
}

int CWideString::CopyTo(wchar_t* buffer, int size) const noexcept {
    const int needed = GetLength() + 1;
    if (buffer && size >= needed) std::fill(std::ranges::copy(m_text, buffer).out, buffer + size, L'\0');
    return needed;
}

}  // namespace zorsc::netcore
