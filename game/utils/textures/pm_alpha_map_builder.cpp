#include "utils/textures/pm_alpha_map_builder.h"

#include <algorithm>
#include <system_error>

#include "engine/platform/Platform.h"
#include "utils/textures/pm_alpha_map.h"

// One request. Workers read the image and the frames, which nobody changes
// while the job lives, and write only their own result slot and the count,
// under the job's own lock.
struct PMAlphaMapBuilder::AlphaMapJob {
    JobId id = kNoJob;
    std::shared_ptr<const engine::Image> image;
    std::vector<AsyncArgument> frames;

    std::mutex lock;
    std::vector<FrameMask> results;  // one slot per frame
    std::size_t finished = 0;
};

std::atomic<PMAlphaMapBuilder::JobId> PMAlphaMapBuilder::next_id_{1};

PMAlphaMapBuilder::PMAlphaMapBuilder(unsigned max_workers)
    : max_workers_(max_workers == 0 || max_workers > CoreCount() ? CoreCount() : max_workers) {}

PMAlphaMapBuilder::~PMAlphaMapBuilder() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
        queue_.clear();
        jobs_.clear();
    }
    work_ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

unsigned PMAlphaMapBuilder::CoreCount() {
    unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

bool PMAlphaMapBuilder::StartThread(std::function<void()> body, std::thread& out) {
    // The one place a standard-library exception can come from; it ends
    // here as a plain answer.
    try {
        out = std::thread(std::move(body));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

PMAlphaMapBuilder::JobId PMAlphaMapBuilder::Submit(std::shared_ptr<const engine::Image> image,
                                                   std::vector<AsyncArgument> frames) {
    auto job = std::make_shared<AlphaMapJob>();
    job->id = next_id_++;
    job->image = std::move(image);
    job->frames = std::move(frames);
    job->results.resize(job->frames.size());
    JobId id = job->id;

    std::size_t queued;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (job->frames.empty() || !job->image) {
            // Nothing to build: finished as it stands, without masks.
            finished_.push_back(FinishedJob{id, {}});
            finished_ready_.notify_all();
            return id;
        }
        jobs_.emplace(id, job);
        for (std::size_t i = 0; i < job->frames.size(); ++i) queue_.push_back(Task{job, i});
        queued = queue_.size();
    }
    work_ready_.notify_all();
    StartWorkersFor(queued);
    return id;
}

void PMAlphaMapBuilder::StartWorkersFor(std::size_t queued) {
    std::size_t idle;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        idle = idle_workers_;
    }
    // Enough new threads to take the tasks the idle ones cannot, within the
    // bound; threads already running pick up the rest as they free up.
    while (workers_.size() < max_workers_ && queued > idle) {
        std::thread worker;
        if (!StartThread([this] { WorkerLoop(); }, worker)) {
            if (workers_.empty())
                engine::log(
                    "PMAlphaMapBuilder: no worker thread could be started; masks are built on this thread");
            break;
        }
        workers_.push_back(std::move(worker));
        ++idle;
    }
}

void PMAlphaMapBuilder::Cancel(JobId id) {
    std::lock_guard<std::mutex> guard(mutex_);
    jobs_.erase(id);
    queue_.erase(
        std::remove_if(queue_.begin(), queue_.end(), [id](const Task& t) { return t.job->id == id; }),
        queue_.end());
    finished_.erase(
        std::remove_if(finished_.begin(), finished_.end(), [id](const FinishedJob& f) { return f.id == id; }),
        finished_.end());
}

std::vector<PMAlphaMapBuilder::FinishedJob> PMAlphaMapBuilder::TakeFinished() {
    if (workers_.empty()) {
        // No thread could be started: the owner builds the frames itself so
        // that every job still ends.
        for (;;) {
            Task task;
            {
                std::lock_guard<std::mutex> guard(mutex_);
                if (queue_.empty()) break;
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            AlphaMapBuildThread(task);
        }
    }
    std::vector<FinishedJob> out;
    std::lock_guard<std::mutex> guard(mutex_);
    out.swap(finished_);
    return out;
}

bool PMAlphaMapBuilder::WaitForFinished(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    bool buildsHere = workers_.empty();
    return finished_ready_.wait_for(lock, timeout,
                                    [&] { return !finished_.empty() || (buildsHere && !queue_.empty()); });
}

std::size_t PMAlphaMapBuilder::outstanding_job_count() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return jobs_.size() + finished_.size();
}

void PMAlphaMapBuilder::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ++idle_workers_;
        work_ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        --idle_workers_;
        if (stopping_) return;
        Task task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        AlphaMapBuildThread(task);
        // The task's hold on the job (and its image) goes outside the lock.
        task.job.reset();
        lock.lock();
    }
}

void PMAlphaMapBuilder::AlphaMapBuildThread(const Task& task) {
    AlphaMapJob& job = *task.job;
    const AsyncArgument& frame = job.frames[task.index];
    FrameMask mask;
    mask.frame_name = frame.frame_name;
    mask.width = frame.width;
    mask.height = frame.height;
    mask.built = PMAlphaMap::BuildBitsByImageByFrame(*job.image, frame.x, frame.y, frame.width, frame.height,
                                                     mask.bits);

    bool last;
    {
        std::lock_guard<std::mutex> guard(job.lock);
        job.results[task.index] = std::move(mask);
        last = ++job.finished == job.frames.size();
    }
    if (!last) return;

    // Exactly one worker sees its frame as the last: every other slot was
    // written under the job lock before it, so the results are complete.
    {
        std::lock_guard<std::mutex> guard(mutex_);
        auto it = jobs_.find(job.id);
        if (it == jobs_.end()) return;  // cancelled while it was being built
        jobs_.erase(it);
        finished_.push_back(FinishedJob{job.id, std::move(job.results)});
    }
    finished_ready_.notify_all();
}
