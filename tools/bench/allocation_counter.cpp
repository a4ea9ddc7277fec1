/*
 * Replaces the global operator new and delete with versions over malloc and free that count each
 * request. Nothing resets the count and the deletes leave it alone, so a caller reads it before
 * and after a piece of work and takes the difference.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
// The one count of the program; read through AllocationCount.
std::size_t allocationCount = 0;
}  // namespace

std::size_t bench::AllocationCount() {
    return allocationCount;
}

void* operator new(std::size_t size) {
    ++allocationCount;
    // malloc(0) may return null, which would throw here, so an empty request asks for 1 byte.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void* operator new[](std::size_t size) {
    // The call above does the counting; adding one here too would count each array twice.
    return operator new(size);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocationCount;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++allocationCount;
    return std::malloc(size ? size : 1);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
