/*
 * ZORSC.DLL: status, maintenance, settings and jobs for Orvia ink-jet printers. 64-bit Windows; C99 or C++.
 *
 * For each printer:
 *
 *     SCInitialize                  with a spooler handle that stays open until SCTerminate
 *         SCGetDeviceID             at any time from here on
 *         SCOpen or SCOpen_mnt      chooses and opens the transport
 *             Send_...              any number of commands; those of a job between Send_StartJob and Send_EndJob
 *         SCClose                   after which it may be opened again
 *     SCTerminate
 *
 * Every function does its work before it returns, throws nothing and shows nothing. Handles are independent of each
 * other, but the calls on one handle must not overlap. Whatever a function hands out is the caller's, outlives the
 * handle, and is freed with SCReleaseMem and with nothing else. The functions load libraries and wait for threads, so
 * call none from DllMain or from a static destructor of a DLL.
 *
 * Besides the results that it lists, a function that takes a handle can give SC_ERR_NULL_HANDLE, and any function
 * SC_ERR_FAILED.
 */
#ifndef ZORSC_H
#define ZORSC_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Results and constants -------------------------------------------------------------------------------------- */

typedef struct SCInterface* SCHandle;

typedef uint32_t SCResultCode;
#define SC_OK 0u
#define SC_ERR_NULL_HANDLE 1u
#define SC_ERR_BAD_ARGUMENT 2u
#define SC_ERR_UNKNOWN_ELEMENT 4u  /* The parameters hold an id that is not listed below. */
#define SC_ERR_NO_TRANSPORT 5u     /* No transport serves this port in this mode. */
#define SC_ERR_UNREACHABLE 7u      /* No device ID, address or connection; offline, paused, or bidi support off. */
#define SC_ERR_TRANSPORT 8u        /* The transport gave up; for one, a read of the network timed out. */
#define SC_ERR_TIMEOUT 9u          /* No fitting response came in time, or the port or the printer is busy. */
#define SC_ERR_REFUSED 10u         /* The printer answered, but not with "OK". */
#define SC_ERR_FILE_NOT_FOUND 11u  /* The printer has no such resource. */
#define SC_ERR_EXCHANGE 12u        /* A write or an exchange failed, or the response is unusable. */
#define SC_ERR_FAILED 13u          /* Nothing open, a null argument, no memory, no response, a missing module. */
#define SC_ERR_MISSING_ELEMENT 14u /* The response lacks an element that is needed. */
#define SC_ERR_RESEND 17u          /* The response did not fit and is lost. Below 1 MiB there is room now. */
#define SC_ERR_UNSUPPORTED 18u     /* The USB port library does not support the request. */

/* What a command addresses. */
#define SC_SERVICE_PRINT 0u
#define SC_SERVICE_MEDIA 1u
#define SC_SERVICE_MAINTENANCE 2u
#define SC_SERVICE_DEVICE 3u

/* Modes of SCOpen and SCOpen_mnt. Any other value acts as the default. */
#define SC_MODE_DEFAULT 0u
#define SC_MODE_NO_SPOOLER 1u     /* Refuse the spooler, and the command manager on USB ports. */
#define SC_MODE_PREFER_MANAGER 3u /* SCOpen_mnt takes the command manager for every version-4 driver. */

typedef uint32_t SCTransportKind;
#define SC_TRANSPORT_KEMT 0u    /* zorzqu2.dll or zorzqu3.dll */
#define SC_TRANSPORT_LOCAL 1u   /* zorzqu1.dll */
#define SC_TRANSPORT_SPOOLER 2u /* Spooler documents and the spooler's bidi interface. */
#define SC_TRANSPORT_MANAGER 3u /* The built-in command manager, and spooler documents. */
#define SC_TRANSPORT_NONE 4u

/* Kinds of SCSetPUxTimeout. */
#define SC_TIMEOUT_ANNOUNCED 0  /* The one that requests announce to the printer. */
#define SC_TIMEOUT_CONNECTION 1 /* Of each wait of a send, and of each wait for an answer. */

/* ---- Parameters ------------------------------------------------------------------------------------------------- */

