/*
 * Runs HTTP requests on one worker thread and hands the answers back through the scheduler. send
 * copies a request into a Job and queues it; the worker turns jobs into curl transfers, drives
 * them together and queues a Result for each that ends; deliverFinished matches results to waiting
 * requests by id and calls their handlers. The two queues are shared under the mutex, while the
 * request objects stay out of the worker's reach. The worker must be stopped and joined before the
 * curl multi handle is freed.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// How long the worker sleeps when no socket wakes it: the read time-out and
// the stop request are checked this often.
constexpr int kPollIntervalMs = 50;

long toMilliseconds(float seconds) {
    // Written as a negation so that NaN ends here too, along with zero and negatives. Zero means
    // no limit set by the client; 1.5 seconds give 1500, and anything under half a millisecond
    // also rounds to 0.
    if (!(seconds > 0)) return 0;
    return static_cast<long>(std::lround(seconds * 1000.0f));
}

// What the worker gets: copies of the request's plain data.
struct Job {
    std::uint64_t id = 0;
    HttpRequest::Type type = HttpRequest::Type::Get;
    std::string url;
    std::string body;
    long connectTimeoutMs = 0;
    long readTimeoutMs = 0;
};

// What the worker gives back.
struct Result {
    std::uint64_t id = 0;
    bool succeeded = false;
    long code = 0;
    std::string data;
    std::string error;
};

// One running transfer; owned and touched by the worker only.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    // Curl keeps a pointer to this list rather than a copy, so it is freed after the handle.
    curl_slist* headers = nullptr;
    std::string data;
    // Curl writes here for as long as the handle lives. The Transfer sits on the heap, so its
    // address holds when the map of transfers grows.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const std::atomic<bool>* stopping = nullptr;
    Clock::time_point idleSince = Clock::now();
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;
    bool readTimedOut = false;
    bool tooLarge = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

std::size_t writeBody(char* bytes, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // Checked before appending, so a body of exactly the limit passes and one byte more fails. The
    // flag lets finish name the cause, as curl itself would report a write error.
    if (transfer->data.size() + n > HttpClient::kMaxResponseBytes) {
        transfer->tooLarge = true;
        return 0;  // fails the transfer
    }
    transfer->data.append(bytes, n);
    return n;
}

int watchTransfer(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    auto* transfer = static_cast<Transfer*>(user);
    // A non-zero return makes curl abort the transfer, so a stopping client need not wait for a
    // slow server.
    if (transfer->stopping->load()) return 1;
    Clock::time_point now = Clock::now();
    curl_off_t connectTime = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_CONNECT_TIME_T, &connectTime);
    // The read clock runs from the end of the connect (whose own limit curl
    // keeps) and restarts with every byte that moves.
    if (connectTime == 0 || down != transfer->lastDown || up != transfer->lastUp) {
        transfer->idleSince = now;
        transfer->lastDown = down;
        transfer->lastUp = up;
        return 0;
    }
    long readMs = transfer->job.readTimeoutMs;
    // With a limit of 5000 ms and the last byte moved at 3 s, the transfer is aborted at the first
    // call after 8 s. It limits silence, not total time: a slow but steady download can run on.
    if (readMs > 0 && now - transfer->idleSince > std::chrono::milliseconds(readMs)) {
        transfer->readTimedOut = true;
        return 1;
    }
    return 0;
}

HttpClient* g_sharedClient = nullptr;

void initCurlOnce() {
    // Curl's global set-up must come before its other calls and run once, however many clients are
    // made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setResponseCallback(Ref* target, HttpResponseHandler handler) {
    target_ = target;
    handler_ = handler;
}

struct HttpClient::Impl {
    // Main thread only.
    std::unordered_map<std::uint64_t, RefPtr<HttpRequest>> pending;
    // Ids link a Result to its request, so the worker needs no pointer to the request.
    std::uint64_t nextId = 1;

    // Shared with the worker, under mutex.
    std::mutex mutex;
    std::vector<Job> incoming;
    std::vector<Result> finished;

    // Read by the worker loop and by watchTransfer without taking the mutex.
    std::atomic<bool> stopping{false};
    // Made and freed on the main thread, so waking the worker never races
    // with its cleanup.
    CURLM* multi = nullptr;
    std::thread worker;

    void run();
    void start(Job job, std::unordered_map<CURL*, std::unique_ptr<Transfer>>& transfers);
    void finish(CURL* easy, CURLcode code, std::unordered_map<CURL*, std::unique_ptr<Transfer>>& transfers);
};

void HttpClient::Impl::start(Job job, std::unordered_map<CURL*, std::unique_ptr<Transfer>>& transfers) {
    auto transfer = std::make_unique<Transfer>();
    // The job moves into the transfer before curl gets pointers into it: curl copies the URL but
    // not the POST body, which must stay in place until the transfer ends.
    transfer->job = std::move(job);
    transfer->stopping = &stopping;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
        std::lock_guard<std::mutex> lock(mutex);
        finished.push_back(Result{transfer->job.id, false, 0, {}, "could not start the transfer"});
        return;
    }
    const Job& j = transfer->job;
    curl_easy_setopt(easy, CURLOPT_URL, j.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its time-outs, which do not suit a worker thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, watchTransfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    // Progress calls are off by default; without this line watchTransfer would not run, and
    // neither the read time-out nor a stop could break off a transfer.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // A connection of its own for every request: the read clock starts from
    // the connect time, which a reused connection does not report.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    if (j.connectTimeoutMs > 0) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, j.connectTimeoutMs);
    if (j.type == HttpRequest::Type::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, j.body.c_str());
        // The explicit size sends a body with zero bytes in it whole, where curl would otherwise
        // measure it as a C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.body.size()));
        // The whole body goes at once, without waiting for "100 Continue".
        transfer->headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // On failure the transfer never enters the map, and its handle is freed on return.
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        std::lock_guard<std::mutex> lock(mutex);
        finished.push_back(Result{j.id, false, 0, {}, "could not start the transfer"});
        return;
    }
    transfers.emplace(easy, std::move(transfer));
}

void HttpClient::Impl::finish(CURL* easy, CURLcode code,
                              std::unordered_map<CURL*, std::unique_ptr<Transfer>>& transfers) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    // Ownership leaves the map but lasts to the end of the function: the handle must be removed
    // from the multi handle before it is freed, and its status and error text are still read
    // below.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers.erase(it);
    curl_multi_remove_handle(multi, easy);

    Result result;
    result.id = transfer->job.id;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.code);
    if (code == CURLE_OK) {
        // A body cut short by a failure is no answer.
        result.data = std::move(transfer->data);
        // Redirects are not followed, so a 302 counts as a failure just as a 404 does. Both keep
        // the body they came with, and the error names the status.
        result.succeeded = result.code >= 200 && result.code < 300;
        if (!result.succeeded) result.error = formatString("HTTP status %ld", result.code);
    } else if (transfer->readTimedOut) {
        // The client's own flags are tested before curl's message, which would speak only of an
        // aborted callback or a failed write.
        result.error =
            formatString("Read timed out: nothing received for %ld ms", transfer->job.readTimeoutMs);
    } else if (transfer->tooLarge) {
        result.error = formatString("Response larger than %zu bytes", kMaxResponseBytes);
    } else if (transfer->errorBuffer[0]) {
        result.error = transfer->errorBuffer;
    } else {
        result.error = curl_easy_strerror(code);
    }
    std::lock_guard<std::mutex> lock(mutex);
    finished.push_back(std::move(result));
}

void HttpClient::Impl::run() {
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
    while (!stopping.load()) {
        std::vector<Job> jobs;
        {
            // Held for the swap alone, so send does not wait while the network is being served.
            std::lock_guard<std::mutex> lock(mutex);
            jobs.swap(incoming);
        }
        for (Job& job : jobs) start(std::move(job), transfers);

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            // The handle and result code are passed as values because finish removes the handle,
            // after which curl's message is no longer valid.
            if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result, transfers);
        }
        // Woken early by curl_multi_wakeup when a request comes or the
        // client stops.
        curl_multi_poll(multi, nullptr, 0, kPollIntervalMs, nullptr);
    }
    // Transfers cut off by a stop leave no Result. They are detached here and freed when the map
    // goes out of scope, before the destructor cleans up the multi handle.
    for (auto& entry : transfers) curl_multi_remove_handle(multi, entry.first);
}

HttpClient* HttpClient::getInstance() {
    if (!g_sharedClient) g_sharedClient = new HttpClient();
    return g_sharedClient;
}

void HttpClient::destroyInstance() {
    HttpClient* client = g_sharedClient;
    // Cleared before the release, so a later getInstance makes a new client instead of returning
    // this one, which a running delivery may still hold.
    g_sharedClient = nullptr;
    if (client) client->release();
}

HttpClient::HttpClient(Scheduler* scheduler) : scheduler_(scheduler), impl_(std::make_unique<Impl>()) {
    initCurlOnce();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    if (Scheduler* s = scheduler()) s->unscheduleAllForTarget(this);
    // Flag, wake, join, then cleanup: the worker uses the multi handle until it has been joined.
    // Requests still pending are dropped without a callback.
    impl_->stopping.store(true);
    if (impl_->worker.joinable()) {
        curl_multi_wakeup(impl_->multi);
        impl_->worker.join();
    }
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

Scheduler* HttpClient::scheduler() const {
    return scheduler_ ? scheduler_ : Director::shared().getScheduler();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    Job job;
    job.id = impl_->nextId++;
    job.type = request->getRequestType();
    job.url = request->getUrl();
    job.body = request->getRequestData();
    job.connectTimeoutMs = toMilliseconds(request->getConnectTimeout());
    job.readTimeoutMs = toMilliseconds(request->getReadTimeout());
    // Holds the request until its result is delivered, so the caller may let go of it after send.
    impl_->pending.emplace(job.id, RefPtr<HttpRequest>(request));

    if (!impl_->multi) {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // This failure takes the usual way through deliverFinished, so the handler is not called
        // from inside send.
        impl_->finished.push_back(Result{job.id, false, 0, {}, "HTTP client could not start"});
    } else {
        {
            std::lock_guard<std::mutex> lock(impl_->mutex);
            impl_->incoming.push_back(std::move(job));
        }
        // The thread starts with the first request that needs it and then serves the later ones
        // too.
        if (!impl_->worker.joinable()) impl_->worker = std::thread(&Impl::run, impl_.get());
        curl_multi_wakeup(impl_->multi);
    }

    Scheduler* s = scheduler();
    FloatHandler deliver = floatHandler(&HttpClient::deliverFinished);
    // One scheduled delivery serves all requests; deliverFinished ends it when none are pending.
    if (!s->isScheduled(deliver, this)) s->scheduleSelector(deliver, this, 0, false);
}

std::size_t HttpClient::pendingCount() const {
    return impl_->pending.size();
}

void HttpClient::deliverFinished(float) {
    // A callback may let go of the client (destroyInstance).
    RefPtr<HttpClient> self(this);
    std::vector<Result> done;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // Taking the results out first lets the handlers run without the mutex. A handler that
        // calls send would otherwise lock it a second time on the same thread.
        done.swap(impl_->finished);
    }
    for (Result& result : done) {
        auto it = impl_->pending.find(result.id);
        if (it == impl_->pending.end()) continue;
        RefPtr<HttpRequest> request = std::move(it->second);
        // Erased before the handler runs, since a send from there inserts into the map and could
        // invalidate the iterator. Within its own callback a request therefore no longer counts as
        // pending.
        impl_->pending.erase(it);
        // The local reference is dropped after the call; a handler that wants the response for
        // longer must retain it.
        auto response = RefPtr<HttpResponse>::adopt(new HttpResponse(
            request.get(), result.succeeded, result.code, std::move(result.data), std::move(result.error)));
        // Read at delivery, not at send, so a callback changed in the meantime takes effect.
        Ref* target = request->getTarget();
        HttpResponseHandler handler = request->getHandler();
        if (target && handler) (target->*handler)(this, response.get());
    }
    // Tested after the handlers, so a request sent by one of them keeps the delivery scheduled.
    if (impl_->pending.empty())
        scheduler()->unscheduleSelector(floatHandler(&HttpClient::deliverFinished), this);
}

}  // namespace engine
