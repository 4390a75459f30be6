#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sim/odra.h"
#include "sim/recursive_mutex.h"

namespace sim {

// The one printer model behind every front. Its operations may be called from any thread.
class Printer {
public:
    // Gives the bytes to answer with, in place of the honest response. No bytes mean no answer.
    using Script = std::function<std::string(const Command& command, std::string honest)>;

    struct State {
        bool poweredOn = true;
        unsigned job = 0;  // The open job or resource, or 0.
        unsigned lastJob = 100;
        std::string settings = Element("odra:silentmode", "OFF");
        std::string resource;  // What ReceiveData still has to deliver.
    };

    static constexpr size_t kResourcePieceSize = 4096;

    explicit Printer(std::string deviceId = "MFG:Orvia;MDL:QV-100;CMD:ODRA;") : m_deviceId(std::move(deviceId)) {}

    const std::string& DeviceId() const { return m_deviceId; }
    void SetDeviceId(std::string deviceId) { m_deviceId = std::move(deviceId); }  // Not while a front is serving.

    // Records and carries out one command, and gives the answer.
    std::string Receive(std::string_view bytes);

    // The print status, which a printer on USB reports unasked. It is scripted like an answer, but not recorded.
    std::string ReportStatus();

    void AnswerNext(std::string bytes);
    void AnswerAlways(Script script);
    void StoreResource(std::string bytes);

    State CurrentState() const;
    std::vector<Command> Received() const;
    std::vector<std::string> Operations() const;
    void ForgetReceived();

private:
    std::string CarryOut(const Command& command);
    std::string Answer(const Command& command, std::string honest);

    std::string m_deviceId;
    mutable RecursiveMutex m_mutex;
    State m_state;
    std::vector<Command> m_received;
    std::deque<std::string> m_nextAnswers;
    Script m_script;
};

}  // namespace sim
