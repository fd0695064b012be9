# The Windows program under Wine: its window served on the loopback address, and its
# installer (installed silently, started, uninstalled).
include(src/app/installer.cmake)
