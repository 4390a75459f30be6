#pragma once

#include "sim/net/network_printer.h"

#include <gmock/gmock.h>

#include "netcore/pu2.h"

namespace zorsc::netcore {

inline constexpr wchar_t kCommandPath[] = L"/orvia/qv/command2/port1";
inline constexpr wchar_t kEventPath[] = L"/orvia/qv/command1/port2";

// An open handle, set up for an exchange.
class Session {
public:
    explicit Session(const wchar_t* path = kCommandPath, const wchar_t* address = L"192.0.2.7",
                     int32_t interfaceType = kInterfaceHttp) {
        EXPECT_EQ(pu2SetIF(m_handle, interfaceType), 0);
        EXPECT_EQ(pu2SetIP(m_handle, address), 0);
        EXPECT_EQ(pu2SetUrl(m_handle, path), 0);
    }
    Session(const Session&) = delete;
    ~Session() { EXPECT_EQ(pu2Close(m_handle), 0); }

    operator ZORPU2_HANDLE() const { return m_handle; }

    int32_t Write(std::string_view bytes, uint32_t needContinue = 0) const {
        return pu2Write(m_handle, bytes.data(), static_cast<uint32_t>(bytes.size()), needContinue);
    }

    // One read, whose bytes are added to `body`.
    int32_t Read(uint32_t room = 10240) {
        m_buffer.resize(room + 1);
        m_buffer[room] = '#';
        uint32_t size = room;
        const int32_t result = pu2Read(m_handle, m_buffer.data(), &size, &more);
        EXPECT_EQ(m_buffer[room], '#');
        if (result == 0) body.append(m_buffer, 0, size);
        return result;
    }

    // A whole response, or the result of the read that failed.
    std::string ReadAll(uint32_t room = 10240) {
        body.clear();
        do {
            if (const int32_t result = Read(room)) return std::to_string(result);
        } while (more);
        return body;
    }

    std::string body;
    uint32_t more = 0;

private:
    ZORPU2_HANDLE m_handle = pu2Open();
    std::string m_buffer;
};

class NetworkTest : public testing::Test {
protected:
    void ReplyWith(sim::HttpReply reply) {
        network.ReplyNext([reply](const sim::HttpRequest&, sim::HttpReply& honest) { honest = reply; });
    }

    // Lets `count` of the library's waits for bytes be, and makes the next one time out at once.
    static sim::Hook TimeOutReceive(int count) {
        return SIM_WRAP(select, [count](auto next, int ignored, fd_set* reading, auto... rest) mutable {
            return reading && count-- == 0 ? 0 : next(ignored, reading, rest...);
        });
    }

    sim::Printer printer;
    sim::NetworkPrinter network{printer};
};

}  // namespace zorsc::netcore
