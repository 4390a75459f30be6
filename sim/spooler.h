#pragma once

#include <list>
#include <mutex>
#include <string_view>
#include <vector>

#include "sim/hook.h"
#include "sim/queue.h"
#include "sim/recursive_mutex.h"

namespace sim {

// Stands in for the Windows spooler, in the library and in this program: printers, drivers, printer data, ports with
// their ",XcvPort" objects, and documents, whose commands go to the queue's printer as they are written.
class Spooler {
public:
    Spooler();

    Queue& Add(Queue queue);
    Port& AddPort(Port port);

    // By its name, or by the UNC name that it is published under.
    Queue* Find(std::wstring_view name);

    std::vector<SpooledDocument> Documents() const;
    size_t OpenHandles() const;

private:
    struct Object {
        Queue* queue = nullptr;
        Port* port = nullptr;
        SpooledDocument* document = nullptr;
        size_t delivered = 0;  // Bytes of the document that the printer has had.
    };

    BOOL Open(std::wstring_view name, HANDLE* handle);
    BOOL Close(HANDLE handle);
    Object* ObjectOf(HANDLE handle);
    Queue* QueueOf(HANDLE handle);

    DWORD StartDocument(HANDLE handle, const DOC_INFO_1W& info);
    BOOL Write(HANDLE handle, std::string_view bytes, DWORD* written);
    BOOL EndDocument(HANDLE handle);

    void HookHandles();
    void HookQueries();
    void HookDriverData();
    void HookDocuments();

    mutable RecursiveMutex m_mutex;
    std::list<Queue> m_queues;
    std::list<Port> m_ports;
    std::list<Object> m_objects;
    std::list<SpooledDocument> m_documents;
    Hooks m_hooks;
};

}  // namespace sim
