#pragma once

#include <string_view>

namespace orvane::updates {

// How the first bytes of an installer are recognised.
enum class InstallerHeader {
    DebianPackage,      // "!<arch>\n", then the first member "debian-binary"
    WindowsExecutable,  // "MZ"
};

// What an update looks like on one operating system.
struct InstallerPlatform {
    std::string_view manifest_platform;  // the manifest's `platform`
    std::string_view extension;          // of the installer file, without the dot
    InstallerHeader header;
    std::string_view success_message;  // answered once the installer is handed over
};

inline constexpr InstallerPlatform kLinuxInstallers{
    .manifest_platform = "linux",
    .extension = "deb",
    .header = InstallerHeader::DebianPackage,
    .success_message =
        "Paquet Debian vérifié (SHA-256 conforme) et ouvert dans l'installateur de paquets. "
        "Confirmez l'installation : vos données sont conservées intégralement.",
};

inline constexpr InstallerPlatform kWindowsInstallers{
    .manifest_platform = "windows",
    .extension = "exe",
    .header = InstallerHeader::WindowsExecutable,
    .success_message =
        "Installeur Windows vérifié (SHA-256 conforme) et lancé. "
        "Vos données sont conservées intégralement.",
};

// The installers of the operating system this program was built for.
inline constexpr const InstallerPlatform& kHostInstallers =
#ifdef _WIN32
    kWindowsInstallers;
#else
    kLinuxInstallers;
#endif

}  // namespace orvane::updates
