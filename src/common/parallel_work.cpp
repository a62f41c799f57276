/*
 * Runs numbered pieces of work on several threads that share one atomic counter, each thread
 * fetching the next index until the count is reached. The first exception is kept under a mutex,
 * and setting the counter to the end stops new pieces. The helper jthreads are joined when their
 * block ends, before that exception is rethrown.
 */
#include "common/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace hq {

unsigned processorCount() {
    // hardware_concurrency may answer 0 when it can't tell; the clamp makes that 1.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
}

void runInParallel(std::size_t count, unsigned threads,
                   const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto takePieces = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
                next = count; // nothing more is started
            }
        }
    };
    {
        // The caller's thread counts as one, so with threads 8 and count 3 this starts 2 helpers;
        // threads 0 is taken as 1.
        const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1u), count) - 1;
        std::vector<std::jthread> others;
        for (std::size_t k = 0; k < helpers; ++k) {
            try {
                others.emplace_back(takePieces);
            } catch (const std::system_error&) {
                break; // the threads there are take the rest
            }
        }
        takePieces();
    } // the others are joined here
    // Only reached after the block's end has joined every helper, so no piece is still running.
    if (failure) std::rethrow_exception(failure);
}

} // namespace hq
