#pragma once

// Where a printer that another computer shares is on the network. The texts live on the library's heap.

#include <windows.h>

namespace zorsc::sc {

// The printer's numeric address, without brackets or a zone.
bool GetPrinterIPAddress(HANDLE printer, wchar_t** address);

// The numeric address behind a standard TCP/IP port of a print server.
bool GetTcpPortHostAddress(const wchar_t* server, const wchar_t* port, wchar_t** address);

bool GetPresentationUrlHost(HANDLE printer, wchar_t** host);

}  // namespace zorsc::sc
