// The TCP and HTTP layers, where no session reaches.

#include "tests/netcore/session.h"

#include "netcore/http/http_client.h"

namespace zorsc::netcore {
namespace {

class Connection : public NetworkTest {
protected:
    Connection() { EXPECT_TRUE(CSocketManager::InitializeSocketManager()); }
    ~Connection() override { CSocketManager::FinalizeSocketManager(); }
};

TEST(SocketResults, ComeFromPlatformErrors) {
    for (const auto& [error, code] : std::map<int, int>{
             {0, -1}, {8, -2}, {995, -5}, {10039, -1}, {10060, -16}, {10093, -5}, {10101, -26}, {11002, -28}}) {
        EXPECT_EQ(CSocketResult::FromWinsockError(error)->GetCode(), code) << error;
    }
}

TEST_F(Connection, SocketsNeedTheOneSocketThread) {
    EXPECT_FALSE(CSocketManager::InitializeSocketManager());
    EXPECT_EQ(CSocketManager::CreateSocket(AF_INET, SOCK_STREAM, IPPROTO_UDP, nullptr, 0, 0), INVALID_SOCKET);
    EXPECT_EQ(LastSocketError(), &kInternalError);
    CSocketManager::FinalizeSocketManager();
    EXPECT_TRUE(CTcpCore().Initialize(1, 1, AF_INET)->IsError());
}

TEST_F(Connection, FollowsItsStates) {
    CHttpCore core;
    const auto state = [&] {
        CWideString name;
        core.GetStateName(core.GetState(), name);
        return std::wstring(name.View());
    };
    EXPECT_EQ(core.Connect(L"127.0.0.1", 80, 2000), &kNotInitialized);
    ASSERT_EQ(core.Initialize(3000, 0, AF_INET), &kOk);
    EXPECT_EQ(core.Initialize(1, 1, AF_INET), &kAlreadyInitialized);
    EXPECT_EQ(core.Disconnect(), &kInvalidOperation);
    ASSERT_EQ(core.Connect(L"127.0.0.1", 80, 2000), &kOk);

    CByteBuffer bytes(10);
    EXPECT_EQ(core.Recv(bytes), &kTimeout);
    EXPECT_EQ(core.SendData(bytes), &kInvalidOperation);
    EXPECT_EQ(core.RecvData(bytes, 10), &kInvalidOperation);
    EXPECT_EQ(state(), L"CONNECTED");
    EXPECT_EQ(core.SendRequest({}), &kOk);
    EXPECT_EQ(core.Disconnect(), &kInvalidOperation);
    EXPECT_EQ(state(), L"REQUESTING");
    EXPECT_EQ(core.EndReceive(), &kInvalidOperation);
    EXPECT_EQ(state(), L"ERROR");
    EXPECT_TRUE(network.AwaitIdle());
}

TEST_F(Connection, TellsWhyItCouldNotBeMade) {
    // Bound, so that nobody else takes the port, but not listening.
    const UniqueSocket deaf(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in address = {AF_INET, 0, {{{127, 0, 0, 1}}}, {}};
    int size = sizeof address;
    ASSERT_EQ(bind(deaf.get(), reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(deaf.get(), reinterpret_cast<sockaddr*>(&address), &size);

    CTcpCore refused, nameless;
    refused.Initialize(1, 1, AF_INET);
    EXPECT_EQ(refused.Connect(L"127.0.0.1", ntohs(address.sin_port), 10'000), &kConnectionRefused);
    EXPECT_EQ(refused.GetState(), TcpState::Error);
    nameless.Initialize(1, 1, AF_INET);
    EXPECT_EQ(nameless.Connect(L"", 80, 2000), &kHostNotFound);
    EXPECT_EQ(nameless.GetState(), TcpState::Connecting);
}

TEST_F(Connection, AHeadRequestHasNoBody) {
    CHttpClient client;
    ASSERT_EQ(client.Initialize(3000, 3000, AF_INET), &kOk);
    EXPECT_EQ(client.Head(L"/"), &kInvalidOperation);
    ASSERT_EQ(client.Connect(L"127.0.0.1", 80, 2000), &kOk);

    ReplyWith({.raw = "HTTP/1.0 404 Not Found\r\nContent-Length:\t99 \r\n\r\n"});
    client.SetHeadHost(L"printer");
    ASSERT_EQ(client.Head(L"/"), &kOk);
    uint32_t written = 9, status = 0, major = 0, minor = 9;
    bool isEnd = false;
    ASSERT_EQ(client.RecvResponse(nullptr, 0, written, isEnd), &kOk);
    EXPECT_TRUE(isEnd && written == 0);
    EXPECT_EQ(network.Requests().at(0).bytes,
              "HEAD / HTTP/1.1\r\nCache-Control: no-cache\r\nConnection: Keep-Alive\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\nAccept: */*\r\nUser-Agent: OrviaQV\r\n"
              "Host: printer\r\n\r\n");

    CWideString reason, length;
    EXPECT_TRUE(client.GetResponseStatus(status, reason) && client.GetResponseVersion(major, minor));
    EXPECT_TRUE(client.GetResponseHeader(L"content-length", length) && client.GetResponseHeader(L"Absent", length));
    EXPECT_EQ(std::tuple(status, reason.View(), major, minor, length.View()),
              std::tuple(404u, std::wstring_view(L"Not Found"), 1u, 0u, std::wstring_view(L"99")));

    EXPECT_EQ(client.Disconnect(), &kOk);
    EXPECT_TRUE(network.AwaitIdle());
    EXPECT_EQ(client.Disconnect(), &kInvalidOperation);
}

}  // namespace
}  // namespace zorsc::netcore
