#include "netcore/tcp/socket_result.h"

#include <winsock2.h>

#include <algorithm>
#include <iterator>

namespace zorsc::netcore {
namespace {

struct Mapping {
    int error;
    SocketResult result;
};

constexpr Mapping kMappings[] = {
    {ERROR_NOT_ENOUGH_MEMORY, &kNotEnoughMemory},
    {WSAHOST_NOT_FOUND, &kHostNotFound},
    {WSAENETDOWN, &kNetDown},
    {WSAEMFILE, &kTooManySockets},
    {WSAEADDRINUSE, &kAddressInUse},
    {WSAEADDRNOTAVAIL, &kAddressIsInvalid},
    {WSAECONNREFUSED, &kConnectionRefused},
    {WSAEISCONN, &kAlreadyConnected},
    {WSAENETUNREACH, &kCannotReachNetwork},
    {WSAEHOSTUNREACH, &kCannotReachHost},
    {WSAETIMEDOUT, &kTimeout},
    {WSAEWOULDBLOCK, &kWouldBlock},
    {WSAEACCES, &kAccessDenied},
    {WSAECONNABORTED, &kConnectionAborted},
    {WSAECONNRESET, &kConnectionReset},
    {WSAENOTCONN, &kNotConnected},
    {WSAENETRESET, &kNetReset},
    {WSAENOBUFS, &kNoBuffer},
    {WSAEDISCON, &kDisconnected},
    {WSATRY_AGAIN, &kTryAgain},
};

constexpr int kInternalErrors[] = {
    WSA_OPERATION_ABORTED,
    WSA_IO_PENDING,
    WSAEINTR,
    WSAEFAULT,
    WSAEINVAL,
    WSAEINPROGRESS,
    WSAEALREADY,
    WSAENOTSOCK,
    WSAEMSGSIZE,
    WSAEPROTOTYPE,
    WSAEPROTONOSUPPORT,
    WSAESOCKTNOSUPPORT,
    WSAEOPNOTSUPP,
    WSAEAFNOSUPPORT,
    WSAESHUTDOWN,
    WSANOTINITIALISED,
    WSAEINVALIDPROCTABLE,
    WSAEINVALIDPROVIDER,
    WSAEPROVIDERFAILEDINIT,
    WSATYPE_NOT_FOUND,
    WSANO_RECOVERY,
    WSANO_DATA,
};

}  // namespace

SocketResult CSocketResult::FromWinsockError(int error) noexcept {
    const Mapping* mapping = std::ranges::find(kMappings, error, &Mapping::error);
    if (mapping != std::end(kMappings)) return mapping->result;
    return std::ranges::count(kInternalErrors, error) > 0 ? &kInternalError : &kNg;
}

SocketResult LastSocketError() noexcept {
    return CSocketResult::FromWinsockError(WSAGetLastError());
}

}  // namespace zorsc::netcore
