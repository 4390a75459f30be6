#pragma once

namespace zorsc::wsprint {

inline constexpr wchar_t kSoap[] = L"http://www.w3.org/2003/05/soap-envelope";
inline constexpr wchar_t kAddressing[] = L"http://schemas.xmlsoap.org/ws/2004/08/addressing";
inline constexpr wchar_t kDiscovery[] = L"http://schemas.xmlsoap.org/ws/2005/04/discovery";
inline constexpr wchar_t kTransfer[] = L"http://schemas.xmlsoap.org/ws/2004/09/transfer";
inline constexpr wchar_t kMetadataExchange[] = L"http://schemas.xmlsoap.org/ws/2004/09/mex";
inline constexpr wchar_t kDeviceProfile[] = L"http://schemas.xmlsoap.org/ws/2006/02/devprof";
inline constexpr wchar_t kPrint[] = L"http://schemas.microsoft.com/windows/2006/08/wdp/print";

}  // namespace zorsc::wsprint
