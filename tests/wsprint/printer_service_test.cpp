#include "cmdmng/wsprint/printer_service.h"

#include <gmock/gmock.h>
#include <winhttp.h>

#include "base/com.h"
#include "base/text.h"
#include "cmdmng/wsprint/discovery.h"
#include "cmdmng/wsprint/results.h"
#include "sim/odra.h"
#include "sim/wsd/sockets.h"
#include "sim/wsd/wsd_printer.h"

namespace zorsc::wsprint {
namespace {

using Conduct = sim::WsdPrinter::Conduct;
using Step = sim::WsdPrinter::Step;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// XML has only one kind of line end.
std::string WithPlainLineEnds(std::string text) {
    std::erase(text, '\r');
    return text;
}

class PrinterService : public testing::Test {
protected:
    PrinterService() { m_device.SkipWaits(m_clock); }

    static ComPtr<IPrinterServiceTypeProxy> Open(const std::wstring& endpoint) {
        ComPtr<IPrinterServiceTypeProxy> proxy;
        EXPECT_EQ(CreateCPrinterServiceTypeProxy(endpoint.c_str(), L"urn:uuid:a&b", proxy.put(), nullptr), S_OK);
        return proxy;
    }

    HRESULT Ask(const ComPtr<IPrinterServiceTypeProxy>& proxy, const wchar_t* element = L"QVCommand") {
        WSDXML_NAME name = {&g_printNamespace, const_cast<wchar_t*>(element)};
        const WSDXML_NAME_LIST names = {nullptr, &name};
        const GetPrinterElementsRequest request = {&names};
        const HRESULT result = proxy->GetPrinterElements(&request, m_response.put());
        EXPECT_EQ(SUCCEEDED(result), bool(m_response));
        return result;
    }

    std::string CommandRes() const {
        const auto* element = reinterpret_cast<WSDXML_ELEMENT*>(m_response->PrinterElements->Element->FirstChild);
        return *Narrow(reinterpret_cast<WSDXML_TEXT*>(element->FirstChild)->Text, CP_UTF8);
    }