/* Element ids, with the values that printers know for them. */
enum {
    ODRA_FORMAT = 100, /* pop_header, icc_profile, hmi1, hmi2, hmi3, media_name */
    ODRA_JOB_ID = 200,
    ODRA_JOB_DESCRIPTION = 300, /* Any text. */
    ODRA_JOB_TYPE = 400,        /* maintenance */
    /* Cleaning: regular, deep, choke, roller, platen. Test print: nozzle_check, regi_check, auto_registration,
     * auto_registration_detail, manual_registration, simple_auto_registration, half_auto_registration. */
    ODRA_TYPE = 500,
    ODRA_INK_GROUP = 600,  /* all, group1, group2, group3 */
    ODRA_INPUT_BIN = 700,  /* inputbin_p1, inputbin_p2 */
    ODRA_PAPER_TYPE = 800, /* custom-media-type-orvia-custom */
    ODRA_CUSTOM_PAPER_TYPE = 900,
    ODRA_ICC_NAME = 1000,      /* Any text. */
    ODRA_BIDI = 1100,          /* 0, 1 */
    ODRA_COMPUTER_NAME = 1200, /* Any text. */
    ODRA_USER_NAME = 1300,     /* Any text. */
    ODRA_DATE_TIME = 1400,
    ODRA_AUTO_POWER_ON = 1500,
    ODRA_AUTO_POWER_OFF = 1600,
    ODRA_TIME = 1700, /* 15, 30, 60, 120, 240 */
    ODRA_SILENT_MODE = 1800,
    ODRA_START_TIME = 1900,
    ODRA_END_TIME = 2000,
    ODRA_MODE = 2100, /* ON, OFF, time */
    ODRA_SET_TIME_AUTO_AGITATION = 2200,
    ODRA_JOB_INFO = 2300,
    ODRA_JOB_COMPLETION_INFO = 2400,
    ODRA_POWER_ON_MODE = 2500, /* ModeA ... ModeZ */
    ODRA_PAPER_SIZE_DETECTION = 2600,
    ODRA_MISMATCH_MODE = 2700,
    ODRA_HOST_ENVIRONMENT = 2800,
    ODRA_ID = 2900, /* 1, 2, 3 */
    ODRA_PAPER_GAP = 3000,
    ODRA_DRY_LEVEL = 3100, /* 1 ... 5 */
    ODRA_INK_DETECT = 3200,
    ODRA_SET_REGISTRATION = 3300,  /* Attribute: id="1" ... id="3" */
    ODRA_ITEM = 3304,              /* Attribute: sign="A" ... sign="Z", sign="a" ... sign="z" */
    ODRA_VENDOR_OPERATION = 3357,  /* ResetCounter */
    ODRA_VENDOR_TYPE = 3359,       /* Attribute: id="ink" */
    ODRA_RESET_INK = 3361,         /* all, C, M, Y, BK, GY, R */
    ODRA_PREVENT_W_FEED = 3367,    /* ON, OFF */
    ODRA_PREVENT_PAPER_JAM = 3368, /* ON, OFF */
    ODRA_USE_INK = 3369,           /* all, black, color */
    ODRA_LONG_LIFE = 3373,
    ODRA_AUTO_POWER_OFF_BATTERY = 3374, /* 5, 10 */
    ODRA_SKIP = 9900                    /* Leaves the entry out, with its children. */
};

/*
 * One element of a command: <name attribute>children value</name>.
 *
 * The values of the four "any text" elements travel as CDATA and are safe whatever they hold. Every other value, and
 * every attribute, is inserted as it stands, WITHOUT XML ESCAPING: pass no text there that you do not trust. Such a
 * value must not be empty; for an empty element pass null.
 */
typedef struct OdraParamEntry {
    uint32_t id;
    const wchar_t* attribute; /* May be null. */
    const wchar_t* value;     /* May be null. */
    uint64_t childCount;
    const struct OdraParamEntry* children; /* May be null. */
} OdraParamEntry;

/* The deepest tree that a command takes; the top level is depth 1. A deeper one, or one that leads back into itself,
 * gives SC_ERR_BAD_ARGUMENT and nothing is sent. */
#define ODRA_MAX_DEPTH 1024u

typedef struct OdraParamList {
    uint64_t count;
    const OdraParamEntry* entries; /* May be null. */
} OdraParamList;

