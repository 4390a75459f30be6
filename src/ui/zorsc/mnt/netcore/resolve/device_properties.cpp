#include "netcore/resolve/device_properties.h"

#include <cstring>

#include "base/read_sized.h"
#include "base/text.h"

namespace zorsc::netcore {
namespace {

constexpr const wchar_t* kTypeNames[] = {
    L"REG_NONE",
    L"REG_SZ",
    L"REG_EXPAND_SZ",
    L"REG_BINARY",
    L"REG_DWORD_LITTLE_ENDIAN",
    L"REG_DWORD_BIG_ENDIAN",
    L"REG_LINK",
    L"REG_MULTI_SZ",
    L"REG_RESOURCE_LIST",
    L"REG_FULL_RESOURCE_DESCRIPTOR",
    L"REG_RESOURCE_REQUIREMENTS_LIST",
    L"REG_QWORD_LITTLE_ENDIAN",
};

constexpr const wchar_t* kPropertyNames[] = {
    L"SPDRP_DEVICEDESC",
    L"SPDRP_HARDWAREID",
    L"SPDRP_COMPATIBLEIDS",
    L"SPDRP_UNUSED0",
    L"SPDRP_SERVICE",
    L"SPDRP_UNUSED1",
    L"SPDRP_UNUSED2",
    L"SPDRP_CLASS",
    L"SPDRP_CLASSGUID",
    L"SPDRP_DRIVER",
    L"SPDRP_CONFIGFLAGS",
    L"SPDRP_MFG",
    L"SPDRP_FRIENDLYNAME",
    L"SPDRP_LOCATION_INFORMATION",
    L"SPDRP_PHYSICAL_DEVICE_OBJECT_NAME",
    L"SPDRP_CAPABILITIES",
    L"SPDRP_UI_NUMBER",
    L"SPDRP_UPPERFILTERS",
    L"SPDRP_LOWERFILTERS",
    L"SPDRP_BUSTYPEGUID",
    L"SPDRP_LEGACYBUSTYPE",
    L"SPDRP_BUSNUMBER",
    L"SPDRP_ENUMERATOR_NAME",
    L"SPDRP_SECURITY",
    L"SPDRP_SECURITY_SDS",
    L"SPDRP_DEVTYPE",
    L"SPDRP_EXCLUSIVE",
    L"SPDRP_CHARACTERISTICS",
    L"SPDRP_ADDRESS",
    L"SPDRP_UI_NUMBER_DESC_FORMAT",
    L"SPDRP_DEVICE_POWER_DATA",
    L"SPDRP_REMOVAL_POLICY",
    L"SPDRP_REMOVAL_POLICY_HW_DEFAULT",
    L"SPDRP_REMOVAL_POLICY_OVERRIDE",
    L"SPDRP_INSTALL_STATE",
    L"SPDRP_LOCATION_PATHS",
    L"SPDRP_BASE_CONTAINERID",
};
static_assert(std::size(kPropertyNames) == SPDRP_BASE_CONTAINERID + 1);

bool LookUp(std::span<const wchar_t* const> names, DWORD number, CWideString& name) {
    name = number < names.size() ? names[number] : nullptr;
    return number < names.size();
}

std::wstring DescribeList(std::span<const BYTE> value) {
    std::wstring text;
    for (auto item = TextWithin<wchar_t>(value); !item.empty(); item = TextWithin<wchar_t>(value)) {
        text.append(L"\r\n\t\t\t").append(item);
        value = value.subspan(std::min(value.size(), (item.size() + 1) * sizeof(wchar_t)));
    }
    return text;
}

std::wstring DescribeValue(DWORD type, std::span<const BYTE> value) {
    if (type == REG_SZ) return std::wstring(TextWithin<wchar_t>(value));
    if (type == REG_MULTI_SZ) return DescribeList(value);
    if (type != REG_DWORD) return L"Other Data";

    DWORD number = 0;
    std::memcpy(&number, value.data(), std::min(value.size(), sizeof number));
    return FormatText(L"%lu", number);
}

std::wstring DescribeProperty(HDEVINFO list, SP_DEVINFO_DATA& device, DWORD property) {
    DWORD type = REG_NONE;
    DWORD valueSize = 0;
    const auto value = ThrowIfExhausted(ReadSized<BYTE>([&](BYTE* buffer, DWORD size, DWORD* needed) {
        valueSize = size;
        return SetupDiGetDeviceRegistryPropertyW(list, &device, property, &type, buffer, size, needed);
    }));
    if (!value) return L"NO DATA";

    CWideString typeName;
    GetRegTypeName(type, typeName);
    return DescribeValue(type, {value.get(), valueSize}) + FormatText(L"(%s)", typeName.GetString());
}

}  // namespace

bool GetRegTypeName(DWORD type, CWideString& name) {
    return LookUp(kTypeNames, type, name);
}

bool GetSpdrpName(DWORD property, CWideString& name) {
    return LookUp(kPropertyNames, property, name);
}

bool DumpDeviceProperties(HDEVINFO list, SP_DEVINFO_DATA& device, CWideString& text) {
    std::wstring dump;
    for (DWORD property = 0; property < std::size(kPropertyNames); ++property) {
        dump += FormatText(L"%s(%lu):\t%s\r\n", kPropertyNames[property], property,
                           DescribeProperty(list, device, property).c_str());
    }
    text = dump;
    return true;
}

}  // namespace zorsc::netcore
