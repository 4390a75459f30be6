// CZorpu2Object: its settings, and the connection that they describe.

#include "netcore/session/zorpu2_object.h"

#include "base/text.h"
#include "netcore/resolve/printer_ip_resolver.h"
#include "netcore/session/result_map.h"
#include "netcore/util/utility.h"

namespace zorsc::netcore {
namespace {

uint16_t PortOf(int32_t interfaceType) noexcept {
    constexpr uint16_t kHttpPort = 80;
    constexpr uint16_t kRawPort = 9100;
    return interfaceType == kInterfaceHttp ? kHttpPort : interfaceType == kInterfacePort9100 ? kRawPort : 0;
}

// No name is looked up.
int32_t FamilyOfNumericAddress(const CWideString& address, int& family) {
    if (address.GetLength() == 0) return ZORPU2_ERR_INVALID_PARAMETER;
    const std::optional<std::string> utf8 = Narrow(address.View(), CP_UTF8);
    if (!utf8) return GetLastError() == ERROR_INVALID_PARAMETER ? ZORPU2_ERR_INVALID_PARAMETER : ZORPU2_ERR_FATAL;

    ADDRINFOA hints = {};
    hints.ai_flags = AI_NUMERICHOST;
    hints.ai_socktype = SOCK_STREAM;
    UniqueAddrInfo found;
    if (const int error = getaddrinfo(utf8->c_str(), nullptr, &hints, found.put())) {
        return error == WSAHOST_NOT_FOUND ? ZORPU2_ERR_INVALID_IP_FORMAT : ZORPU2_ERR_FATAL;
    }
    family = found->ai_family;
    return ZORPU2_ERR_SUCCESS;
}

}  // namespace

int32_t CZorpu2Object::SetIF(int32_t interfaceType) noexcept {
    if (interfaceType != kInterfaceHttp && interfaceType != kInterfacePort9100) return ZORPU2_ERR_UNKNOWN_IF_TYPE;
    if (m_interfaceType != 0) return ZORPU2_ERR_INVALID_OPERATION;
    m_interfaceType = interfaceType;
    return ZORPU2_ERR_SUCCESS;
}

int32_t CZorpu2Object::SetIP(const CWideString& address) {
    if (m_state != State::Idle) return ZORPU2_ERR_INVALID_OPERATION;
    if (const int32_t failure = FamilyOfNumericAddress(address, m_family)) return failure;

    CWideString bare = address;
    bool hasZone = false;
    uint32_t zoneIndex = 0;
    if (m_family == AF_INET6 && !CUtility::ParseIPV6Address(address, bare, hasZone, zoneIndex)) {
        CLogger::WriteError(L"CZorpu2Object::SetIP() failed. CUtility::ParseIPV6Address() failed. ipAddress=[ %s ]",
                            address);
        return ZORPU2_ERR_INVALID_IP_FORMAT;
    }
    m_address = bare;
    m_zoneIndex = hasZone ? std::optional(zoneIndex) : std::nullopt;
    return ZORPU2_ERR_SUCCESS;
}

int32_t CZorpu2Object::SetPortName(const CWideString& portName) {
    if (m_state != State::Idle) return ZORPU2_ERR_INVALID_OPERATION;
    CWideString address;
    return CPrinterIPResolver::ResolveByPortName(portName, address) ? SetIP(address) : ZORPU2_ERR_FAILED_TO_RESOLVE;
}

int32_t CZorpu2Object::SetPrinterName(const CWideString& printerName) {
    if (m_state != State::Idle) return ZORPU2_ERR_INVALID_OPERATION;
    CWideString address;
    return CPrinter::CheckConnectionType(printerName, address) ? SetIP(address) : ZORPU2_ERR_FAILED_TO_RESOLVE;
}

int32_t CZorpu2Object::SetUrl(const CWideString& path) {
    if (m_state != State::Idle) return ZORPU2_ERR_INVALID_OPERATION;
    m_path = path;
    return ZORPU2_ERR_SUCCESS;
}

int32_t CZorpu2Object::Store(uint32_t& setting, uint32_t value, uint32_t minimum) noexcept {
    if (m_state != State::Idle) return ZORPU2_ERR_INVALID_OPERATION;
    if (value < minimum) return ZORPU2_ERR_INVALID_PARAMETER;
    setting = value;
    return ZORPU2_ERR_SUCCESS;
}

// In milliseconds.
uint32_t CZorpu2Object::TransferTimeout() const noexcept {
    constexpr uint32_t kMillisecondsPerSecond = 1000;

    if (m_connectionTimeout == 0)
        return m_path.View() == L"/orvia/qv/command2/port2" ? kSlowPathSessionTimeoutMs : kDefaultSessionTimeoutMs;
    return std::min(m_connectionTimeout, UINT32_MAX / kMillisecondsPerSecond) * kMillisecondsPerSecond;
}

// The connect has its own limit and each wait of a send the send time-out, so that a printer that takes a long job
// slowly gets all of it. The waits for an answer share one receive time-out: from when its request is out, and again
// from the start of each read that goes on with its body, unless `earlier` comes first.
void CZorpu2Object::StartAnswerDeadline(std::optional<Deadline> earlier) noexcept {
    const uint32_t timeout = TransferTimeout();
    m_httpClient.SetReceiveDeadline(Deadline(earlier ? std::min<uint32_t>(timeout, earlier->Remaining()) : timeout));
}

bool CZorpu2Object::CreateIPAddressForConnecting(CWideString& address) const {
    if (m_family != AF_INET && m_family != AF_INET6) {
        CLogger::WriteError(L"CZorpu2Object::CreateIPAddressForConnecting() failed. invalid addresss family.");
        return false;
    }
    if (m_zoneIndex) return address.Format(L"%s%%%d", m_address.GetString(), *m_zoneIndex);
    address = m_address;
    return true;
}

int32_t CZorpu2Object::Connect() {
    constexpr uint32_t kConnectTimeout = 2000;

    const auto open = [&](auto& client) {
        CWideString address;
        if (client.Initialize(TransferTimeout(), TransferTimeout(), m_family)->IsError()) return ZORPU2_ERR_FATAL;
        if (!CreateIPAddressForConnecting(address)) return ZORPU2_ERR_FATAL;
        return MapConnectResult(client.Connect(address, PortOf(m_interfaceType), kConnectTimeout));
    };
    return m_interfaceType == kInterfacePort9100 ? open(m_port9100Client) : open(m_httpClient);
}

int32_t CZorpu2Object::Reconnect() {
    m_httpClient.Finalize();
    return Connect();
}

// HTTP lets a printer close a kept connection when it is idle, or say that it closes it behind a reply; and bytes that
// no request asked for, or the rest of a reply that has not come whole, would pass for the reply to the next one. A
// request then goes out on a new connection.
int32_t CZorpu2Object::KeepConnected() {
    if (m_httpClient.CanCarryNextRequest()) return ZORPU2_ERR_SUCCESS;
    CLogger::WriteInfo(L"CZorpu2Object::KeepConnected() the connection takes no further request. connecting again.");
    return Reconnect();
}

// The lines that every request begins with.
std::optional<std::wstring> CZorpu2Object::CommonHeaders() const {
    if (m_family != AF_INET && m_family != AF_INET6) return std::nullopt;
    return FormatText(m_family == AF_INET6 ? L"Host: [%s]\r\n" : L"Host: %s\r\n", m_address.GetString()) +
           L"Connection: Keep-Alive\r\n";
}

std::optional<uint32_t> CZorpu2Object::ResponseStatus() const {
    uint32_t status = 0;
    CWideString reason;
    if (!m_httpClient.GetResponseStatus(status, reason)) return std::nullopt;
    return status;
}

}  // namespace zorsc::netcore