/* Options. Only the lowest byte of an option word counts, and any non-zero value there means the same. */
#define SC_OPTION_SEND_ONLY 1u    /* OdraParamBlock: write the command and await no response. */
#define SC_OPTION_ALWAYS_WRITE 1u /* OdraStatusBlock: ask even a printer on USB, which reports its status unasked. */

typedef struct OdraParamBlock {
    OdraParamList params;
    uint64_t options;
} OdraParamBlock;

typedef struct OdraQueryBlock {
    OdraParamList params;
    uint64_t timeout; /* Milliseconds; 0 means 120,000. */
    char* document;   /* Out: the response in UTF-8, not terminated, without a byte order mark. */
    uint64_t length;  /* Out: its length up to the end tag of its root. */
} OdraQueryBlock;

typedef struct OdraStatusBlock {
    OdraParamList params;
    uint64_t options;
    char* document;  /* Out: the response in UTF-8, not terminated, without a byte order mark. */
    uint64_t length; /* Out: the number of bytes received, less such a mark. */
    char* detail;    /* Out, only with SC_ERR_REFUSED: the printer's reason in terminated UTF-8, or null. */
} OdraStatusBlock;

typedef struct OdraReceiveBlock {
    OdraParamList params;
    uint8_t* data; /* Out. */
    uint64_t size; /* Out. */
    uint32_t more; /* Out: 1 when a further Send_ReceiveData has more to bring, else 0. */
} OdraReceiveBlock;

/* A negative array size stops a compiler that lays the blocks out otherwise than the library does. */
#define ZORSC_ASSERT_LAYOUT(type, size, field, offset) \
    typedef char type##_##field##_is_in_place[sizeof(type) == (size) && offsetof(type, field) == (offset) ? 1 : -1]
ZORSC_ASSERT_LAYOUT(OdraParamEntry, 40, attribute, 8);
ZORSC_ASSERT_LAYOUT(OdraParamEntry, 40, children, 32);
ZORSC_ASSERT_LAYOUT(OdraParamList, 16, entries, 8);
ZORSC_ASSERT_LAYOUT(OdraParamBlock, 24, options, 16);
ZORSC_ASSERT_LAYOUT(OdraQueryBlock, 40, length, 32);
ZORSC_ASSERT_LAYOUT(OdraStatusBlock, 48, detail, 40);
ZORSC_ASSERT_LAYOUT(OdraReceiveBlock, 40, more, 32);
#undef ZORSC_ASSERT_LAYOUT

/* ---- The handle ------------------------------------------------------------------------------------------------- */

/*
 * Makes a handle for the printer that `printer`, a handle from OpenPrinter, stands for. Spooler documents are named
 * `documentName`, or "Maintenance" when that is null or empty. `*handle` is written only on success.
 *
 * SC_ERR_BAD_ARGUMENT: `handle` is null. SC_ERR_FAILED: zorzqu1.dll or zorzqu2.dll does not lie beside this library.
 */
SCResultCode SCInitialize(void* printer, const wchar_t* documentName, SCHandle* handle);

/* Closes what is open and destroys the handle, which may be null. The spooler handle stays the caller's. */
void SCTerminate(SCHandle handle);

/*
 * Chooses the transport from the printer's port, driver and device ID, and opens it. SCOpen_mnt also knows the command
 * manager, which it uses for version-4 drivers. What was open before is closed, and after a failure nothing is open.
 * An open command manager is not opened a second time: that fails.
 *
 * SC_ERR_NO_TRANSPORT, SC_ERR_UNREACHABLE, SC_ERR_TRANSPORT, SC_ERR_TIMEOUT, SC_ERR_EXCHANGE, SC_ERR_UNSUPPORTED.
 */
SCResultCode SCOpen(SCHandle handle, uint32_t mode);
SCResultCode SCOpen_mnt(SCHandle handle, uint32_t mode);

/*
 * Closes the transport; it counts as closed also when a transport's failure is returned. End an open job first.
 *
 * SC_ERR_FAILED: nothing is open.
 */
SCResultCode SCClose(SCHandle handle);

/* The kind of the open transport; SC_TRANSPORT_NONE when there is none, and for a null handle. */
SCTransportKind SCGetConnectionType(SCHandle handle);

/* The printer's IEEE 1284 device ID, terminated. Free it with SCReleaseMem. Needs no open transport. */
SCResultCode SCGetDeviceID(SCHandle handle, wchar_t** deviceId);

