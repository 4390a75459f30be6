#pragma once

namespace zorsc::sc {

struct OdraTemplate {
    const wchar_t* text;  // Its first %s takes the service type's name, its second the parameters.
    const char* responseName;
};

// Only the preprocessor joins literals.
#define ODRA_COMMON_ROOT "<cmd xmlns:odra=\"" ZORSC_NAMESPACE_BASE "/ns/cmd/2008/07/common/\""
#define ODRA_VENDOR_ROOT ODRA_COMMON_ROOT "\r\n\txmlns:dwk=\"" ZORSC_NAMESPACE_BASE "/ns/cmd/2008/07/orvia/\""
// clang-format off
#define ODRA_TEMPLATE(root, operation, serviceType, parameters)                                              \
    {L"<?xml version=\"1.0\" encoding=\"utf-8\"?>" root "><odra:contents><odra:operation>" operation          \
     "</odra:operation><odra:param_set servicetype=\"" serviceType "\">" parameters                           \
     "</odra:param_set></odra:contents></cmd>",                                                               \
     operation "Response"}
// clang-format on
#define ODRA_PLAIN(operation) ODRA_TEMPLATE(ODRA_COMMON_ROOT, operation, "%s", "%s")
#define ODRA_VENDOR(operation) ODRA_TEMPLATE(ODRA_VENDOR_ROOT, operation, "%s", "%s")

namespace OdraCommandTemplates {

inline constexpr OdraTemplate kGetCapability = ODRA_PLAIN("GetCapability");
inline constexpr OdraTemplate kGetConfiguration = ODRA_PLAIN("GetConfiguration");
inline constexpr OdraTemplate kGetStatus = ODRA_PLAIN("GetStatus");
inline constexpr OdraTemplate kStartResource = ODRA_PLAIN("StartResource");
inline constexpr OdraTemplate kReceiveData = ODRA_PLAIN("ReceiveData");
inline constexpr OdraTemplate kEndResource = ODRA_PLAIN("EndResource");
inline constexpr OdraTemplate kStartJobVendor = ODRA_VENDOR("StartJob");
inline constexpr OdraTemplate kStartJob = ODRA_PLAIN("StartJob");
inline constexpr OdraTemplate kEndJob = ODRA_PLAIN("EndJob");
inline constexpr OdraTemplate kSetConfigurationVendor = ODRA_VENDOR("SetConfiguration");
inline constexpr OdraTemplate kSetConfiguration = ODRA_PLAIN("SetConfiguration");
inline constexpr OdraTemplate kSetJobConfiguration = ODRA_PLAIN("SetJobConfiguration");
inline constexpr OdraTemplate kTestPrint = ODRA_PLAIN("TestPrint");
inline constexpr OdraTemplate kCleaning = ODRA_PLAIN("Cleaning");
inline constexpr OdraTemplate kRollerCleaning = ODRA_PLAIN("RollerCleaning");
inline constexpr OdraTemplate kResetCounter =
    ODRA_TEMPLATE(ODRA_VENDOR_ROOT, "VendorCmd", "%s", "<dwk:qvoperation>ResetCounter</dwk:qvoperation>%s");
inline constexpr OdraTemplate kPowerOn = ODRA_PLAIN("PowerOn");
inline constexpr OdraTemplate kPowerOff = ODRA_TEMPLATE(ODRA_COMMON_ROOT, "PowerOff", "device", "");

}  // namespace OdraCommandTemplates

#undef ODRA_VENDOR
#undef ODRA_PLAIN
#undef ODRA_TEMPLATE
#undef ODRA_VENDOR_ROOT
#undef ODRA_COMMON_ROOT

}  // namespace zorsc::sc
