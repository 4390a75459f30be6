#pragma once

// The command manager carries one ODRA command at a time to a printer with a version-4 driver, over whichever of USB,
// WSD, HTTP and the spooler's bidi interface fits its port. No operation throws, and none says why it failed but in
// the log. Every object goes with its Release.

#include <windows.h>

namespace zorsc::cmdmng {

inline constexpr wchar_t kActionGet[] = L"Get";                  // Send the input, and collect the reply.
inline constexpr wchar_t kActionGetDeviceId[] = L"GetDeviceID";  // Ignore the input, and fetch the device ID.

class IRequestContainer {
public:
    virtual void SetCacheUsage(BOOL use) = 0;
    virtual void SetAction(const wchar_t* action) = 0;
    virtual BOOL SetInputData(const BYTE* data, DWORD size) = 0;  // Keeps a copy.
    // How long the WSD and bidi controllers go on asking for a reply that has not come, from the moment that the
    // controller takes the next exchange up; it bounds that exchange's waits too. With 0 they ask once.
    virtual void SetTimeout(DWORD milliseconds) = 0;
    virtual void Release() = 0;

    // How long the next exchange may wait for the printer, from the moment that its controller takes it up. It only
    // cuts waits short, and never makes a controller ask again. Over the network the answer is asked for after the
    // reply to the command whatever the time; over the network and USB a reply that has begun is read on past the
    // deadline until one receive time-out of the road has passed, and no read waits beyond that: a reply that is not
    // whole by then is given up. With 0 only the road's limits apply.
    virtual void SetDeadline(DWORD milliseconds) = 0;

protected:
    ~IRequestContainer() = default;
};

class IResponseContainer {
public:
    // Hands out a copy, to be given back to FreeMemory; null and 0 for an empty response. A buffer that `*data` holds
    // is freed first.
    virtual void GetResponseData(BYTE** data, DWORD* size) = 0;
    virtual void GetResponseTime(SYSTEMTIME* time) = 0;  // UTC; all zero where the road does not tell.
    virtual void FreeMemory(BYTE* data) = 0;
    virtual void Release() = 0;

protected:
    ~IResponseContainer() = default;
};

class ICommandManager {
public:
    virtual BOOL Initialize(const wchar_t* printerName) = 0;
    virtual IRequestContainer* CreateRequestContainer() = 0;

    // Releases the response that `*response` holds and puts a new one there. FALSE when the request could not be
    // sent; when only its reply could not be had, TRUE with an empty response.
    virtual BOOL SendDeviceQuery(IRequestContainer* request, IResponseContainer** response) = 0;
    virtual void Release() = 0;

protected:
    ~ICommandManager() = default;
};

// `*manager` must be null beforehand.
BOOL CmdMng_CreateInstance(ICommandManager** manager);

}  // namespace zorsc::cmdmng
