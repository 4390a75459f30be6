#include "sim/usb/usb_pipe.h"

#include <algorithm>

namespace sim {
namespace {

DWORD BytesWaitingAt(HANDLE end) {
    DWORD waiting = 0;
    return PeekNamedPipe(end, nullptr, 0, nullptr, &waiting, nullptr) ? waiting : 0;
}

}  // namespace

void UsbPipe::Listen(const std::string& path) {
    constexpr DWORD kInstances = 1;
    constexpr DWORD kRoomForWrites = 0;

    m_pipe.reset();
    m_pipe.reset(CreateNamedPipeA(path.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT, kInstances,
                                  kMaxSendSize, kRoomForWrites, 0, nullptr));
}

std::string UsbPipe::Receive() {
    std::string bytes(m_pipe ? BytesWaitingAt(m_pipe.get()) : 0, '\0');
    DWORD count = 0;
    if (bytes.empty() || !ReadFile(m_pipe.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr)) {
        return {};
    }
    bytes.resize(count);
    return bytes;
}

size_t UsbPipe::Send(std::string_view bytes) {
    const auto size = static_cast<DWORD>(std::min<size_t>(bytes.size(), kMaxSendSize));
    DWORD count = 0;
    return m_pipe && WriteFile(m_pipe.get(), bytes.data(), size, &count, nullptr) ? count : 0;
}

std::string UsbPipe::Unread(HANDLE hostEnd) {
    std::string bytes(BytesWaitingAt(hostEnd), '\0');
    DWORD count = 0;
    if (!bytes.empty())
        PeekNamedPipe(hostEnd, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr, nullptr);
    bytes.resize(count);
    return bytes;
}

}  // namespace sim
