#pragma once

#include <array>
#include <optional>

#include "cmdmng/cmdmng.h"
#include "cmdmng/global_bytes.h"

namespace zorsc::cmdmng {

class CRequestContainer final : public IRequestContainer {
public:
    static constexpr size_t kStringSetSize = 4;
    using StringSet = std::array<GlobalPtr<wchar_t>, kStringSetSize>;

    void SetCacheUsage(BOOL use) override;
    void SetAction(const wchar_t* action) override;
    BOOL SetInputData(const BYTE* data, DWORD size) override;
    void SetTimeout(DWORD milliseconds) override;
    void Release() override { delete this; }
    void SetDeadline(DWORD milliseconds) override;

    const wchar_t* GetAction() const { return m_action.get(); }
    BOOL GetCacheUsage() const { return m_cacheUsage; }
    DWORD GetTimeout() const { return m_timeoutMs; }
    DWORD GetDeadline() const { return m_deadlineMs; }

    // Lends the container's own bytes, until they are replaced. Another global buffer that `*data` holds is freed.
    BOOL GetInputData(BYTE** data, DWORD* size) const;
    std::span<const BYTE> Input() const { return m_input.Bytes(); }

    // Keeps copies of four texts; null drops them.
    void SetStringSet(const wchar_t* const* strings);
    const StringSet* GetStringSet() const { return m_strings ? &*m_strings : nullptr; }

private:
    std::optional<StringSet> m_strings;
    BOOL m_cacheUsage = FALSE;
    GlobalBytes m_input;
    DWORD m_timeoutMs = 0;
    GlobalPtr<wchar_t> m_action;
    DWORD m_deadlineMs = 0;
};

}  // namespace zorsc::cmdmng
