#pragma once

#include <QThreadPool>

#include <latch>

namespace kestrane {

// Runs `work` on this thread and on `threads` - 1 of the pool's, and returns once all are done.
template <typename Work>
void onThreads(QThreadPool& pool, int threads, Work& work) {
    std::latch done(threads - 1);
    for (int i = 1; i < threads; ++i)
        pool.start([&] {
            work();
            done.count_down();
        });
    work();
    done.wait();
}

}  // namespace kestrane
