/*
 * Runs one thread that takes change lists off a queue and passes each to FileCommit::apply, so
 * that callers need not wait for the disk. The queue, the flags and the failure list are shared
 * under one mutex, which is let go during the disk work. start() must come before submit(), which
 * otherwise answers false and leaves the writing to its caller. flush() waits until the queue is
 * drained, and stop() lets the thread drain it before joining.
 */
#include "engine/io/BackgroundWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/io/AtomicFile.h"

namespace eng {
namespace {

// A browser page built without threads writes on its main thread.
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = true;
#else
constexpr bool kHasThreads = false;
#endif

struct Writer {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::vector<FileChange>> queue;
    bool busy = false;
    bool stopping = false;
    std::thread thread;
    std::vector<BackgroundWriter::Failure> failures;
};

Writer& writer() {
    static Writer w;
    return w;
}

void writeAll() {
    Writer& w = writer();
    std::unique_lock<std::mutex> lock(w.mutex);
    for (;;) {
        w.wake.wait(lock, [&] { return w.stopping || !w.queue.empty(); });
        if (w.queue.empty()) return;  // stopping, and everything is written
        std::vector<FileChange> changes = std::move(w.queue.front());
        w.queue.pop_front();
        // The change has left the queue but is not on disk yet; without this flag flush() would
        // return too early.
        w.busy = true;
        lock.unlock();
        std::string failed;
        const bool ok = FileCommit::apply(changes, &failed);
        // The error text is kept per thread, so it has to be read here and stored with the
        // failure.
        const std::string reason = ok ? std::string() : lastWriteError();
        lock.lock();
        w.busy = false;
        if (!ok) w.failures.push_back({failed, reason});
        if (w.queue.empty()) w.idle.notify_all();
    }
}

}  // namespace

void BackgroundWriter::start() {
    // The thread then stays unjoinable, so submit() refuses and the caller applies its change
    // itself.
    if constexpr (!kHasThreads) return;
    Writer& w = writer();
    std::lock_guard<std::mutex> lock(w.mutex);
    if (w.thread.joinable()) return;
    w.stopping = false;
    w.thread = std::thread(writeAll);
}

void BackgroundWriter::stop() {
    Writer& w = writer();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (!w.thread.joinable()) return;
        w.stopping = true;
    }
    w.wake.notify_all();
    // Joined without holding the mutex, since the thread needs it to empty the queue and see
    // stopping.
    w.thread.join();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.stopping = false;
}

bool BackgroundWriter::isRunning() {
    Writer& w = writer();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.thread.joinable() && !w.stopping;
}

void BackgroundWriter::flush() {
    Writer& w = writer();
    std::unique_lock<std::mutex> lock(w.mutex);
    // The writer itself never waits on its own queue.
    if (!w.thread.joinable() || w.thread.get_id() == std::this_thread::get_id()) return;
    w.idle.wait(lock, [&] { return w.queue.empty() && !w.busy; });
}

bool BackgroundWriter::submit(std::vector<FileChange> changes) {
    Writer& w = writer();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (!w.thread.joinable() || w.stopping || w.thread.get_id() == std::this_thread::get_id()) return false;
        w.queue.push_back(std::move(changes));
    }
    w.wake.notify_one();
    return true;
}

std::vector<BackgroundWriter::Failure> BackgroundWriter::takeFailures() {
    Writer& w = writer();
    std::lock_guard<std::mutex> lock(w.mutex);
    std::vector<Failure> out;
    // Leaves the list empty, so a failure is told once.
    out.swap(w.failures);
    return out;
}

}  // namespace eng
