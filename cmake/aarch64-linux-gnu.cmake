# Cross-compiling for 64-bit ARM Linux, the processor of the phones the library ships to,
# with Debian's cross compiler and the arm64 libraries installed through multiarch
# (scripts/cross arm64 installs both). The target's headers and libraries sit beside the
# host's under /usr (include/aarch64-linux-gnu, lib/aarch64-linux-gnu), so the root stays
# / and the library architecture alone keeps CMake's searches on arm64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The JNI headers of this machine's JDK serve: jni.h and the Linux jni_md.h are the same on
# every Linux processor, and the library links no JVM.

# Debian's pkg-config for arm64 (pkgconf:arm64) reads only the arm64 .pc files and the
# architecture-independent ones.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config)

# Executables of the build (tests, and tools a test runs) start under user-mode emulation
# with / as the arm64 root: loader, C library and every other library from the multiarch
# folders, all of one glibc build. (Not /usr/aarch64-linux-gnu: its loader belongs to the
# cross toolchain's own glibc build and would meet the multiarch libc.so.6, whose private
# interface to the loader differs; the second pthread_create then loops for ever.)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/)
