#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/module.h"
#include "sim/portlibs/entry_points.h"
#include "sim/printer.h"
#include "sim/program_folder.h"

namespace sim {

// What the scripted port libraries share. A test misbehaves by replacing an entry point of the table.
template <typename EntryPoints>
class PortLibrary : public EntryPoints {
public:
    std::vector<std::wstring> calls;  // All but the reads, as in "SetUrl /orvia/qv/command2/port1".
    int openHandles = 0;
    size_t pieceSize = SIZE_MAX;  // The most that one read delivers.

protected:
    // The DLL lies beside the program, as does the copy of the library that will load it.
    PortLibrary(const wchar_t* fileName, Printer& printer)
        : m_printer(printer), m_module(LoadLibraryW((ProgramFolder() + L"\\" + fileName).c_str())) {
        void (*attach)(const EntryPoints*) = nullptr;
        if (!zorsc::BindEntryPoint(m_module.get(), "Attach", attach)) throw std::runtime_error("no scripted library");
        attach(this);
    }

    // A command may come in pieces.
    void Take(std::string_view bytes) {
        if (!m_command.append(bytes).ends_with("</cmd>")) return;
        Offer(m_printer.Receive(std::exchange(m_command, {})));
    }

    void Offer(std::string response) {
        m_response = std::move(response);
        m_delivered = 0;
    }

    size_t Waiting() const { return m_response.size() - m_delivered; }

    DWORD Deliver(char* buffer, size_t room) {
        const size_t count = m_response.copy(buffer, std::min(room, pieceSize), m_delivered);
        m_delivered += count;
        return static_cast<DWORD>(count);
    }

    Printer& m_printer;

private:
    zorsc::UniqueModule m_module;
    std::string m_command;
    std::string m_response;
    size_t m_delivered = 0;
};

class Pu1Library : public PortLibrary<Pu1EntryPoints> {
public:
    explicit Pu1Library(Printer& printer);

    bool reportsStatus = true;         // A read that has no response to bring gets the print status.
    bool losesWhatDoesNotFit = false;  // A response is delivered whole or not at all.
};

class SessionLibrary : public PortLibrary<SessionEntryPoints> {
public:
    SessionLibrary(const wchar_t* fileName, Printer& printer);
};

}  // namespace sim