    sim::Clock m_clock;
    sim::Printer m_printer;
    sim::WsdPrinter m_device{m_printer};
    LinkedPtr<GetPrinterElementsResponse> m_response;
};

TEST_F(PrinterService, ResolvesTheDeviceFindsItsServiceAndAsksIt) {
    const auto proxy = Open(m_device.Endpoint());
    EXPECT_TRUE(m_device.Received().empty());
    ASSERT_EQ(Ask(proxy), S_OK);
    EXPECT_EQ(CommandRes(), WithPlainLineEnds(m_printer.ReportStatus()));

    const auto received = m_device.Received();
    ASSERT_EQ(received.size(), 3u);
    const std::string endpoint = *Narrow(m_device.Endpoint(), CP_UTF8);
    EXPECT_THAT(received[0].envelope,
                AllOf(HasSubstr(R"(<soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope")"
                                R"( xmlns:wsa="http://schemas.xmlsoap.org/ws/2004/08/addressing">)"),
                      HasSubstr("<wsa:To>urn:schemas-xmlsoap-org:ws:2005:04:discovery</wsa:To>"),
                      HasSubstr(R"(<wsd:Resolve xmlns:wsd="http://schemas.xmlsoap.org/ws/2005/04/discovery">)"
                                "<wsa:EndpointReference><wsa:Address>" +
                                endpoint)));
    EXPECT_THAT(received[1].envelope,
                AllOf(HasSubstr("<wsa:To>" + endpoint + "<"), HasSubstr("<wsa:From><wsa:Address>urn:uuid:a&amp;b<"),
                      HasSubstr("<soap:Body></soap:Body>")));
    EXPECT_THAT(received[2].envelope,
                AllOf(HasSubstr("/wsd/print?unit=1</wsa:To>"),
                      HasSubstr("<wprt:GetPrinterElementsRequest"
                                R"( xmlns:wprt="http://schemas.microsoft.com/windows/2006/08/wdp/print">)"
                                "<wprt:RequestedElements><wprt:Name>wprt:QVCommand</wprt:Name>")));
    // A stack that compares the whole value refuses a charset parameter.
    for (const auto& post : {received[1], received[2]}) {
        EXPECT_EQ(sim::Between(post.head, "\r\nContent-Type:", "\r\n"), " application/soap+xml");
        EXPECT_TRUE(post.envelope.starts_with(R"(<?xml version="1.0" encoding="utf-8"?>)"));
    }
}

TEST_F(PrinterService, CarriesADocumentExactlyFromAUrlThatNeedsNoResolving) {
    const std::string status =
        sim::Response("GetStatus", "print", "OK", "<ink>Größe 残 &amp; <![CDATA[🖨]]></ink>");
    for (const auto quoting : {sim::WsdPrinter::Quoting::Escaped, sim::WsdPrinter::Quoting::CData}) {
        m_device.Quote(quoting);
        m_printer.AnswerNext(status);
        ASSERT_EQ(Ask(Open(L" " + m_device.Url() + L"\r\n")), S_OK);
        EXPECT_EQ(CommandRes(), WithPlainLineEnds(status));
    }
    EXPECT_EQ(m_device.Received().front().step, Step::Metadata);
}

TEST_F(PrinterService, FailsInTimeAtEveryStepAndThenWorksAgain) {
    const struct {
        Conduct conduct;
        Step step;
        HRESULT result;
        DWORD mostSkipped;
    } cases[] = {
        {Conduct::Absent, Step::Resolve, kTimedOut, 4'000},
        {Conduct::Nonsense, Step::Resolve, kTimedOut, 4'000},
        {Conduct::Silent, Step::Metadata, kTimedOut, 15'000},
        {Conduct::Fault, Step::Metadata, kRefused, 0},
        {Conduct::Silent, Step::Elements, kTimedOut, 15'000},
        {Conduct::Nonsense, Step::Elements, kMalformed, 0},
        {Conduct::Fault, Step::Elements, kRefused, 0},
        {Conduct::TricklesHead, Step::Elements, kTimedOut, 15'000},
        {Conduct::TricklesBody, Step::Elements, kTimedOut, 15'000},
        {Conduct::Floods, Step::Elements, kTooLarge, 0},
    };
    const auto proxy = Open(m_device.Endpoint());
    for (const auto& [conduct, step, result, mostSkipped] : cases) {
        SCOPED_TRACE(testing::Message() << "conduct " << int(conduct) << ", step " << int(step));
        m_device.Behave(conduct, step);
        const ULONGLONG before = m_clock.Skipped();
        EXPECT_EQ(Ask(proxy), result);
        EXPECT_EQ(GetLastError(), DWORD(HRESULT_CODE(result)));
        EXPECT_LE(m_clock.Skipped() - before, mostSkipped);

        m_device.Behave(Conduct::Honest);
        EXPECT_EQ(Ask(proxy), S_OK);
    }

    EXPECT_EQ(Ask(proxy, L"Unknown"), kNotFound);
    m_device.Behave(Conduct::Absent);
    EXPECT_TRUE(FAILED(Ask(Open(m_device.Url()))));
}

TEST_F(PrinterService, ReturnsEvenIfTheRequestDoesNotClose) {
    const auto proxy = Open(m_device.Url());
    std::vector<HINTERNET> unclosed;
    {
        const sim::Hook stuck = SIM_HOOK(WinHttpCloseHandle, [&](HINTERNET handle) {
            unclosed.push_back(handle);
            return TRUE;
        });
        m_device.Behave(Conduct::TricklesHead, Step::Metadata);
        EXPECT_EQ(Ask(proxy), kTimedOut);
    }

    // The callbacks come only now, with their caller gone.
    for (HINTERNET handle : unclosed) WinHttpCloseHandle(handle);
    m_device.Behave(Conduct::Honest);
    EXPECT_EQ(Ask(proxy), S_OK);
}

TEST_F(PrinterService, RepeatsALostResolveAndPassesOverADeadAddress) {
    m_device.AnswerAlways(
        [first = std::make_shared<ULONGLONG>(m_clock.Skipped()), this](Step step, std::string honest) {
            if (step != Step::Resolve) return honest;
            if (m_clock.Skipped() == *first) return std::string();
            return honest.insert(honest.find("http://127.0.0.1"), "http://127.0.0.1:1/dead ");
        });
    EXPECT_EQ(Ask(Open(m_device.Endpoint())), S_OK);
}

TEST_F(PrinterService, WaitsForTheMatchOfTheEndpointThatItResolves) {
    // An id that nobody has must end as it does on a silent network, though the neighbour answers for it.
    for (const bool neighbour : {false, true}) {
        SCOPED_TRACE(neighbour ? "with a neighbour" : "on a silent network");
        if (neighbour) m_device.AddNeighbour();
        const ULONGLONG before = m_clock.Skipped();
        EXPECT_EQ(Ask(Open(L"urn:uuid:6f727669-6100-4000-8000-0000000000ff")), kTimedOut);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
        EXPECT_GT(m_clock.Skipped() - before, kResolveTimeout / 2);
        EXPECT_LE(m_clock.Skipped() - before, kResolveTimeout);
    }

    EXPECT_EQ(Ask(Open(m_device.Endpoint())), S_OK);
}

TEST_F(PrinterService, FollowsNoRedirectAndSendsNoCredentials) {
    const std::string url = *Narrow(m_device.Url(), CP_UTF8);
    for (const std::string& status : {"307 Temporary Redirect\r\nLocation: " + url + "2",
                                      std::string("401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"")}) {
        m_device.AnswerAlways([=](Step, const std::string& honest) { return sim::wsd::HttpReply(status, honest); });
        const size_t before = m_device.Received().size();
        EXPECT_EQ(Ask(Open(m_device.Url().insert(std::size(L"http://") - 1, L"user:secret@"))), kRefused);
        ASSERT_EQ(m_device.Received().size(), before + 1);
        EXPECT_THAT(m_device.Received().back().head, Not(HasSubstr("Authorization")));
    }
}

TEST_F(PrinterService, RefusesMissingArguments) {
    ComPtr<IPrinterServiceTypeProxy> proxy;
    EXPECT_EQ(CreateCPrinterServiceTypeProxy(nullptr, L"local", proxy.put(), nullptr), E_INVALIDARG);
    EXPECT_EQ(CreateCPrinterServiceTypeProxy(L" ", L"local", proxy.put(), nullptr), E_INVALIDARG);

    proxy = Open(m_device.Endpoint());
    const GetPrinterElementsRequest empty = {};
    EXPECT_EQ(proxy->GetPrinterElements(&empty, m_response.put()), E_INVALIDARG);
    EXPECT_EQ(Ask(proxy, nullptr), E_INVALIDARG);
    EXPECT_TRUE(m_device.Received().empty());
}

}  // namespace
}  // namespace zorsc::wsprint
