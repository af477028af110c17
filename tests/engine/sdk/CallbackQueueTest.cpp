/*
 * Checks that a queue filled from several threads runs its callbacks on the thread that calls
 * deliver(), in posting order per thread, and that a callback posted during delivery waits for the
 * next one.
 */
#include "engine/sdk/CallbackQueue.h"

#include <gtest/gtest.h>
#include <thread>

using namespace furrow;

TEST(CallbackQueue, PostsFromManyThreadsRunOnTheDeliveringThreadInOrder) {
    CallbackQueue q;
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop changes it while the threads
        // run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                q.post([&, t, i] {
                    seen[t].push_back(i);
                    // No lock is needed for seen and ranOn, since callbacks run only inside
                    // deliver() on the test's thread.
                    if (ranOn.empty() || ranOn.back() != std::this_thread::get_id()) {
                        ranOn.push_back(std::this_thread::get_id());
                    }
                });
            }
        });
    }
    std::size_t delivered = 0;
    while (delivered < kThreads * kEach) {
        delivered += q.deliver();
    }
    for (auto& th : threads) {
        th.join();
    }
    // All 8000 callbacks are counted and the posters joined, so nothing may remain.
    EXPECT_EQ(q.deliver(), 0u);
    EXPECT_EQ(ranOn, (std::vector<std::thread::id>{std::this_thread::get_id()}));
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kEach));
        EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
    }
}

TEST(CallbackQueue, CallbacksPostedWhileDeliveringWaitForTheNextDelivery) {
    CallbackQueue q;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        q.post(again);
    };
    q.post(again);
    EXPECT_EQ(q.deliver(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(q.pending(), 1u);
}