/* Frees what a function of this library has handed out. Null is ignored. */
void SCReleaseMem(void* memory);

/*
 * These three act on one kind of transport and succeed without effect on the others. They can give a transport's
 * failure, and SC_ERR_FAILED when nothing is open.
 */

/* SC_TRANSPORT_LOCAL: the time-out of each write, 500 ms at first. It is kept until SCTerminate. */
SCResultCode SCSetPUWriteTimeout(SCHandle handle, uint32_t milliseconds);

/*
 * SC_TRANSPORT_KEMT: a time-out of this open, set before its first command. USB has only SC_TIMEOUT_CONNECTION. Over
 * the network SC_TIMEOUT_CONNECTION (3 s unless set, 20 s for resources) bounds each wait for the printer to take more
 * of a command, the wait for the head of a reply from when its request is out, and each read of more of an answer;
 * the whole answer is bounded by the command's deadline plus one of these time-outs (two over USB, and with a
 * zorzqu2.dll that lacks pu2SetReadDeadline). A connect has 2 s of its own.
 */
SCResultCode SCSetPUxTimeout(SCHandle handle, int32_t kind, uint32_t seconds);

/* SC_TRANSPORT_LOCAL: resets the port. */
SCResultCode SCSoftReset(SCHandle handle);

/* ---- Commands --------------------------------------------------------------------------------------------------- */

