#include "tests/netcore/session.h"

#include <filesystem>
#include <fstream>

#include "netcore/log/logger.h"
#include "netcore/util/utility.h"

namespace zorsc::netcore {
namespace {

using testing::HasSubstr;

class Logger : public NetworkTest {
protected:
    Logger() { Clean(); }
    ~Logger() override { Clean(); }

    void Clean() {
        CLogger::FinalizeLogger();
        remove(logFile);
        remove(switchFile);
    }

    void Start() { ASSERT_TRUE(CLogger::InitializeLogger(logFile.c_str())); }
    void SwitchOn() { std::ofstream{switchFile}; }

    std::string Finish() {
        CLogger::FinalizeLogger();
        std::ifstream file(logFile, std::ios::binary);
        return {std::istreambuf_iterator(file), {}};
    }

    static std::filesystem::path BesideTheModule(const wchar_t* name) {
        CWideString folder;
        EXPECT_TRUE(CUtility::GetModuleDirectory(folder));
        return std::wstring(folder.View()) + name;
    }

    const std::filesystem::path logFile = BesideTheModule(L"netcore.log");
    const std::filesystem::path switchFile = BesideTheModule(L"loggingEnabled_YES");
};

TEST_F(Logger, WritesOnlyWhenStartedAndSwitchedOn) {
    const sim::Hook clock = SIM_HOOK(GetLocalTime, [](SYSTEMTIME* now) { *now = {2025, 1, 4, 2, 9, 5, 3, 7}; });
    CLogger::WriteInfo(L"%d", [] {
        ADD_FAILURE() << "evaluated while the logger is off";
        return 0;
    });
    Start();
    EXPECT_FALSE(CLogger::InitializeLogger(L"other.log"));
    CLogger::WriteError(L"not switched on");
    SwitchOn();
    SetLastError(ERROR_CRC);
    CLogger::WriteInfo(L"%s %s %d", CWideString(L"caf\u00E9"), true, GetLastError);
    EXPECT_EQ(GetLastError(), ERROR_CRC);
    Finish();

    Start();
    CLogger::Write(LogLevel{9}, L"%s", std::wstring(20'000, L'x').c_str());
    EXPECT_EQ(Finish(),
              "\xEF\xBB\xBF"
              "2025/01/02 09:05:03.007     INFO caf\xC3\xA9 TRUE 23 \r\n"
              "2025/01/02 09:05:03.007  UNKNOWN " +
                  std::string(16'383, 'x') + " \r\n");
}

TEST_F(Logger, TracesAnExchangeThroughEveryLayer) {
    SwitchOn();
    Start();
    ReplyWith({.raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"});
    EXPECT_EQ(Session().Write("x"), -1);

    const std::string log = Finish();
    for (const char* line : {
             "   DEBUG pu2Open() CZorpu2Core was initialized. \r\n",
             " bufferSize=[ 1 ] needContinue=[ FALSE ] \r\n",
             "    INFO CSocketManager::OnCreateTask() called. \r\n",
             "::GetAddressFromHostName() end. output=[ 192.0.2.7:80 ] addressFamily=[ AF_INET ] \r\n",
             "::SendRequest() started. Method=[ POST ] Path=[ /orvia/qv/command2/port1 ] Version=[ HTTP/1.1 ] \r\n",
             "Host: 192.0.2.7 | Connection: Keep-Alive | ",
             "   ERROR CHttpClient::CopyChunkBuffer() failed. wcstol failed. text = zz \r\n",
             "::RecvResponse() end. copy to buffer failed. error=[ INTERNAL ERROR ] \r\n",
             " WARNING CPort9100Client[ ",
             "   DEBUG pu2Close() end. \r\n",
         }) {
        EXPECT_THAT(log, HasSubstr(line));
    }
}

}  // namespace
}  // namespace zorsc::netcore
