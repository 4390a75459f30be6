#pragma once

#include "netcore/util/wide_string.h"

namespace zorsc::netcore {

inline constexpr int kPortMatches = 0;
inline constexpr int kPortDiffers = -1;

// A list of several ports, separated by commas, is of none of these kinds.
int IsKXNPPortName(const CWideString& portName) noexcept;
int IsWSDPortName(const CWideString& portName) noexcept;
int IsStandardTcpIpPort(const CWideString& portName);

// 0 to 127, or kPortDiffers.
int GetUSBPortNumber(const CWideString& portName);

enum class PortPathKind { Url = 0, Plain = 1, Server = 2, ServerAndShare = 3 };

PortPathKind GetPortPathKind(const CWideString& portName) noexcept;

}  // namespace zorsc::netcore
