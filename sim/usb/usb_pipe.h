#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "base/handle.h"

namespace sim {

// The printer's end of the named pipe that stands for a USB device. None of its operations waits. As on the real bus,
// the host's write stays pending until the printer has taken all of it.
class UsbPipe {
public:
    // The most that is sent at a time, so that it always fits the pipe.
    static constexpr DWORD kMaxSendSize = 64 * 1024;

    void Listen(const std::string& path);

    // Fails what the host has pending.
    void Break() { m_pipe.reset(); }

    // Takes what the host is writing.
    std::string Receive();

    // Gives the number of bytes that went.
    size_t Send(std::string_view bytes);

    // What was sent to this end of the host's and has not been read there.
    static std::string Unread(HANDLE hostEnd);

private:
    zorsc::UniqueFile m_pipe;
};

}  // namespace sim
