#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/image/Image.h"

// Builds the bit masks of the frames of a decoded image on a bounded pool of
// worker threads (at most one per core, started as work arrives and kept
// until the builder goes).
//
// Workers see plain data only: a shared, never modified image and frame
// rectangles go in, plain bits come out. They touch no reference count, no
// autorelease pool, no log or message box and no engine object, and they
// never call anybody back: the owner thread (the main thread) submits,
// cancels and collects jobs, and does everything else with the results.
class PMAlphaMapBuilder {
public:
    using JobId = std::uint64_t;
    static constexpr JobId kNoJob = 0;

    // One frame's work: its name and its rectangle in image pixels, origin
    // at the image's top left.
    struct AsyncArgument {
        std::string frame_name;
        unsigned x = 0;
        unsigned y = 0;
        unsigned width = 0;
        unsigned height = 0;
    };

    // One frame's bits in PMAlphaMap's layout; `built` is false (no bits)
    // when the rectangle has no area or does not lie inside the image.
    struct FrameMask {
        std::string frame_name;
        unsigned width = 0;
        unsigned height = 0;
        bool built = false;
        std::vector<std::uint8_t> bits;
    };

    struct FinishedJob {
        JobId id = kNoJob;
        std::vector<FrameMask> masks;  // in the order of the submitted frames
    };

    // At most max_workers threads; 0, or more than the core count, means
    // one per core.
    explicit PMAlphaMapBuilder(unsigned max_workers = 0);
    // Stops the workers and waits for them; unfinished jobs are dropped.
    virtual ~PMAlphaMapBuilder();
    PMAlphaMapBuilder(const PMAlphaMapBuilder&) = delete;
    PMAlphaMapBuilder& operator=(const PMAlphaMapBuilder&) = delete;

    // Owner thread. Queues one task per frame. A job without frames is
    // finished at once. When no worker thread runs and none can be started,
    // the frames wait for TakeFinished, which then builds them itself.
    JobId Submit(std::shared_ptr<const engine::Image> image, std::vector<AsyncArgument> frames);
    // Owner thread. The job's queued frames are dropped, frames being built
    // are thrown away when done, and the job never shows in TakeFinished.
    void Cancel(JobId id);
    // Owner thread. Jobs whose last frame is done, in the order they were
    // finished, each handed out once.
    std::vector<FinishedJob> TakeFinished();
    // Owner thread; for tests and benchmarks, which have no frame loop to
    // poll from. Blocks until TakeFinished has something to hand out or the
    // timeout passes; true when it has.
    bool WaitForFinished(std::chrono::milliseconds timeout);

    unsigned max_workers() const { return max_workers_; }
    // Worker threads started so far.
    std::size_t worker_count() const { return workers_.size(); }
    // Jobs submitted and neither handed out nor cancelled.
    std::size_t outstanding_job_count() const;

    static unsigned CoreCount();

protected:
    // Starts a thread running body; false when the system refuses one.
    // Tests override it to make the start fail.
    virtual bool StartThread(std::function<void()> body, std::thread& out);

private:
    struct AlphaMapJob;
    struct Task {
        std::shared_ptr<AlphaMapJob> job;
        std::size_t index;
    };

    void StartWorkersFor(std::size_t queued);
    void WorkerLoop();
    // Builds one frame; the last frame of a job moves it to the finished
    // list. Called without mutex_ held.
    void AlphaMapBuildThread(const Task& task);

    // Ids are unique across builders, so a job of a replaced builder can
    // never be taken for one of its successor.
    static std::atomic<JobId> next_id_;

    const unsigned max_workers_;
    // Touched by the owner thread only.
    std::vector<std::thread> workers_;

    // Guards everything below.
    mutable std::mutex mutex_;
    std::condition_variable work_ready_;
    std::condition_variable finished_ready_;
    std::deque<Task> queue_;
    std::unordered_map<JobId, std::shared_ptr<AlphaMapJob>> jobs_;  // not yet finished or cancelled
    std::vector<FinishedJob> finished_;
    std::size_t idle_workers_ = 0;
    bool stopping_ = false;
};
