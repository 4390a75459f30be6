#pragma once

#include <windows.h>

#include <optional>

#include "sc/odra/odra_gen.h"
#include "sc/odra/odra_parse.h"
#include "sc/odra/templates.h"
#include "sc/text/heap_string.h"
#include "sc/transport/factories.h"
#include "zorsc.h"

namespace zorsc::sc {

// The object behind a client's handle. zorsc.h says what its operations do; exhausted memory may leave them as
// std::bad_alloc, for the exports to report.
class SCMain {
public:
    virtual ~SCMain() = default;

    // sc_main.cpp
    SCResultCode Initialize(HANDLE printer, const wchar_t* documentName);
    SCResultCode Open(uint32_t mode);
    SCResultCode OpenMaintenance(uint32_t mode);
    SCResultCode Close();
    SCTransportKind GetConnectionType() const;
    SCResultCode GetDeviceID(wchar_t** deviceId);
    SCResultCode SetPUWriteTimeout(uint32_t milliseconds);
    SCResultCode SetPUxTimeout(int32_t kind, uint32_t value);
    SCResultCode SoftReset();

    // commands.cpp
    SCResultCode SendCleaning(uint32_t service, uint32_t jobId, const OdraParamBlock* block);
    SCResultCode SendEndJob(uint32_t service, uint32_t jobId, const OdraParamBlock* block);
    SCResultCode SendEndResource(uint32_t service, uint32_t jobId, const OdraParamBlock* block);
    SCResultCode SendGetCapability(uint32_t service, OdraQueryBlock* block);
    SCResultCode SendGetConfiguration(uint32_t service, OdraQueryBlock* block);
    SCResultCode SendGetStatus(uint32_t service, uint32_t jobId, OdraStatusBlock* block);
    SCResultCode SendPowerOff();
    SCResultCode SendPowerOn(const OdraParamBlock* block);
    SCResultCode SendReceiveData(uint32_t service, uint32_t jobId, OdraReceiveBlock* block);
    SCResultCode SendResetCounter(const OdraParamBlock* block);
    SCResultCode SendRollerCleaning(uint32_t service, uint32_t jobId, const OdraParamBlock* block);
    SCResultCode SendSetConfiguration(uint32_t service, uint32_t jobId, const OdraParamBlock* block);
    SCResultCode SendSetJobConfiguration(uint32_t service, uint32_t jobId, const OdraParamBlock* block);
    SCResultCode SendStartJob(uint32_t service, uint32_t* jobId, uint32_t* spoolJobId, const OdraParamBlock* block);
    SCResultCode SendStartResource(uint32_t service, uint32_t* jobId, const OdraParamBlock* block);
    SCResultCode SendTestPrint(uint32_t service, uint32_t jobId, const OdraParamBlock* block);
    static bool HasVendorParams(const OdraParamBlock* block);

    // send_engine.cpp. A response is handed out on the library's heap, and only on success.
    // A repeatable command goes out once more where the printer dropped it unanswered; a drop that is left gives
    // SC_ERR_EXCHANGE.
    SCResultCode WriteCommand(const wchar_t* command, bool repeatable = false);
    SCResultCode ReceiveResponse(const wchar_t* command, char** document, uint64_t* length, SCOdraParse* checker);
    SCResultCode Exchange(const wchar_t* command, char** document, uint64_t* length, SCOdraParse* checker);
    SCResultCode SendCommand(uint32_t service, uint32_t jobId, const OdraParamBlock* block, const OdraTemplate& form,
                             uint64_t timeoutMs = 0);
    SCResultCode SendQuery(uint32_t service, OdraQueryBlock* block, int32_t channel, const OdraTemplate& form);
    SCResultCode ExchangeStartJob(uint32_t service, uint32_t* jobId, uint32_t* spoolJobId, const OdraParamBlock* block);
    SCResultCode SendWithJobID(const wchar_t* commandTemplate, uint32_t service, uint32_t jobId,
                               const OdraParamList& list, char** document, uint64_t* length, SCOdraParse* checker);

    // module_paths.cpp. The sibling families of this library name their port libraries after its own file name. New
    // texts live on the library's heap.
    enum class ModuleFamily : uint32_t { Zor = 0, Zorx = 1, Vqdf = 2, Unknown = 3 };
    SCResultCode BuildModulePaths();
    SCResultCode BuildSiblingModulePaths();
    static ModuleFamily ClassifyModuleName(const wchar_t* name);
    static wchar_t* ExtractModuleSuffix(const wchar_t* name, ModuleFamily family);
    static wchar_t* GetModuleSuffix(const wchar_t* name);
    static wchar_t* BuildPu1ModuleName(ModuleFamily family, const wchar_t* suffix);
    static wchar_t* BuildPu2ModuleName(ModuleFamily family, const wchar_t* suffix);
    static wchar_t* BuildPu3ModuleName(ModuleFamily family, const wchar_t* suffix);

    struct ModulePaths {
        HeapPtr<wchar_t> command, pu1, pu2, pu3;
    };
    const ModulePaths& Paths() const { return m_paths; }

private:
    // What a command says of its job before the client's parameters.
    struct JobHeader {
        std::optional<uint32_t> jobId = {};
        std::optional<bool> bidi = {};

        static JobHeader UnlessZero(uint32_t jobId) { return jobId != 0 ? JobHeader{jobId} : JobHeader{}; }
    };

    struct Response {
        HeapPtr<char> document;
        uint64_t length = 0;
    };

    // The job ID that asks for a new job, and that stands where the printer's own is not read.
    static constexpr uint32_t kProvisionalJobId = 2;

    template <typename Select>
    SCResultCode OpenSelected(Select select);

    template <typename Send>
    SCResultCode SendAndEndDocument(Send send);

    bool CanSend(uint32_t service, const void* block) const;
    bool AwaitsResponses() const;
    SCResultCode BuildCommand(HeapPtr<wchar_t>& command, const wchar_t* commandTemplate, uint32_t service,
                              JobHeader header, const OdraParamList& list) const;
    SCResultCode ReceiveUntil(Deadline deadline, const wchar_t* command, char** document, uint64_t* length,
                              SCOdraParse& checker);
    SCResultCode ExchangeAndCheck(const wchar_t* command, SCOdraParse& checker);
    SCResultCode FetchDocument(const wchar_t* command, bool write, SCOdraParse& checker, Response& response);

    HANDLE m_printer = nullptr;
    SCOdraGen m_builder;
    ModulePaths m_paths;
    UniqueTransport m_pu1;
    UniqueTransport m_pu2;
    UniqueTransport m_pu3;
    UniqueTransport m_spooler;
    UniqueTransport m_manager;
    ISCPuWrapper* m_transport = nullptr;  // The one of those five that is open.
};

}  // namespace zorsc::sc
