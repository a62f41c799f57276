#pragma once
// Independent pieces of work spread over a few threads. Each piece runs exactly
// once, whichever thread takes it, so a caller that writes each piece's result
// to its own slot gets the same results however the pieces were shared out.
#include <cstddef>
#include <functional>

namespace hq {

// The processors this machine offers, at least 1 and at most 16.
unsigned processorCount();

// Runs work(0) .. work(count - 1) on up to `threads` threads, the caller's among
// them, and returns when every piece has run. A thread the system can't give
// leaves its share to the others. The first exception a piece throws is thrown
// here once all threads are done; the pieces not yet taken then don't run.
void runInParallel(std::size_t count, unsigned threads,
                   const std::function<void(std::size_t)>& work);

} // namespace hq