/*
 * Every command can give SC_ERR_UNKNOWN_ELEMENT, and SC_ERR_BAD_ARGUMENT for a tree beyond ODRA_MAX_DEPTH, for its
 * parameters; SC_ERR_UNREACHABLE, SC_ERR_TRANSPORT, SC_ERR_EXCHANGE, SC_ERR_UNSUPPORTED and SC_ERR_RESEND from the
 * transport; and SC_ERR_TIMEOUT, SC_ERR_REFUSED and SC_ERR_MISSING_ELEMENT for the response, which it awaits for 120 s.
 * With nothing open, a null pointer or an unknown service type it gives SC_ERR_FAILED, unless said otherwise.
 *
 * A command's deadline bounds the waits for its response: 15 s for Send_GetStatus, the block's time-out for the other
 * queries, 120 s for the rest. It starts 50 ms after the command has been written; over the network, writing it takes
 * until the printer has replied to it, which may take one receive time-out. On SC_TRANSPORT_MANAGER, which writes and
 * reads in one exchange, it starts with the command. A command is never cut off half-written: each wait for the port or
 * the printer to take more of it has a time-out of its own, and a printer that takes some of it every time gets all of
 * it, however long that takes. A whole response is taken however late the read that brought it ended; SC_ERR_TIMEOUT
 * says that the deadline passed without one. The answer to a command that was written is always asked for once. One
 * that has begun, its first read having brought part of it, is read on past the deadline, however slowly it comes,
 * until one receive time-out of its transport has passed, and no read waits beyond that moment: the answer is taken if
 * it is whole by then, and else gives SC_ERR_TIMEOUT then, whatever the buffers and however its bytes are split. Over
 * USB on SC_TRANSPORT_MANAGER it is the reading that must be done by then: each read brings at most 4 KiB and ends
 * with the port's pause of 100 ms before it closes the device, some 40 KiB a second, so an answer that the device
 * holds whole in time is refused where reading it takes longer (16 KiB held whole 0.3 s before that moment). Only
 * zorzqu3.dll, and a zorzqu2.dll other than this library's that lacks pu2SetReadDeadline, keep their own waits: a read
 * under way then ends within one receive time-out more. So a command that is not being written ends by its deadline
 * plus at most one receive time-out of its transport (two on those libraries) and, over the network, one connect of
 * 2 s more where the request for its answer cannot go out on the connection that carried it: the printer has closed
 * it, or said that it would, behind the reply to the command, or that reply did not come whole within its waits or
 * left bytes behind it that no command asked for. Counted from the call's start, a command
 * that the printer takes at once is written over the network within a connect and one receive time-out (the reply to
 * it; twice that for a query that the printer dropped unanswered as it came, and wrote once more), and then ends
 * within 50 ms and the longer of its deadline and a connect, plus one receive time-out; on
 * SC_TRANSPORT_MANAGER's network road, where the deadline starts with the command, within the longer of its deadline
 * plus one receive time-out and two connects plus two receive time-outs (the reply to the command and the head of its
 * answer). Only a call into the spooler cannot be cut short.
 *
 * A printer whose answer is of no use to the command, another command's or no whole response, is asked again only
 * 50 ms later (on SC_TRANSPORT_SPOOLER and SC_TRANSPORT_MANAGER by a whole new exchange), and on SC_TRANSPORT_KEMT one
 * that says that its answer is not ready yet (over the network with a 204) 1 s later; each pause ends by the deadline,
 * and is then the last. Only the rest of an answer that zorzqu1.dll is still reading is read at once. So a command asks
 * a printer in trouble at most once in 50 ms, but for a request that the printer dropped unanswered as it came, which
 * goes out once more at once, and for the polls of SC_TRANSPORT_MANAGER over the spooler (below).
 *
 * A printer that is too slow ends a command with, by transport:
 *   - SC_TRANSPORT_LOCAL: SC_ERR_EXCHANGE for a write that takes nothing within SCSetPUWriteTimeout; SC_ERR_TIMEOUT
 *     for a response that is not whole by the deadline.
 *   - SC_TRANSPORT_KEMT over the network: SC_ERR_UNREACHABLE for a connect that does not succeed within 2 s;
 *     SC_ERR_TIMEOUT for a printer that takes nothing of the command within SC_TIMEOUT_CONNECTION;
 *     SC_ERR_TRANSPORT for a reply whose head has not come within it from when its request was out; SC_ERR_TIMEOUT for
 *     an answer that stops for as long, or that is not whole within one time-out past the deadline. Over USB,
 *     zorzqu3.dll's own results, mapped alike.
 *   - SC_TRANSPORT_SPOOLER: a command that is read is two calls into the spooler, the printer's name and the exchange,
 *     neither of which can be cut short; the second may begin after the deadline, and the answer that it hands over is
 *     taken whole. An exchange that fails after the deadline gives SC_ERR_TIMEOUT.
 *   - SC_TRANSPORT_MANAGER: over the network, the waits of SC_TRANSPORT_KEMT with a time-out of 3 s: SC_ERR_EXCHANGE
 *     for a command that cannot be sent or whose reply does not begin, SC_ERR_FAILED for an answer whose head does not
 *     come or whose body then stops for as long; over USB, WSD and the spooler, SC_ERR_EXCHANGE for a printer that
 * gives no fitting response to the one attempt (over USB within 2 s). Over the spooler that attempt is the command and
 * one round of polls for its reply, several while the tick count stands still: calls into the spooler that are not cut
 * short, of which a poll may begin after the deadline, and whose answers are taken whole. SCOpen_mnt reads the
 * printer's facts there without a deadline. On each of these roads a failure once the deadline has passed, and a
 * response that is not whole by then (over the network and USB: nor within one receive time-out more), give
 * SC_ERR_TIMEOUT.
 *
 * A `jobId` of 0 means no job. `unused` is never read. A response beyond 64 MiB fails its command.
 *
 * On SC_TRANSPORT_SPOOLER and SC_TRANSPORT_MANAGER every command but the queries is written into a spooler document:
 * Send_PowerOff and Send_ResetCounter make one of their own, and the rest need that of Send_StartJob. Only the queries,
 * Send_StartResource and Send_ReceiveData get a response; for the others SC_OK means that the spooler has taken them.
 *
 * On SC_TRANSPORT_KEMT an open holds a session with the printer:
 *   - Its first command must be a query, Send_StartJob, Send_StartResource or a command of the device.
 *   - It serves either resources or all else; close and open again in between.
 *   - A command that went out leaves the session as it is once its whole response has been taken, "OK" or not. Any
 *     other, as one sent with SC_OPTION_SEND_ONLY, one whose write or read failed or one whose response was not whole
 *     in time, leaves it ready for the next: that one goes out on a new session with the same channel and the same
 *     SCSetPUxTimeout settings, over the network on a new connection. When none can be had, that command fails and
 *     the one after it tries again; no new open is needed.
 *   - Over the network the session keeps its connection for as long as the printer keeps it, sends each reply whole and
 *     leaves nothing on it that no command asked for. A reply in chunks is whole once its tail, the trailer lines and
 *     the empty line behind its last chunk, has come: that is awaited as the rest of the reply, so a tail that comes
 *     late holds up the write or the read that takes the reply by as much, within their bounds above, and one that has
 *     not come by the end of those waits costs the next command a new connection. A printer may close a connection that
 *     it has kept idle just as a command comes: where it does so before any of its reply came, a query goes out once
 *     more on a new session, and the request for an answer once more on a new connection. A command with effects is
 *     never sent twice, and so it goes out on a connection made for it, which no idle timer can be about to close: one
 *     connection more for each such command, which the commands after it keep. Where a printer drops it all the same,
 *     it gives SC_ERR_EXCHANGE, whether or not the printer has carried it out. A zorzqu2.dll that lacks
 *     pu2RequireNewConnection sends it on the kept connection.
 */

