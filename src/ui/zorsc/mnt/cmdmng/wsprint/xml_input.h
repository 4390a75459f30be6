#pragma once

#include <windows.h>

#include <objidl.h>

#include <string_view>

namespace zorsc::wsprint {

// The bytes of a document as a stream. It lives on the stack and must outlive its reader.
class XmlInput final : public ISequentialStream {
public:
    explicit XmlInput(std::string_view bytes) noexcept : m_rest(bytes) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) noexcept override {
        const bool known = id == __uuidof(IUnknown) || id == __uuidof(ISequentialStream);
        *object = known ? this : nullptr;
        return known ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return 1; }
    ULONG STDMETHODCALLTYPE Release() noexcept override { return 1; }

    // Not every XmlLite keeps a character, a reference or a line end that straddles two reads, so a read stops short
    // at a byte that can be in the middle of none of them.
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG room, ULONG* count) noexcept override {
        size_t size = m_rest.size();
        if (size > room) {
            const size_t last = m_rest.substr(0, room).find_last_of(">; \n");
            size = last == m_rest.npos ? room : last + 1;
        }
        m_rest.remove_prefix(m_rest.copy(static_cast<char*>(buffer), size));
        if (count) *count = static_cast<ULONG>(size);
        return size == 0 ? S_FALSE : S_OK;
    }

    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) noexcept override { return STG_E_ACCESSDENIED; }

private:
    std::string_view m_rest;
};

}  // namespace zorsc::wsprint
