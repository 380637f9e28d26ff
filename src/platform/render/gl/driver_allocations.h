// DriverAllocations: keeps the GL driver's own allocations out of sanitizer leak reports.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace qv {

/// While one lives, allocations are not reported as leaks (sanitizer builds only). Software GL
/// (Mesa's llvmpipe) allocates from the code it generates and keeps that memory for good.
class DriverAllocations {
  public:
    DriverAllocations() { disable(); }
    ~DriverAllocations() { enable(); }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;

  private:
#if defined(__SANITIZE_ADDRESS__)
    static void disable() {
        __lsan_disable();
    }
    static void enable() {
        __lsan_enable();
    }
#else
    static void disable() {}
    static void enable() {}
#endif
};

}  // namespace qv
