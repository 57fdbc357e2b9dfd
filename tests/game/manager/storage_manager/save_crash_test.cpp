#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "game/game_data_fixture.h"
#include "growing_save.h"

using namespace game_data_testing;

namespace {

constexpr int kKills = 120;
// A hard stop so a slow machine cannot hang the suite.
constexpr auto kTimeBudget = std::chrono::seconds(60);
// The child is killed this long after its first save, so that every kill
// falls at a random moment of its save loop whatever its start-up takes.
constexpr int kMaxDelayMicros = 15000;
constexpr int kFirstSaveTimeoutMillis = 10000;

class SaveCrashTest : public GameDataTest {};

std::string SaveTextOfStep(int step) {
    return JsonParser::writeFromObject(save_crash::GrowingSave(step));
}

// The last step the child reported as written; fallback when none.
int LastReportedStep(const std::string& output, int fallback) {
    const std::size_t end = output.rfind('\n');
    if (end == std::string::npos) return fallback;
    const std::size_t begin = output.rfind('\n', end - 1);
    return std::stoi(output.substr(begin == std::string::npos ? 0 : begin + 1, end));
}

}  // namespace

TEST_F(SaveCrashTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicros);
    const auto start = std::chrono::steady_clock::now();
    int verified_step = 0;
    int kills_with_progress = 0;
    int kills_inside_a_write = 0;

    for (int kill_number = 0; kill_number < kKills; ++kill_number) {
        ASSERT_LT(std::chrono::steady_clock::now() - start, kTimeBudget)
            << "after " << kill_number << " kills";
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(CRASH_SAVE_WRITER, CRASH_SAVE_WRITER, dir_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string output;
        char buffer[4096];
        struct pollfd first_save = {out[0], POLLIN, 0};
        if (::poll(&first_save, 1, kFirstSaveTimeoutMillis) == 1) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
        }
        const struct timespec pause = {0, static_cast<long>(delay(random)) * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ssize_t n;
        while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<std::size_t>(n));
        ::close(out[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        ASSERT_NE(output.find('\n'), std::string::npos)
            << "kill " << kill_number << ": the writer made no save in time";

        const int reported = LastReportedStep(output, verified_step);
        const std::string file = ReadFile(SavePath());
        ASSERT_FALSE(file.empty()) << "kill " << kill_number << ": no save after the first one was reported";
        auto* parsed = JsonParser::parseToDictionary(file.c_str());
        ASSERT_NE(parsed, nullptr) << "kill " << kill_number << ": the save does not parse";
        const int step = save_crash::StepOf(parsed);
        ASSERT_TRUE(step == reported || step == reported + 1)
            << "kill " << kill_number << ": file of step " << step << " after step " << reported;
        ASSERT_EQ(file, SaveTextOfStep(step)) << "kill " << kill_number;
        if (step > verified_step) ++kills_with_progress;
        verified_step = step;
        // A temporary file left behind means the kill fell inside a save,
        // before its rename.
        if (::unlink((SavePath() + ".tmp").c_str()) == 0) ++kills_inside_a_write;
        engine::AutoreleasePool::drainMain();
    }
    // Saves went on between the kills, and a good share of the kills fell
    // inside a save (between its temporary file and its rename).
    EXPECT_EQ(kills_with_progress, kKills);
    EXPECT_GE(kills_inside_a_write, kKills / 10);
}
