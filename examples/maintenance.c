/* Cleans a printer's head and prints a nozzle check.   usage: maintenance PRINTER */
#include <stdio.h>
#include <windows.h>
#include <winspool.h>

#include "zorsc.h"

static int Step(const char* name, SCResultCode result) {
    printf("%-14s %s (%u)\n", name, result == SC_OK ? "ok" : "FAILED", result);
    return result == SC_OK;
}

static int ShowDeviceId(SCHandle handle) {
    wchar_t* deviceId = NULL;
    if (!Step("Device ID", SCGetDeviceID(handle, &deviceId))) return 0;
    printf("    %ls\n", deviceId);
    SCReleaseMem(deviceId);
    return 1;
}

static int Open(SCHandle handle) {
    static const char* const transports[] = {"KEMT port library", "local port library", "spooler", "command manager"};
    if (!Step("Open", SCOpen_mnt(handle, SC_MODE_PREFER_MANAGER))) return 0;
    printf("    through the %s\n", transports[SCGetConnectionType(handle)]);
    return 1;
}

static int ShowStatus(SCHandle handle) {
    OdraStatusBlock status = {0};
    const int ok = Step("Status", Send_GetStatus(handle, SC_SERVICE_PRINT, 0, &status));
    if (status.document) printf("    %.*s\n", (int)status.length, status.document);
    if (status.detail) printf("    because of %s\n", status.detail);
    SCReleaseMem(status.document);
    SCReleaseMem(status.detail);
    return ok;
}

static int RunJob(SCHandle handle) {
    const OdraParamEntry regular[] = {{.id = ODRA_TYPE, .value = L"regular"}, {.id = ODRA_INK_GROUP, .value = L"all"}};
    const OdraParamEntry nozzleCheck[] = {{.id = ODRA_TYPE, .value = L"nozzle_check"}};
    const OdraParamBlock cleaning = {.params = {ARRAYSIZE(regular), regular}};
    const OdraParamBlock testPrint = {.params = {ARRAYSIZE(nozzleCheck), nozzleCheck}};
    const OdraParamBlock none = {0};
    const uint32_t service = SC_SERVICE_MAINTENANCE;

    uint32_t job = 0;
    uint32_t spoolJob = 0;
    if (!Step("Start job", Send_StartJob(handle, service, &job, &spoolJob, NULL, &none))) return 0;
    const int ok = Step("Cleaning", Send_Cleaning(handle, service, job, NULL, &cleaning)) &&
                   Step("Nozzle check", Send_TestPrint(handle, service, job, NULL, &testPrint));
    return Step("End job", Send_EndJob(handle, service, job, NULL, &none)) && ok;
}

int wmain(int argc, wchar_t** argv) {
    HANDLE printer = NULL;
    if (argc != 2 || !OpenPrinterW(argv[1], &printer, NULL)) {
        fputs("usage: maintenance PRINTER, where PRINTER is the name of an installed printer\n", stderr);
        return 2;
    }

    SCHandle handle = NULL;
    int ok = Step("Initialize", SCInitialize(printer, L"Head cleaning", &handle));
    if (ok && (ok = ShowDeviceId(handle) && Open(handle))) {
        ok = ShowStatus(handle) && RunJob(handle);
        ok = Step("Close", SCClose(handle)) && ok;
    }
    SCTerminate(handle);
    ClosePrinter(printer);
    return ok ? 0 : 1;
}
