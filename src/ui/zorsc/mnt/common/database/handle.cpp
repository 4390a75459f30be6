#include "common/database/handle.h"

#include "base/guard.h"
#include "base/module.h"
#include "common/database/item_numbers.h"
#include "common/database/module_path.h"
#include "common/driver_info.h"
#include "common/memory.h"

namespace zorsc::common {
namespace {

constexpr int kSupportedVersion = 145;
constexpr int kVersionsPerGeneration = 100;

DatabaseVersion CheckVersion(DatabaseForm form, HANDLE printer, const PrinterDatabaseHandle* handle, int supported,
                             WORD item) noexcept {
    const auto answer = AskForNumber(form, DatabaseSection::Root, item, printer, handle, nullptr);
    if (!answer || answer->result != kItemWritten) return DatabaseVersion::Unknown;

    const auto version = static_cast<int>(answer->value);
    const bool fits = version <= supported && version / kVersionsPerGeneration == supported / kVersionsPerGeneration;
    return fits ? DatabaseVersion::Supported : DatabaseVersion::Unsupported;
}

bool BindEntryPoints(PrinterDatabaseHandle& handle) noexcept {
    return BindEntryPoint(handle.module, "LQD_Access2RootDataBase", handle.LQD_Access2RootDataBase) &&
           BindEntryPoint(handle.module, "LQD_Access2DrvDataBase", handle.LQD_Access2DrvDataBase) &&
           BindEntryPoint(handle.module, "LQD_Access2MntDataBase", handle.LQD_Access2MntDataBase) &&
           BindEntryPoint(handle.module, "LQD_Access2ZQDataBase", handle.LQD_Access2ZQDataBase);
}

bool Attach(DatabaseForm form, HANDLE printer, HMODULE module, const Path& path,
            PrinterDatabaseHandle& handle) noexcept {
    handle.module = module;
    const bool attached =
        module && path.CopyTo(handle.path) && BindEntryPoints(handle) &&
        CheckVersion(form, printer, &handle, kSupportedVersion, kDatabaseVersionItem) != DatabaseVersion::Unsupported;
    if (!attached) handle = {};
    return attached;
}

}  // namespace

BOOL OpenPrinterDatabase(HANDLE printer, void* /*reserved*/, PrinterDatabaseHandle* handle) noexcept {
    return handle && Guarded(false, [&] { return OpenDatabase(DatabaseForm::ProductModule, printer, *handle); });
}

BOOL OpenPrinterDatabaseFromDriver(HANDLE printer, void* /*reserved*/, PrinterDatabaseHandle* handle) noexcept {
    return handle && Guarded(false, [&] { return OpenDatabase(DatabaseForm::DriverDataFile, printer, *handle); });
}

void UnloadPrinterDatabase(PrinterDatabaseHandle* handle) noexcept {
    if (!handle) return;
    const UniqueModule module(handle->module);
    *handle = {};
}

PrinterDatabaseHandle* OpenPrinterDatabaseHandle(HANDLE printer, void* reserved) noexcept {
    GlobalPtr<PrinterDatabaseHandle> handle = AllocGlobal<PrinterDatabaseHandle>();
    return OpenPrinterDatabaseFromDriver(printer, reserved, handle.get()) ? handle.release() : nullptr;
}

void ClosePrinterDatabase(PrinterDatabaseHandle* handle) noexcept {
    UnloadPrinterDatabase(handle);
    FreeGlobalBuffer(handle);
}

BOOL AttachPrinterDatabase(HANDLE printer, void* /*reserved*/, HMODULE module, const wchar_t* path,
                           PrinterDatabaseHandle* handle) noexcept {
    if (!handle) return FALSE;
    const Path file = path ? Path(path) : Guarded({}, [&] { return DriverDataFileOf(printer); });
    return Attach(DatabaseForm::DriverDataFile, printer, module, file, *handle);
}

DatabaseVersion CheckDatabaseVersion(HANDLE printer, const PrinterDatabaseHandle* handle, int supported,
                                     WORD item) noexcept {
    return CheckVersion(DatabaseForm::ProductModule, printer, handle, supported, item);
}

DatabaseVersion CheckDatabaseVersionEx(HANDLE printer, const PrinterDatabaseHandle* handle, int supported,
                                       WORD item) noexcept {
    return CheckVersion(DatabaseForm::DriverDataFile, printer, handle, supported, item);
}

bool OpenDatabase(DatabaseForm form, HANDLE printer, PrinterDatabaseHandle& handle) {
    handle = {};
    const Path path = form == DatabaseForm::ProductModule ? DatabasePathOf(printer) : DriverDataFileOf(printer);
    UniqueModule module = LoadSilently(path.c_str());
    if (!Attach(form, printer, module.get(), path, handle)) return false;
    handle.module = module.release();
    return true;
}

}  // namespace zorsc::common
