#include "common/help/window_types.h"

#include <array>
#include <string>

#include "base/guard.h"
#include "base/text.h"
#include "base/unique.h"
#include "common/bounded_text.h"
#include "common/help/html_help.h"
#include "common/memory.h"

namespace zorsc::common {
namespace {

static_assert(sizeof(HH_WINTYPE) == 280);

constexpr wchar_t kUpdateSuffix[] = L"_upd";

constexpr std::array kCopiedTexts = {
    &HH_WINTYPE::pszCaption, &HH_WINTYPE::pszToc,      &HH_WINTYPE::pszIndex,
    &HH_WINTYPE::pszFile,    &HH_WINTYPE::pszHome,     &HH_WINTYPE::pszJump1,
    &HH_WINTYPE::pszJump2,   &HH_WINTYPE::pszUrlJump1, &HH_WINTYPE::pszUrlJump2,
};

struct WindowTypeTraits : NullIsNone<HH_WINTYPE*> {
    static void Close(HH_WINTYPE* type) noexcept { FreeHelpWinTypeCopy(type); }
};
using UniqueWindowType = Unique<WindowTypeTraits>;

UniqueWindowType CopyOf(const HH_WINTYPE& type) noexcept {
    UniqueWindowType copy(AllocGlobal<HH_WINTYPE>().release());
    return CopyHelpWinType(&type, copy.get(), sizeof type) ? std::move(copy) : UniqueWindowType();
}

HH_WINTYPE PlainPopupType(HWND caller) noexcept {
    constexpr RECT kRectangle = {0, 0, 320, 174};

    HH_WINTYPE type = {};
    type.cbStruct = sizeof type;
    type.hwndCaller = caller;
    type.fsValidMembers = HHWIN_PARAM_PROPERTIES | HHWIN_PARAM_EXSTYLES | HHWIN_PARAM_RECT | HHWIN_PARAM_SHOWSTATE;
    type.fsWinProperties = HHWIN_PROP_NO_TOOLBAR;
    type.dwStyles = WS_POPUP | WS_THICKFRAME;
    type.dwExStyles = WS_EX_TOOLWINDOW;
    type.rcWindowPos = kRectangle;
    type.nShowState = SW_RESTORE;
    return type;
}

// The viewer reads the name of a type as ANSI text, whatever the member's declaration says.
std::optional<std::string> TypeNameOf(std::wstring_view text) {
    std::optional<std::string> name = Narrow(text, CP_ACP);
    return name && name->size() <= MAX_PATH ? std::move(name) : std::nullopt;
}

bool Define(HWND window, const wchar_t* file, HH_WINTYPE& type, const std::string& name) noexcept {
    type.pszType = reinterpret_cast<const wchar_t*>(name.c_str());
    return DefineWindowType(window, file, type);
}

RECT MovedTo(RECT rectangle, LONG left, LONG top) noexcept {
    OffsetRect(&rectangle, left - rectangle.left, top - rectangle.top);
    return rectangle;
}

RECT PlacedAt(const RECT& rectangle, HelpPosition position) noexcept {
    RECT area = {};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return rectangle;

    const LONG lastLeft = area.right - (rectangle.right - rectangle.left);
    const LONG lastTop = area.bottom - (rectangle.bottom - rectangle.top);
    switch (position) {
        case HelpPosition::Centre: return MovedTo(rectangle, (area.left + lastLeft) / 2, (area.top + lastTop) / 2);
        case HelpPosition::TopLeft: return MovedTo(rectangle, area.left, area.top);
        case HelpPosition::TopRight: return MovedTo(rectangle, lastLeft, area.top);
        case HelpPosition::BottomLeft: return MovedTo(rectangle, area.left, lastTop);
        case HelpPosition::BottomRight: return MovedTo(rectangle, lastLeft, lastTop);
        default: return rectangle;
    }
}

RECT PlacedUnder(const RECT& rectangle, HWND anchor) noexcept {
    constexpr LONG kDrop = 10;

    RECT place = {};
    if (!GetWindowRect(anchor, &place)) return PlacedAt(rectangle, HelpPosition::Centre);
    return MovedTo(rectangle, place.left - (rectangle.right - rectangle.left) / 2, place.top + kDrop);
}

}  // namespace

BOOL CopyHelpWinType(const HH_WINTYPE* source, HH_WINTYPE* destination, DWORD destinationSize) noexcept {
    if (!source || !destination || destinationSize < sizeof *destination) return FALSE;

    std::array<GlobalPtr<void>, kCopiedTexts.size()> texts;
    for (size_t index = 0; index < texts.size(); ++index) {
        const wchar_t* text = source->*kCopiedTexts[index];
        if (source->fUniCodeStrings) {
            texts[index].reset(GlobalStrDupW(text));
        } else {
            texts[index].reset(GlobalStrDupA(reinterpret_cast<const char*>(text)));
        }
        if (text && !texts[index]) return FALSE;
    }

    *destination = *source;
    for (size_t index = 0; index < texts.size(); ++index) {
        destination->*kCopiedTexts[index] = static_cast<wchar_t*>(texts[index].release());
    }
    return TRUE;
}

void FreeHelpWinTypeCopy(HH_WINTYPE* copy) noexcept {
    if (!copy) return;
    for (const auto text : kCopiedTexts) FreeGlobalBuffer(const_cast<wchar_t*>(copy->*text));
    FreeGlobalBuffer(copy);
}

wchar_t* SetupUpdateWindowType(HWND window, const wchar_t* file, int /*topicNumber*/, const wchar_t* typeText,
                               const wchar_t* target, HelpPosition position) noexcept {
    if (!window || !file || !target || position == HelpPosition::None) return nullptr;
    return Guarded(nullptr, [&]() -> wchar_t* {
        const std::wstring placedTarget = std::wstring(target) + (typeText ? kUpdateSuffix : L"");
        FoundWindowType found = FindWindowType(window, placedTarget.c_str());
        if (found.open) return GlobalStrDupW(placedTarget.c_str());
        if (!found.type) found = FindWindowType(window, target);
        if (!found.type || found.open || !typeText) return nullptr;

        const UniqueWindowType type = CopyOf(*found.type);
        const std::optional<std::string> name = TypeNameOf(std::wstring(typeText) + kUpdateSuffix);
        if (!type || !name) return nullptr;
        type->rcWindowPos = PlacedAt(type->rcWindowPos, position);
        return Define(window, file, *type.get(), *name) ? GlobalStrDupW(placedTarget.c_str()) : nullptr;
    });
}

BOOL SetupHelpPopupWindowType(void* /*unused*/, HWND window, HWND anchor, const wchar_t* file,
                              const wchar_t* typeSuffix, const wchar_t* typeName) noexcept {
    if (!file || !typeSuffix || !typeName) return FALSE;
    const LongPath target = LongPath(file) + typeSuffix;
    const std::optional<std::string> name = Guarded({}, [&] { return TypeNameOf(typeName); });
    if (!target || !name) return FALSE;

    const HH_WINTYPE* existing = FindWindowType(window, target.c_str()).type;
    const UniqueWindowType type = CopyOf(existing ? *existing : PlainPopupType(window));
    if (!type) return FALSE;
    type->rcWindowPos = PlacedUnder(type->rcWindowPos, anchor);
    Define(window, file, *type.get(), *name);
    return TRUE;
}

}  // namespace zorsc::common
