#pragma once

// Long runs of independent items shared among the cores, and storage that those cores write first.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace adatta {

// Calls part(begin, count) over consecutive parts that cover [0, n), each on a thread of its own when n
// gives every thread at least minPerThread items; part runs concurrently on disjoint ranges. A thread
// that cannot be started leaves its part to the caller's thread, and whatever a part throws is thrown
// here once every part has ended.
template <class Part>
void ShareAmongCores(std::size_t n, std::size_t minPerThread, const Part& part) {
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t parts = std::clamp<std::size_t>(n / std::max<std::size_t>(minPerThread, 1), 1, cores);
    const std::size_t size = (n + parts - 1) / parts;
    std::vector<std::exception_ptr> faults(parts);
    const auto run = [&](std::size_t index) {
        try {
            const std::size_t begin = std::min(index * size, n);
            part(begin, std::min(size, n - begin));
        } catch (...) {
            faults[index] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        for (std::size_t index = 1; index < parts; ++index) {
            try {
                threads.emplace_back(run, index);
            } catch (const std::system_error&) {
                run(index);
            }
        }
        run(0);
    }
    for (const std::exception_ptr& fault : faults) {
        if (fault) {
            std::rethrow_exception(fault);
        }
    }
}

// Grows a vector without writing its new items, so that the threads that compute a long run's items are
// the first to touch their memory, side by side, rather than one thread zeroing it all beforehand.
// Only for types that the allocation itself brings to life (trivial aggregates); whoever grows such a
// vector writes every new item before reading it.
template <class T>
struct UnwrittenAllocator {
    using value_type = T;
    UnwrittenAllocator() = default;
    template <class U>
    constexpr explicit(false) UnwrittenAllocator(const UnwrittenAllocator<U>& /*other*/) noexcept {}
    [[nodiscard]] T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
    void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>{}.deallocate(p, n); }
    template <class U>
    void construct(U* /*p*/) noexcept {
        static_assert(std::is_aggregate_v<U> && std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>);
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        std::construct_at(p, std::forward<Args>(args)...);
    }
    friend bool operator==(const UnwrittenAllocator& /*a*/, const UnwrittenAllocator& /*b*/) = default;
};

}  // namespace adatta