/*
 * The queries. With SC_OK, and with an SC_ERR_REFUSED that the printer gave for this service type, `document` is
 * handed out; zero the block beforehand, and free `document` and `detail` afterwards whatever the result.
 * Send_GetStatus waits for 15 s, the other two for the block's time-out.
 *
 * SC_ERR_BAD_ARGUMENT: nothing is open, the block is null or the service type unknown.
 */
SCResultCode Send_GetStatus(SCHandle handle, uint32_t service, uint32_t jobId, OdraStatusBlock* block);
SCResultCode Send_GetCapability(SCHandle handle, uint32_t service, OdraQueryBlock* block);
SCResultCode Send_GetConfiguration(SCHandle handle, uint32_t service, OdraQueryBlock* block);

/*
 * Starts a job. `*jobId` receives the ID for its commands: the printer's, or 2 where no response is read.
 * `*spoolJobId` receives the ID of its spooler document, or 0 where there is none. The block's options are not read.
 */
SCResultCode Send_StartJob(SCHandle handle, uint32_t service, uint32_t* jobId, uint32_t* spoolJobId, const void* unused,
                           const OdraParamBlock* block);

/* Ends the job, and its spooler document even when the command fails. */
SCResultCode Send_EndJob(SCHandle handle, uint32_t service, uint32_t jobId, const void* unused,
                         const OdraParamBlock* block);

/* Cleans the print head. */
SCResultCode Send_Cleaning(SCHandle handle, uint32_t service, uint32_t jobId, const void* unused,
                           const OdraParamBlock* block);

/* Cleans the rollers or the platen. */
SCResultCode Send_RollerCleaning(SCHandle handle, uint32_t service, uint32_t jobId, const void* unused,
                                 const OdraParamBlock* block);

/* Prints a nozzle check or an alignment sheet. */
SCResultCode Send_TestPrint(SCHandle handle, uint32_t service, uint32_t jobId, const void* unused,
                            const OdraParamBlock* block);

/* Changes settings of the printer. */
SCResultCode Send_SetConfiguration(SCHandle handle, uint32_t service, uint32_t jobId, const void* unused,
                                   const OdraParamBlock* block);

/* Changes settings of the job. */
SCResultCode Send_SetJobConfiguration(SCHandle handle, uint32_t service, uint32_t jobId, const void* unused,
                                      const OdraParamBlock* block);

/*
 * Starts to fetch a resource. `*jobId` is written only on success. The block's options are not read.
 *
 * SC_ERR_BAD_ARGUMENT: nothing is open, a pointer is null or the service type unknown.
 */
SCResultCode Send_StartResource(SCHandle handle, uint32_t service, uint32_t* jobId, const OdraParamBlock* block);

/*
 * Fetches the next piece of the resource. The block's outputs are written only on success; free `data`.
 *
 * SC_ERR_FILE_NOT_FOUND.
 */
SCResultCode Send_ReceiveData(SCHandle handle, uint32_t service, uint32_t jobId, OdraReceiveBlock* block);

/* Ends the fetching of a resource. */
SCResultCode Send_EndResource(SCHandle handle, uint32_t service, uint32_t jobId, const OdraParamBlock* block);

/* Resets a counter of the device, such as an ink level. The block's options are not read. */
SCResultCode Send_ResetCounter(SCHandle handle, const OdraParamBlock* block);

/* Switch the device on and off. */
SCResultCode Send_PowerOn(SCHandle handle, const OdraParamBlock* block);
SCResultCode Send_PowerOff(SCHandle handle);

#ifdef __cplusplus
}
#endif

#endif
