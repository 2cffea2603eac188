// GetConsoleMode needs read access, so it refuses a console opened for writing
// only (">CON" in the command prompt, CONOUT$ opened with GENERIC_WRITE), which
// WriteConsoleW takes all the same; its text would then go out as a file's
// bytes and show in the console's code page. Since Windows 8 every console
// handle is a file of the console driver, and the device it names says it is a
// console whatever the handle's access. Before that console handles were no
// files, and GetConsoleMode is what tells them.
#include "platform/windows/console_device.h"

namespace {

// Our own declarations of the native query and its records: ntdll exports it,
// and the system's headers declare it only for drivers.
struct IoStatusBlock {
    union {
        LONG status;
        void* pointer;
    };
    ULONG_PTR information;
};
struct DeviceInformation {
    ULONG deviceType;
    ULONG characteristics;
};
constexpr int kDeviceInformationClass = 4;  // FileFsDeviceInformation
constexpr ULONG kConsoleDevice = 0x50;      // FILE_DEVICE_CONSOLE
using QueryVolumeInformation = LONG(WINAPI*)(HANDLE, IoStatusBlock*, void*, ULONG, int);

QueryVolumeInformation VolumeQuery()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const FARPROC query =
        ntdll != NULL ? GetProcAddress(ntdll, "NtQueryVolumeInformationFile") : NULL;
    return reinterpret_cast<QueryVolumeInformation>(reinterpret_cast<void*>(query));
}

bool NamesConsoleDevice(HANDLE handle)
{
    static const QueryVolumeInformation query = VolumeQuery();
    IoStatusBlock status;
    DeviceInformation device = {};
    // A negative status is an error, a handle that is no file among them.
    return query != NULL &&
           query(handle, &status, &device, sizeof device, kDeviceInformationClass) >= 0 &&
           device.deviceType == kConsoleDevice;
}

}  // namespace

bool IsConsoleHandle(HANDLE handle)
{
    DWORD mode;
    return GetFileType(handle) == FILE_TYPE_CHAR &&
           (NamesConsoleDevice(handle) || GetConsoleMode(handle, &mode));
}
